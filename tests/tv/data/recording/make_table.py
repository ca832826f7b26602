#!/usr/bin/env python3
"""Builds the key-sequence table from the recorded sequences (folder given first) and the
terminfo entries (ncurses-term for st and the others ncurses-base lacks)."""
import os, subprocess, sys
ALT = {c: v for c, v in zip("ABCDEFGHIJKLMNOPQRSTUVWXYZ", [0x1E,0x30,0x2E,0x20,0x12,0x21,0x22,0x23,0x17,0x24,0x25,0x26,0x32,0x31,0x18,0x19,0x10,0x13,0x1F,0x14,0x16,0x2F,0x11,0x2D,0x15,0x2C])}
EXPECT = {}
for i in range(1, 11): EXPECT["F%d" % i] = (0x3A00 + (i << 8), "-")
for i in range(5, 11): EXPECT["Shift+F%d" % i] = (0x5300 + (i << 8), "shift")
EXPECT.update({"Ctrl+F5": (0x6200, "ctrl"), "Ctrl+F6": (0x6300, "ctrl"), "Alt+F1": (0x6800, "alt"), "Alt+F3": (0x6A00, "alt")})
for c in "XAELTUDBSROFI": EXPECT["Alt+" + c] = (ALT[c] << 8, "alt")
for i in range(1, 10): EXPECT["Alt+%d" % i] = (0x7800 + ((i - 1) << 8), "alt")
PLAIN = {"Up": 0x4800, "Down": 0x5000, "Left": 0x4B00, "Right": 0x4D00, "Home": 0x4700, "End": 0x4F00, "PgUp": 0x4900, "PgDn": 0x5100, "Ins": 0x5200, "Del": 0x5300}
for k, v in PLAIN.items(): EXPECT[k] = (v, "-")
EXPECT.update({"Ctrl+Left": (0x7300, "ctrl"), "Ctrl+Right": (0x7400, "ctrl"), "Ctrl+PgUp": (0x8400, "ctrl"), "Ctrl+PgDn": (0x7600, "ctrl"), "Ctrl+Ins": (0x0400, "ctrl"), "Shift+Ins": (0x0500, "shift"), "Ctrl+Del": (0x0600, "ctrl"), "Shift+Del": (0x0700, "shift")})
for k in ["Left", "Right", "Up", "Down", "Home", "End", "PgUp", "PgDn"]: EXPECT["Shift+" + k] = (PLAIN[k], "shift")
for c in "ACDEFGHKLOQRSTUVXY": EXPECT["Ctrl+" + c] = (ord(c) - 0x40, "ctrl")
EXPECT["Ctrl+H"] = (0x0E08, "-")
EXPECT.update({"Enter": (0x1C0D, "-"), "Tab": (0x0F09, "-"), "Shift+Tab": (0x0F00, "shift"), "Backspace": (0x0E08, "-"), "Esc": (0x011B, "-")})
CHARS = {"ä": 0x84, "ö": 0x94, "ü": 0x81, "Ä": 0x8E, "Ö": 0x99, "Ü": 0x9A, "ß": 0xE1, "€": 0xFE3F, "§": 0xFE15}
for k, v in CHARS.items(): EXPECT[k] = (v, "-")
ORDER = list(EXPECT)

def caps(term):
    out = subprocess.run(["infocmp", "-1", "-x", term], capture_output=True, text=True).stdout
    d = {}
    for line in out.splitlines():
        line = line.strip().rstrip(",")
        if "=" in line and line[0].islower() or line.startswith("k") and "=" in line:
            n, v = line.split("=", 1)
            d[n] = v
    return d

def ti_unescape(v):
    out, i = b"", 0
    while i < len(v):
        c = v[i]
        if c == "\\":
            n = v[i + 1]
            if n in "Ee": out += b"\x1b"
            elif n == "^": out += b"^"
            elif n == "\\": out += b"\\"
            elif n == ",": out += b","
            else: raise ValueError(v)
            i += 2
        elif c == "^":
            n = v[i + 1]
            out += b"\x7f" if n == "?" else bytes([ord(n.upper()) - 0x40])
            i += 2
        else:
            out += c.encode(); i += 1
    return out

