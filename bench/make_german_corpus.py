#!/usr/bin/env python3
"""Writes two German test corpora and a list of misspellings for bench/spell_quality.

The first corpus is prose from Debian's German program messages
(/usr/share/locale/de/LC_MESSAGES/*.mo, through msgunfmt), which are written by translators and
not taken from any dictionary. Format directives, option names, accelerator marks and markup are
removed; what remains is joined into paragraphs. The second, closer to what a mail writer types,
is the running text of Debian's German manual pages (package manpages-de, rendered by man), its
paragraphs of description without option lists, synopses, examples or the translators' notes,
cleaned the same way. The misspellings are made from the corpus's own words by the mistakes writers make:
two letters swapped, a letter missing, a letter doubled, ß written ss (and ss written ß), an
umlaut written as its vowel, an umlaut written as its vowel and e ("Groesse"). A misspelling that is itself a word of the German word list
(/usr/share/dict/ngerman) is dropped.

A third corpus, everyday.txt, holds the German fortune cookies of the package fortunes-de
(anecdotes, quotes, sayings, jokes), when it is installed.

Usage: make_german_corpus.py OUTDIR [WORDS]
(writes OUTDIR/corpus.txt, OUTDIR/prose.txt, OUTDIR/everyday.txt, OUTDIR/misspellings.txt;
prose.txt only when manpages-de is installed, everyday.txt only with fortunes-de)
"""

import glob
import os
import random
import re
import subprocess
import sys

out_dir = sys.argv[1]
want_words = int(sys.argv[2]) if len(sys.argv) > 2 else 30000
os.makedirs(out_dir, exist_ok=True)


def messages(mo):
    try:
        po = subprocess.run(["msgunfmt", "--no-wrap", mo], capture_output=True, text=True,
                            check=True).stdout
    except (subprocess.CalledProcessError, UnicodeDecodeError):
        return []
    found = []
    current = None
    for line in po.splitlines():
        if line.startswith("msgstr"):
            current = [line.split(" ", 1)[1]]
            found.append(current)
        elif line.startswith('"') and current is not None:
            current.append(line)
        else:
            current = None
    texts = []
    for parts in found:
        text = "".join(p[1:-1] for p in parts)
        text = bytes(text, "utf-8").decode("unicode_escape").encode("latin-1").decode(
            "utf-8", "replace")
        texts.append(text)
    return texts


def clean(text):
    text = re.sub(r"%[-+ #0-9.*$lhqjztL]*[a-zA-Z%]", " ", text)  # printf directives
    text = re.sub(r"\$\{?\w+\}?|\{[^}]*\}|<[^>]*>", " ", text)  # variables, markup
    text = re.sub(r"(?<!\w)--?[\w-]+", " ", text)  # options
    text = re.sub(r"[_&~](?=\w)", "", text)  # accelerator marks
    text = re.sub(r"\S*[/\\=@]\S*", " ", text)  # paths, assignments, addresses
    text = re.sub(r"\s+", " ", text).strip()
    words = re.findall(r"[^\W\d_]+", text)
    # Prose: a few words, mostly lower-case letters.
    if len(words) < 4 or sum(1 for w in words if w.islower()) < len(words) / 3:
        return None
    return text