def cap_for(term, key):
    xtermish = term in ("xterm", "st-256color", "tmux-256color", "screen-256color")
    m = {f"F{i}": f"kf{i}" for i in range(1, 11)}
    for i in range(5, 11): m[f"Shift+F{i}"] = f"kf{i + 12}" if xtermish else f"kf{i + 10}"
    if xtermish:
        m.update({"Ctrl+F5": "kf29", "Ctrl+F6": "kf30", "Alt+F1": "kf49", "Alt+F3": "kf51"})
    m.update({"Up": "kcuu1", "Down": "kcud1", "Left": "kcub1", "Right": "kcuf1", "Home": "khome", "End": "kend", "PgUp": "kpp", "PgDn": "knp", "Ins": "kich1", "Del": "kdch1",
              "Shift+Left": "kLFT", "Shift+Right": "kRIT", "Shift+Up": "kri", "Shift+Down": "kind", "Shift+Home": "kHOM", "Shift+End": "kEND", "Shift+PgUp": "kPRV", "Shift+PgDn": "kNXT",
              "Shift+Del": "kDC", "Shift+Ins": "kIC", "Shift+Tab": "kcbt", "Backspace": "kbs"})
    return m.get(key)

def esc(b):
    s = ""
    for x in b:
        if x == 0x1B: s += "\\e"
        elif x == 0x0D: s += "\\r"
        elif x == 0x09: s += "\\t"
        elif 0x21 <= x < 0x7F and x != 0x5C: s += chr(x)
        else: s += "\\x%02x" % x
    return s

TERMS = [("xterm", "xterm", os.path.join(sys.argv[1], "xterm.txt")), ("urxvt", "rxvt-unicode-256color", os.path.join(sys.argv[1], "urxvt.txt")),
         ("st", "st-256color", os.path.join(sys.argv[1], "st.txt")), ("tmux-256color", "tmux-256color", os.path.join(sys.argv[1], "tmux-256color.txt")),
         ("screen-256color", "screen-256color", os.path.join(sys.argv[1], "screen-256color.txt")), ("linux", "linux", None)]
ASCII = {"Enter": b"\r", "Tab": b"\t", "Esc": b"\x1b", "Backspace": b"\x7f"}
for c in "ACDEFGHKLOQRSTUVXY": ASCII["Ctrl+" + c] = bytes([ord(c) - 0x40])
rows, notes = [], []
for name, term, path in TERMS:
    rec = {}
    if path:
        for line in open(path, encoding="utf-8"):
            k, h = line.rstrip("\n").split("\t")
            rec[k] = None if h in ("", "MISSING") else bytes.fromhex(h)
    cp = caps(term)
    kept = []
    for key in ORDER:
        code, mods = EXPECT[key]
        capname = cap_for(term, key)
        ti = ti_unescape(cp[capname]) if capname and capname in cp else None
        if rec.get(key) is not None:
            b, src = rec[key], "recorded"
            if ti is not None and ti != b:
                notes.append(f"{name} {key}: recorded {esc(b)}, terminfo {capname}={esc(ti)}")
        elif path and key in rec and rec[key] is None and key not in CHARS:
            kept.append(key)
            continue
        elif ti is not None:
            b, src = ti, "terminfo:" + capname
        elif key in CHARS:
            b, src = key.encode(), "utf-8"
        elif key in ASCII and not path:
            b, src = ASCII[key], "ascii"
        else:
            continue
        rows.append((name, key, esc(b), "0x%04X" % code, mods, src))
    if kept:
        rows.append(("#", f"{name} keeps for itself:", " ".join(kept), "", "", ""))
w = [max(len(r[i]) for r in rows if r[0] != "#") for i in range(6)]
print("""# Key sequences of real terminals and the key code each must give.
# terminal: the terminal (TERM for the tmux and Linux console rows); key: the key pressed;
# bytes: what the terminal sends, with the keypad in its terminfo mode (smkx) and xterm asked for
# Esc-prefixed Alt keys (\\e Esc, \\r CR, \\t TAB, \\xNN any other byte); code: the key code;
# modifiers: the modifier state that must come with it (- none); source: recorded in the running
# terminal under Xvfb (xterm, urxvt and st directly, tmux inside xterm with
# XTerm*metaSendsEscape: true), the terminfo entry's capability, utf-8 for a character's bytes
# or ascii for the control code every terminal sends for the key.""")
for r in rows:
    if r[0] == "#":
        print("# " + r[1] + " " + r[2])
    else:
        print("  ".join(r[i].ljust(w[i]) for i in range(5)) + "  " + r[5])
for n in notes: print("NOTE", n, file=sys.stderr)