corpus = []
seen = set()
count = 0
files = sorted(glob.glob("/usr/share/locale/de/LC_MESSAGES/*.mo"))
# A share from each program, so that no single vocabulary dominates.
per_file = max(1, want_words // max(1, len(files)))
for mo in files:
    taken = 0
    for text in messages(mo):
        t = clean(text)
        if not t or t in seen:
            continue
        seen.add(t)
        n = len(re.findall(r"[^\W\d_]+", t))
        corpus.append(t)
        taken += n
        count += n
        if taken >= per_file:
            break
    if count >= want_words:
        break

with open(os.path.join(out_dir, "corpus.txt"), "w", encoding="utf-8") as f:
    for t in corpus:
        f.write(t + "\n\n")

# Sections of a manual page that hold running text, and those that never do.
PROSE_SECTIONS = {"BESCHREIBUNG", "ANMERKUNGEN", "HINWEISE", "FEHLER", "GESCHICHTE", "EINLEITUNG"}


def man_paragraphs(page):
    try:
        text = subprocess.run(["man", "-E", "UTF-8", "--no-hyphenation", "--no-justification",
                               "-l", page], capture_output=True, text=True, check=True,
                              env=dict(os.environ, MANWIDTH="5000")).stdout
    except (subprocess.CalledProcessError, UnicodeDecodeError):
        return []
    found = []
    section = None
    for line in text.splitlines():
        line = re.sub(r".\x08", "", line)  # overstrike bold and underline
        if line and not line[0].isspace():
            section = line.strip()
            continue
        # Body paragraphs stand at the first indent; options and their descriptions deeper.
        if section not in PROSE_SECTIONS or not line.startswith("       ") or \
                line.startswith("        "):
            continue
        line = line.strip().replace("\u2010", "-").replace("\u2011", "-")
        if line.startswith("-"):
            continue
        found.append(line)
    return found


# Some pages keep paragraphs of the English original.
ENGLISH = {"the", "and", "is", "to", "of", "for", "with", "this", "that", "are", "be", "you",
           "not", "or", "it", "on", "by", "from", "can", "which"}


def english(text):
    words = re.findall(r"[^\W\d_]+", text)
    return sum(1 for w in words if w.lower() in ENGLISH) > len(words) / 20


prose = []
prose_count = 0
# At most a few pages of a family (sane-*, systemd.*): they repeat their sentences and names.
pages = []
family_pages = {}
for page in sorted(glob.glob("/usr/share/man/de/man[1-8]/*")):
    family = re.split(r"[-._]", os.path.basename(page))[0]
    family_pages[family] = family_pages.get(family, 0) + 1
    if family_pages[family] <= 3:
        pages.append(page)
per_page = max(1, want_words // max(1, len(pages)) + 1)
for page in pages:
    taken = 0
    for text in man_paragraphs(page):
        t = clean(text)
        if not t or t in seen or english(t):
            continue
        seen.add(t)
        n = len(re.findall(r"[^\W\d_]+", t))
        prose.append(t)
        taken += n
        prose_count += n
        if taken >= per_page:
            break
    if prose_count >= want_words:
        break
if prose:
    with open(os.path.join(out_dir, "prose.txt"), "w", encoding="utf-8") as f:
        for t in prose:
            f.write(t + "\n\n")

# A third corpus of everyday sentences: the German fortune cookies (package fortunes-de) of
# anecdotes, quotes, sayings and jokes, without their attribution lines. Many are older than the
# 1996 spelling reform, so their "daß" and "muß" stop F4 rightly; spell_quality lists them apart.
everyday = []
everyday_count = 0
for name in ("anekdoten", "zitate", "sprichworte", "wusstensie", "kinderzitate", "witze",
             "lieberals", "letzteworte"):
    try:
        with open(f"/usr/share/games/fortunes/de/{name}.u8", encoding="utf-8") as f:
            cookies = f.read().split("\n%\n")
    except OSError:
        continue
    for cookie in cookies:
        lines = [line for line in cookie.split("\n") if not line.strip().startswith("--")]
        t = " ".join(" ".join(lines).split())
        if not t or t in seen:
            continue
        seen.add(t)
        everyday.append(t)
        everyday_count += len(re.findall(r"[^\W\d_]+", t))
        if everyday_count >= want_words:
            break
    if everyday_count >= want_words:
        break
if everyday:
    with open(os.path.join(out_dir, "everyday.txt"), "w", encoding="utf-8") as f:
        for t in everyday:
            f.write(t + "\n\n")

words = sorted({w for t in corpus for w in re.findall(r"[^\W\d_]+", t) if len(w) >= 5})
known = set()
try:
    with open("/usr/share/dict/ngerman", encoding="utf-8") as f:
        known = {line.strip() for line in f}
except OSError:
    pass
rng = random.Random(22)


def swap(w):
    i = rng.randrange(1, len(w) - 1)
    return w[:i] + w[i + 1] + w[i] + w[i + 2:]


def drop(w):
    i = rng.randrange(1, len(w))
    return w[:i] + w[i + 1:]


def double(w):
    i = rng.randrange(1, len(w))
    return w[:i] + w[i] + w[i:]


def sharp_s(w):
    return w.replace("ß", "ss", 1) if "ß" in w else w.replace("ss", "ß", 1)


def umlaut(w):
    for a, b in (("ä", "a"), ("ö", "o"), ("ü", "u"), ("Ä", "A"), ("Ö", "O"), ("Ü", "U")):
        if a in w:
            return w.replace(a, b, 1)
    return w


def transliterated(w):
    for a, b in (("ä", "ae"), ("ö", "oe"), ("ü", "ue"), ("Ä", "Ae"), ("Ö", "Oe"), ("Ü", "Ue")):
        if a in w:
            return w.replace(a, b, 1)
    return w


kinds = [("swap", swap, lambda w: True), ("drop", drop, lambda w: True),
         ("double", double, lambda w: True),
         ("ss", sharp_s, lambda w: "ß" in w or "ss" in w),
         ("umlaut", umlaut, lambda w: any(c in w for c in "äöüÄÖÜ")),
         ("ae", transliterated, lambda w: any(c in w for c in "äöüÄÖÜ"))]
pairs = []
for name, make, fits in kinds:
    candidates = [w for w in words if fits(w) and w in known]
    rng.shuffle(candidates)
    made = 0
    for w in candidates:
        bad = make(w)
        if bad == w or bad in known or bad.lower() in known or bad.capitalize() in known:
            continue
        pairs.append((name, bad, w))
        made += 1
        if made >= 50:
            break

with open(os.path.join(out_dir, "misspellings.txt"), "w", encoding="utf-8") as f:
    for name, bad, good in pairs:
        f.write(f"{bad}\t{good}\t{name}\n")
print(f"{count} words in {len(corpus)} paragraphs, {prose_count} words of manual pages in "
      f"{len(prose)} paragraphs, {everyday_count} words of fortune cookies in {len(everyday)}, "
      f"{len(pairs)} misspellings")
