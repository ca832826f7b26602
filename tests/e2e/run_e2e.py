#!/usr/bin/env python3
"""End-to-end checks of the real binary in tmux: keys arrive (with modifiers too), umlauts show,
a typed € stays €, a UTF-8 mail is saved byte for byte, the screen follows a resize, Alt+X ends
with exit code 0. Prints one line per check and 'N passed, N failed'."""

import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from e2elib import (Stalled, check, keys, raw, read_status, screen, summary, tmux, use, wait_for,
                    wait_until)

BINARY = os.path.abspath(sys.argv[1])


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def wait_bytes(path, want, timeout=15.0):
    """Polls until the file holds exactly want (a save is written beside it and renamed), then
    returns what it holds."""
    def got():
        return read_bytes(path) if os.path.exists(path) else b""
    wait_until(lambda: got() == want, timeout)
    return got()


def write_bytes(path, data):
    with open(path, "wb") as f:
        f.write(data)


class Session:
    count = 0

    def __init__(self, term, width, height, args=(), files=None, env="", lang="C.UTF-8",
                 wrap=""):
        Session.count += 1
        use(f"tavio-e2e-{os.getpid()}-{Session.count}", "e2e")
        self.home = tempfile.mkdtemp(prefix="tavio-e2e-")
        for name, data in (files or {}).items():
            write_bytes(os.path.join(self.home, name), data)
        self.exit_file = os.path.join(self.home, "exit-code")
        if os.path.exists(self.exit_file):
            os.remove(self.exit_file)
        command = (f"cd {self.home} && {env} TERM={term} TAVIO_HOME={self.home} LANG={lang} "
                   f"SHELL=/bin/sh "
                   f"LC_ALL={lang} {wrap} {BINARY} {' '.join(args)}; echo $? > {self.exit_file}; "
                   f"sleep 30")
        tmux("-f", "/dev/null", "new-session", "-d", "-s", "e2e", "-x", str(width), "-y",
             str(height), command)
        tmux("set-option", "-t", "e2e", "status", "off")
        self.width, self.height = width, height

    def exit_code(self, timeout=15.0):
        return read_status(self.exit_file, timeout)

    def hang_up(self):
        tmux("kill-server", check=False)

    def close(self):
        tmux("kill-server", check=False)
        shutil.rmtree(self.home, ignore_errors=True)


def mouse_click(x, y, button=0):
    raw(f"\x1b[<{button};{x + 1};{y + 1}M")
    raw(f"\x1b[<{button};{x + 1};{y + 1}m")


def run_menu_checks(term, width, height):
    tag = f"[{term} {width}x{height}] "
    s = Session(term, width, height)
    try:
        rows = wait_for(lambda r: "Datei" in r[0] and "F1 Hilfe" in r[height - 1])
        check(tag + "menu bar on row 0",
              "  Datei  Bearbeiten  Suchen  Rechtschr.  Option  Fenster  Info" in rows[0],
              rows[0])
        check(tag + "status line on the last row",
              rows[height - 1].startswith(" F1 Hilfe  F2 Speichern  F3 Öffnen  Alt+F3 Schließen"),
              rows[height - 1])

        keys("F10")
        keys("Down")
        rows = wait_for(lambda r: "Öffnen..." in "\n".join(r))
        check(tag + "F10 and Down open Datei with umlauts", "│  Öffnen...       F3  │" in rows[3],
              "\n".join(rows[:5]))
        keys("Escape")
        keys("Escape")
        rows = wait_for(lambda r: "Öffnen..." not in "\n".join(r))
        check(tag + "Esc closes the menu", "Öffnen..." not in "\n".join(rows))

        keys("M-b")
        rows = wait_for(lambda r: "Rückgängig" in "\n".join(r))
        check(tag + "Alt+B opens Bearbeiten", "Rückgängig" in rows[2], "\n".join(rows[:4]))
        keys("Escape")
        wait_for(lambda r: "Rückgängig" not in "\n".join(r))

        mouse_click(22, 0)  # "Suchen"
        rows = wait_for(lambda r: "Weitersuchen" in "\n".join(r))
        check(tag + "a mouse click opens Suchen", "Weitersuchen" in "\n".join(rows),
              "\n".join(rows[:6]))
        keys("Escape")
        wait_for(lambda r: "Weitersuchen" not in "\n".join(r))

        mouse_click(5, 5, button=2)  # right button: context menu
        rows = wait_for(lambda r: "Ausschneiden" in "\n".join(r))
        check(tag + "the right button opens the context menu", "Ausschneiden" in rows[7],
              "\n".join(rows[:10]))
        keys("Escape")
        wait_for(lambda r: "Ausschneiden" not in "\n".join(r))

        tmux("resize-window", "-t", "e2e", "-x", str(width + 20), "-y", str(height + 5))
        rows = wait_for(lambda r: len(r) >= height + 5 and "F1 Hilfe" in r[height + 4])
        check(tag + "a resize moves the status line to the new bottom row",
              rows[height + 4].startswith(" F1 Hilfe"), "\n".join(rows[-3:]))
        check(tag + "a resize moves the clock to the new right edge",
              rows[height + 4].rstrip().endswith(":") is False and
              rows[height + 4][width + 20 - 9:width + 20 - 1].count(":") == 2,
              rows[height + 4])

        keys("M-d")
        keys("o")  # D~O~S aufrufen: the shell gets the terminal
        rows = wait_for(lambda r: any("Mit exit kehren Sie zu Tavio" in row for row in r))
        check(tag + "the shell runs with the terminal handed over",
              any("Mit exit kehren Sie zu Tavio" in row for row in rows), "\n".join(rows[:5]))
        raw("exit\r")
        # The whole picture, menu bar and status line: a capture taken while the redraw is on
        # its way may hold only part of it.
        rows = wait_for(lambda r: "  Datei  Bearbeiten" in r[0] and
                        any(row.startswith(" F1 Hilfe") for row in r[-3:]))
        check(tag + "after the shell the screen is back", "  Datei  Bearbeiten" in rows[0],
              "\n".join(rows[:3]))

        options = os.path.join(s.home, "tavio15.opt")
        keys("M-o")
        keys("s")  # Option → Speichern
        wait_until(lambda: os.path.exists(options) and os.path.getsize(options) == 522)
        check(tag + "Option → Speichern writes the 522-byte options file",
              os.path.exists(options) and os.path.getsize(options) == 522)
        os.remove(options)

        keys("M-x")
        check(tag + "Alt+X ends with exit code 0", s.exit_code() == 0)
        check(tag + "quitting writes no settings nobody changed",
              not os.path.exists(options))
    finally:
        s.close()


def run_file_checks(term):
    tag = f"[{term} files] "
    # A DOS text: code page 437 umlauts and CR LF, kept byte for byte.
    original = b"Gr\x81\xe1e aus M\x81nchen\r\nZeile 2\r\n"
    s = Session(term, 80, 25, args=["dos.txt"], files={"dos.txt": original})
    try:
        dos = os.path.join(s.home, "dos.txt")
        rows = wait_for(lambda r: "aus München" in "\n".join(r))
        check(tag + "code page 437 umlauts show correctly", "║Grüße aus München" in rows[2],
              rows[2])
        raw("Grüße ")
        wait_for(lambda r: "Grüße Grüße" in r[2])
        keys("F2")
        want = b"Gr\x81\xe1e " + original
        got = wait_bytes(dos, want)
        check(tag + "F2 writes typed umlauts as code page 437, the rest byte for byte",
              got == want, repr(got))
        keys("M-x")
        rows = wait_for(lambda r: "Sonderzeichen" in "\n".join(r))
        check(tag + "Alt+X warns about the umlauts left in the text",
              "enthält Sonderzeichen." in "\n".join(rows), "\n".join(rows))
        keys("n")
        check(tag + "answering Nein ends at once, the text being saved", s.exit_code() == 0)
    finally:
        s.close()

    # A mail as a mail client writes it: UTF-8 with LF line ends and a signature.
    original = "Hallo Max,\n\nschöne Grüße aus Köln\n-- \nErika\n".encode()
    s = Session(term, 80, 25, args=["+3", "mail.txt"], files={"mail.txt": original})
    try:
        mail = os.path.join(s.home, "mail.txt")
        rows = wait_for(lambda r: "Köln" in "\n".join(r))
        check(tag + "UTF-8 lines with LF show as separate lines",
              rows[2].startswith("║Hallo Max,") and rows[4].startswith("║schöne Grüße aus Köln")
              and rows[5].startswith("║-- ") and rows[6].startswith("║Erika"), "\n".join(rows[:8]))
        raw("Liebe ")  # +3 put the cursor on line 3
        wait_for(lambda r: "Liebe schöne" in r[4])
        keys("F2")
        want = "Hallo Max,\n\nLiebe schöne Grüße aus Köln\n-- \nErika\n".encode()
        got = wait_bytes(mail, want)
        check(tag + "after an edit the file is UTF-8 with LF and differs only where typed",
              got == want, repr(got))
        raw("!")
        keys("M-x")  # a UTF-8 mail is never asked about its umlauts
        rows = wait_for(lambda r: "Speichern?" in "\n".join(r))
        check(tag + "Alt+X with a changed text asks whether to save",
              "wurde geändert. Speichern?" in "\n".join(rows), "\n".join(rows))
        keys("n")
        check(tag + "answering Nein ends the program", s.exit_code() == 0)
        check(tag + "and leaves the file as saved", read_bytes(mail) == want)
    finally:
        s.close()

    # The terminal goes away with a changed text: it is put in a rescue file, the file is kept.
    s = Session(term, 80, 25, args=["weg.txt"], files={"weg.txt": b"Zeile\n"})
    try:
        path = os.path.join(s.home, "weg.txt")
        wait_for(lambda r: "Zeile" in "\n".join(r))
        raw("Neue ")
        wait_for(lambda r: "Neue Zeile" in "\n".join(r))
        s.hang_up()
        check(tag + "a hang-up saves the changed text beside the file",
              wait_bytes(path + ".save", b"Neue Zeile\n") == b"Neue Zeile\n")
        check(tag + "and leaves the file itself alone", read_bytes(path) == b"Zeile\n")
    finally:
        s.close()

    # Text pasted into the terminal arrives as it is, without auto-indent's staircase.
    s = Session(term, 80, 25, args=["neu.txt"])
    try:
        path = os.path.join(s.home, "neu.txt")
        wait_for(lambda r: "neu.txt" in r[1])
        tmux("set-buffer", "    eins\n    zwei\n    drei\n")
        tmux("paste-buffer", "-p", "-t", "e2e")
        wait_for(lambda r: "drei" in "\n".join(r))
        keys("F2")
        got = wait_bytes(path, b"    eins\n    zwei\n    drei\n")
        check(tag + "pasted indented lines keep their indentation exactly",
              got == b"    eins\n    zwei\n    drei\n", repr(got))
        keys("M-x")
        check(tag + "the new file saved, the program ends", s.exit_code() == 0)
    finally:
        s.close()

    # A UTF-8 mail opens as it is, every character shown as itself, and a typed line is saved
    # byte for byte in front of the rest.
    original = "Er sagte „Hallo“ – und ging… 12 € Łukasz 👍\n".encode()
    s = Session(term, 80, 25, args=["zitat.txt"], files={"zitat.txt": original})
    try:
        quotes = os.path.join(s.home, "zitat.txt")
        rows = wait_for(lambda r: "Er sagte" in "\n".join(r))
        check(tag + "a UTF-8 mail opens without a question and shows every character",
              rows[2].startswith("║Er sagte „Hallo“ – und ging… 12 € Łukasz 👍"), rows[2])
        raw("Grüße € 👍 ")
        wait_for(lambda r: "Grüße € 👍 Er sagte" in r[2])
        keys("F2")
        typed = "Grüße € 👍 ".encode()
        got = wait_bytes(quotes, typed + original)
        check(tag + "typed characters are saved as UTF-8, the rest byte for byte",
              got == typed + original, repr(got))
        keys("M-x")
        # The warning about German special characters may ask first: keep them.
        end = time.time() + 5
        while s.exit_code(timeout=0.1) is None and time.time() < end:
            if "Sonderzeichen" in "\n".join(screen()):
                keys("n")
                break
        check(tag + "the saved text quits", s.exit_code() == 0)
    finally:
        s.close()


def tool_record(text):
    data = text.encode("cp437")
    return bytes([len(data)]) + data + bytes(80 - len(data))


def run_tool_checks(term):
    tag = f"[{term} tools] "
    tools = tool_record("Moin") + tool_record("sed") + tool_record("-i s/Hallo/Moin/ $EDITOR")
    for _ in range(5):
        tools += tool_record("[frei]") + tool_record("") + tool_record("")
    s = Session(term, 80, 25, args=["brief.txt"],
                files={"brief.txt": b"Hallo Welt\nHallo Max\n", "tool.dat": tools})
    try:
        path = os.path.join(s.home, "brief.txt")
        wait_for(lambda r: "Hallo Welt" in "\n".join(r))
        raw("Na, ")
        wait_for(lambda r: "Na, Hallo Welt" in r[2])
        keys("S-F5")
        rows = wait_for(lambda r: "Na, Moin Welt" in r[2])
        check(tag + "Shift+F5 runs the tool on the saved text and shows what it made of it",
              rows[2].startswith("║Na, Moin Welt") and rows[3].startswith("║Moin Max"),
              "\n".join(rows[:5]))
        check(tag + "the file holds the tool's work", read_bytes(path) == b"Na, Moin Welt\nMoin Max\n",
              repr(read_bytes(path)))
        check(tag + "after the tool the whole screen is back",
              "  Datei  Bearbeiten" in rows[0] and rows[24].startswith(" F1 Hilfe"),
              "\n".join(rows))
        raw("!")
        rows = wait_for(lambda r: "!Na, Moin Welt" in r[2])
        check(tag + "typing works after the tool", rows[2].startswith("║!Na, Moin Welt"), rows[2])

        keys("M-d")
        keys("o")  # D~O~S aufrufen
        before = wait_for(lambda r: any("Mit exit kehren Sie zu Tavio" in row for row in r))
        keys("C-c")  # reaches only the shell
        wait_for(lambda r: r != before)  # the terminal echoed it
        raw("echo shell-da\r")
        rows = wait_for(lambda r: any(row.startswith("shell-da") for row in r))
        check(tag + "Ctrl+C in the shell leaves the editor running",
              any(row.startswith("shell-da") for row in rows), "\n".join(rows))
        raw("exit\r")
        rows = wait_for(lambda r: "!Na, Moin Welt" in "\n".join(r))
        check(tag + "the shell gives the terminal back with the text as it was",
              rows[2].startswith("║!Na, Moin Welt") and "  Datei  Bearbeiten" in rows[0],
              "\n".join(rows[:4]))
        keys("F2")
        wait_bytes(path, b"!Na, Moin Welt\nMoin Max\n")
        keys("M-x")
        check(tag + "the program ends normally", s.exit_code() == 0)
        check(tag + "tool.dat is written back at the end",
              read_bytes(os.path.join(s.home, "tool.dat")) == tools)
    finally:
        s.close()


def run_help_checks(term):
    """F1 opens the help beside the binary, a reference is followed by Enter and by the mouse,
    Alt+F1 goes back, Esc closes it."""
    tag = f"[{term} help] "
    s = Session(term, 80, 25)
    try:
        wait_for(lambda r: "Datei" in r[0])
        keys("F1")
        rows = wait_for(lambda r: "Tavio - Übersicht" in "\n".join(r))
        text = "\n".join(rows)
        check(tag + "F1 opens the help window on the index",
              "═ Hilfe ═" in rows[3] and "║ Tavio - Übersicht" in rows[4], text)
        check(tag + "the status line shows the help keys",
              rows[24].startswith(" F1 Hilfe-Übersicht  Alt+F1 Vorheriges Thema"), rows[24])
        keys("Enter")
        rows = wait_for(lambda r: "║ Die Hilfe benutzen" in r[4])
        check(tag + "Enter follows the first reference", "║ Die Hilfe benutzen" in rows[4], rows[4])
        keys("M-F1")
        rows = wait_for(lambda r: "║ Tavio - Übersicht" in r[4])
        check(tag + "Alt+F1 goes back", "║ Tavio - Übersicht" in rows[4], rows[4])
        row = next((y for y, r in enumerate(rows) if "Aufruf aus Mail- und Newsprogrammen" in r), -1)
        if row >= 0:
            mouse_click(rows[row].index("Aufruf") + 1, row)
        rows = wait_for(lambda r: "║ Aufruf aus Mail- und Newsprogrammen" in r[4])
        check(tag + "a click follows a reference",
              "║ Aufruf aus Mail- und Newsprogrammen" in rows[4], "\n".join(rows))
        keys("Escape")
        rows = wait_for(lambda r: "Hilfe ═" not in "\n".join(r))
        check(tag + "Esc closes the help", "Hilfe ═" not in "\n".join(rows) and
              rows[24].startswith(" F1 Hilfe  F2 Speichern"), "\n".join(rows))
        keys("M-x")
        check(tag + "the program ends normally", s.exit_code() == 0)
    finally:
        s.close()


def program_pid():
    """The editor's process: the child of the pane's shell."""
    shell = tmux("display-message", "-p", "-t", "e2e", "#{pane_pid}").strip()
    out = subprocess.run(["pgrep", "-P", shell], capture_output=True, text=True).stdout.split()
    return int(out[0]) if out else None


def run_signal_checks(term):
    tag = f"[{term} signals] "
    # A mail client takes exit status 0 as "edited and saved": SIGTERM and SIGINT (a client's
    # Ctrl+C) must never give it; both put a changed text into a rescue file as private as the
    # file itself.
    for sig, changed in ((signal.SIGTERM, False), (signal.SIGTERM, True), (signal.SIGINT, True)):
        s = Session(term, 80, 25, args=["brief.txt"], files={"brief.txt": b"Zeile\n"})
        try:
            path = os.path.join(s.home, "brief.txt")
            os.chmod(path, 0o600)
            wait_for(lambda r: "Zeile" in "\n".join(r))
            if changed:
                raw("Neue ")
                wait_for(lambda r: "Neue Zeile" in "\n".join(r))
            pid = program_pid()
            if pid:
                os.kill(pid, sig)
            code = s.exit_code()
            what = "with" if changed else "without"
            name = signal.Signals(sig).name
            check(tag + f"{name} {what} changes ends with status {128 + sig}",
                  code == 128 + sig, repr(code))
            if changed:
                rescue = path + ".save"
                check(tag + f"{name}: the changed text is in the rescue file, the file untouched",
                      os.path.exists(rescue)
                      and read_bytes(rescue) == b"Neue Zeile\n"
                      and read_bytes(path) == b"Zeile\n")
                check(tag + f"{name}: the rescue file has the file's mode 0600",
                      os.path.exists(rescue) and os.stat(rescue).st_mode & 0o7777 == 0o600,
                      oct(os.stat(rescue).st_mode) if os.path.exists(rescue) else "missing")
        finally:
            s.close()


def children_of(pid):
    out = subprocess.run(["pgrep", "-P", str(pid)], capture_output=True, text=True).stdout
    return out.split()


def run_child_checks(term):
    """Programs the editor starts never hold it: a print command that never reads is shown
    with a progress line and Esc ends it; a filter replaces the text and is undone in one step;
    SIGTERM while a tool has the terminal ends the tool and rescues the texts."""
    tag = f"[{term} children] "
    tools = tool_record("Schlaf") + tool_record("sleep") + tool_record("30")
    tools += tool_record("Umbruch") + tool_record("fmt") + tool_record("| -w 12")
    for _ in range(4):
        tools += tool_record("[frei]") + tool_record("") + tool_record("")
    s = Session(term, 80, 25, args=["brief.txt"], env="TAVIO_LPT1='|sleep 20'",
                files={"brief.txt": b"eins zwei drei vier\n", "tool.dat": tools})
    try:
        path = os.path.join(s.home, "brief.txt")
        wait_for(lambda r: "eins zwei" in "\n".join(r))
        pid = program_pid()
        keys("M-d")
        keys("d")  # ~D~rucken
        wait_for(lambda r: "Drucken" in "\n".join(r))
        keys("Enter")
        rows = wait_for(lambda r: r[24].startswith("Drucke... (Esc bricht ab)"))
        check(tag + "a print command that never reads leaves the screen alive with a progress line",
              rows[24].startswith("Drucke... (Esc bricht ab)"), rows[24])
        started = time.time()
        keys("Escape")
        rows = wait_for(lambda r: "Drucken abgebrochen." in "\n".join(r), timeout=3)
        check(tag + "Esc ends the print command at once", time.time() - started < 3,
              f"{time.time() - started:.1f} s")
        check(tag + "no print command is left running", pid is not None and not children_of(pid),
              repr(children_of(pid) if pid else None))
        keys("Enter")
        wait_for(lambda r: "Drucken abgebrochen." not in "\n".join(r))

        keys("S-F6")
        rows = wait_for(lambda r: "eins zwei" in r[2] and "drei vier" in r[3])
        check(tag + "a filter tool replaces the text with what it wrote",
              rows[2].startswith("║eins zwei ") and rows[3].startswith("║drei vier"),
              "\n".join(rows[:5]))
        keys("M-BSpace")
        rows = wait_for(lambda r: "eins zwei drei vier" in r[2])
        check(tag + "one undo takes the filter back", "eins zwei drei vier" in rows[2], rows[2])

        raw("Neu ")
        wait_for(lambda r: "║Neu " in "\n".join(r))
        keys("S-F5")
        wait_until(lambda: children_of(pid))
        os.kill(pid, signal.SIGTERM)
        started = time.time()
        code = s.exit_code(timeout=10)
        check(tag + "SIGTERM while a tool runs ends the program at once with 143",
              code == 143 and time.time() - started < 5, repr(code))
        check(tag + "the changed text is in the rescue file",
              os.path.exists(path + ".save")
              and b"Neu " in read_bytes(path + ".save"),
              repr(read_bytes(path + ".save") if os.path.exists(path + ".save") else None))
    finally:
        s.close()


def run_mailtext_checks(term):
    """A reply: the cursor starts behind its header, the marked lines are quoted through the
    menu and its dialog, Alt+T reflows the paragraph at the cursor, F2 writes it all."""
    tag = f"[{term} mail tools] "
    original = (b"From: max@example.org\nSubject: Hallo\n\nHallo Erika,\nwie geht es\n"
                b"dir?\n\nGruss\n")
    s = Session(term, 80, 25, args=["reply.txt"], files={"reply.txt": original})
    try:
        path = os.path.join(s.home, "reply.txt")
        wait_for(lambda r: "Hallo Erika" in "\n".join(r))
        keys("S-Down", "S-Down", "S-Down")
        keys("M-b")
        wait_for(lambda r: "Quote" in "\n".join(r))
        keys("q")
        rows = wait_for(lambda r: "Quote Zeichen" in "\n".join(r))
        check(tag + "Quote asks for the prefix", "Quote Zeichen" in "\n".join(rows),
              "\n".join(rows))
        keys("Enter")
        rows = wait_for(lambda r: " > Hallo Erika," in "\n".join(r))
        check(tag + "the marked lines behind the header are quoted",
              rows[5].startswith("║ > Hallo Erika,") and rows[7].startswith("║ > dir?"),
              "\n".join(rows[:10]))
        keys("Up")
        keys("M-t")
        rows = wait_for(lambda r: "wie geht es dir?" in "\n".join(r))
        check(tag + "Alt+T reflows the paragraph at the cursor",
              rows[5].startswith("║ > Hallo Erika, wie geht es dir?"), "\n".join(rows[:10]))
        keys("F2")
        want = (b"From: max@example.org\nSubject: Hallo\n\n > Hallo Erika, wie geht es dir?\n"
                b"\nGruss\n")
        got = wait_bytes(path, want)
        check(tag + "F2 writes the quoted and reflowed reply", got == want, repr(got))
        keys("M-x")
        check(tag + "Alt+X after saving ends at once", s.exit_code() == 0)
    finally:
        s.close()


def run_undo_checks(term):
    """Typing and Alt+T are taken back with Ctrl+U and Alt+Backspace and repeated with Ctrl+W;
    F2 writes what the text is after each."""
    tag = f"[{term} undo] "
    original = b"> Das ist ein zitierter Text, der\n> formatiert werden soll.\n"
    s = Session(term, 80, 25, args=["undo.txt"], files={"undo.txt": original})
    try:
        path = os.path.join(s.home, "undo.txt")
        wait_for(lambda r: "formatiert werden soll." in "\n".join(r))
        keys("C-End")
        raw("Gruss")
        wait_for(lambda r: r[4].startswith("║Gruss"))
        keys("C-Home")
        keys("M-t")
        rows = wait_for(lambda r: "der formatiert werden soll." in r[2])
        check(tag + "Alt+T joins the quote", "der formatiert werden soll." in rows[2], rows[2])
        keys("C-u")
        rows = wait_for(lambda r: r[2].startswith("║> Das ist ein zitierter Text, der ") and
                        r[3].startswith("║> formatiert"))
        check(tag + "Ctrl+U takes Alt+T back", rows[3].startswith("║> formatiert werden soll."),
              "\n".join(rows[:6]))
        keys("C-w")
        rows = wait_for(lambda r: "der formatiert werden soll." in r[2])
        check(tag + "Ctrl+W repeats it", "der formatiert werden soll." in rows[2], rows[2])
        keys("C-u")
        wait_for(lambda r: r[3].startswith("║> formatiert"))
        keys("F2")
        got = wait_bytes(path, original + b"Gruss")
        check(tag + "F2 writes the text as it was before Alt+T", got == original + b"Gruss",
              repr(got))
        keys("M-BSpace")
        wait_for(lambda r: not r[4].startswith("║Gruss"))
        keys("F2")
        got = wait_bytes(path, original)
        check(tag + "Alt+Backspace takes the typing back", got == original, repr(got))
        keys("M-x")
        check(tag + "Alt+X after saving ends at once", s.exit_code() == 0)
    finally:
        s.close()


def run_windows_checks(term):
    """A Windows mail: its umlauts show, a typed umlaut is saved in Windows-1252 and nothing
    else changes."""
    tag = f"[{term} windows] "
    original = b"Gr\xfc\xdfe aus K\xf6ln\r\nZeile 2\r\n"
    s = Session(term, 80, 25, args=["win.txt"], files={"win.txt": original})
    try:
        path = os.path.join(s.home, "win.txt")
        rows = wait_for(lambda r: "aus Köln" in "\n".join(r))
        check(tag + "Windows umlauts show as umlauts", "║Grüße aus Köln" in rows[2], rows[2])
        raw("Ä")
        wait_for(lambda r: "ÄGrüße" in r[2])
        keys("F2")
        got = wait_bytes(path, b"\xc4" + original)
        check(tag + "F2 writes the typed umlaut in Windows-1252 and the rest byte for byte",
              got == b"\xc4" + original, repr(got))
        keys("M-x")
        check(tag + "Alt+X after saving ends without an umlaut warning (a Windows text is MIME)",
              s.exit_code() == 0)
    finally:
        s.close()


def run_key_checks(term):
    """Keys with modifiers arrive through tmux as the keys they are, and a typed character code
    page 437 lacks is saved as its replacement."""
    tag = f"[{term} keys] "
    s = Session(term, 80, 25, args=["mail.txt"], files={"mail.txt": b"eins zwei\n"})
    try:
        mail = os.path.join(s.home, "mail.txt")
        wait_for(lambda r: "eins zwei" in "\n".join(r))
        keys("End")
        keys("C-Left")
        raw("5 € ")
        rows = wait_for(lambda r: "eins 5 € zwei" in r[2])
        check(tag + "Ctrl+Left moves a word left", rows[2].startswith("║eins 5 € zwei"), rows[2])
        keys("F2")
        want = "eins 5 € zwei\n".encode()
        got = wait_bytes(mail, want)
        check(tag + "a € typed into a UTF-8 mail is saved as itself", got == want, repr(got))
        keys("S-F5")  # tool 1: none is set up, so nothing may happen
        raw("!")
        rows = wait_for(lambda r: "!" in r[2])
        check(tag + "Shift+F5 arrives as a key of its own: nothing typed, no window zoomed",
              rows[2].startswith("║eins 5 € !zwei") and "mail.txt" in rows[1],
              "\n".join(rows[:3]))
        keys("M-F3")
        rows = wait_for(lambda r: "Speichern?" in "\n".join(r))
        check(tag + "Alt+F3 closes the window, asking first for the changed text",
              "Speichern?" in "\n".join(rows), "\n".join(rows))
        keys("n")
        rows = wait_for(lambda r: "mail.txt" not in "\n".join(r))
        check(tag + "answering Nein closes it", "mail.txt" not in "\n".join(rows), rows[1])
        keys("M-x")
        check(tag + "Alt+X quits, nothing changed since saving", s.exit_code() == 0)
        check(tag + "and the file stays as saved", read_bytes(mail) == want)
    finally:
        s.close()


def has_locale(name):
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    return name.lower().replace("-", "") in (l.lower().replace("-", "") for l in listed)


def run_locale_checks(term):
    """In a terminal whose locale is ISO-8859-1 a typed umlaut (one byte) arrives as ä and shows
    as ä, and so do the menus' umlauts; under LANG=C the status line says why umlauts show as
    '?'."""
    tag = f"[{term} locale] "
    if not has_locale("de_DE.ISO-8859-1"):
        print(tag + "skipped: the locale de_DE.ISO-8859-1 is not generated (scripts/install-deps.sh)")
    elif shutil.which("luit") is None:
        print(tag + "skipped: luit is missing (package x11-utils, scripts/install-deps.sh)")
    else:
        # luit is the ISO-8859-1 terminal: it shows the program's bytes to tmux as characters
        # and sends a typed ä to the program as the one byte 0xE4.
        s = Session(term, 80, 25, args=["mail.txt"], files={"mail.txt": b"eins\n"},
                    lang="de_DE.ISO-8859-1", wrap="luit -encoding ISO-8859-1 --")
        try:
            mail = os.path.join(s.home, "mail.txt")
            wait_for(lambda r: "eins" in "\n".join(r))
            raw("ä")
            rows = wait_for(lambda r: "äeins" in r[2])
            check(tag + "a typed ISO-8859-1 umlaut shows as ä", "äeins" in rows[2], rows[2])
            keys("F2")
            got = wait_bytes(mail, b"\xc3\xa4eins\n")
            check(tag + "a typed ISO-8859-1 umlaut arrives as ä", got == b"\xc3\xa4eins\n",
                  repr(got))
            keys("F10")
            keys("Enter")
            rows = wait_for(lambda r: "Öffnen..." in "\n".join(r))
            check(tag + "the menus' umlauts show", "Öffnen..." in "\n".join(rows),
                  "\n".join(rows))
            keys("Escape")
            keys("Escape")
        finally:
            s.close()
    s = Session(term, 80, 25, lang="C")
    try:
        rows = wait_for(lambda r: "Zeichensatz" in r[24])
        check(tag + "under LANG=C the status line says why umlauts show as '?'",
              "Das Terminal kann nicht alle Zeichen darstellen (Zeichensatz ASCII)." in rows[24],
              rows[24])
    finally:
        s.close()


def run_spelling_checks(term):
    tag = f"[{term} spelling] "
    shipped = os.path.join(os.path.dirname(BINARY), "share", "tavio", "deutsch.wob")
    if not os.path.exists(shipped):
        check(tag + "the German dictionary is built beside the binary", False, shipped)
        return
    before = read_bytes(shipped)
    mail = ("Liebe Anna,\n\nvielen Dank für die Nachricht. Ich komme gerne morgen vorbei und "
            "bringe den Kuchn mit.\n\nViele Grüße\nPeter\n").encode()
    s = Session(term, 80, 25, args=["mail.txt"], files={"mail.txt": mail})
    try:
        wait_for(lambda r: "bringe den Ku" in "\n".join(r))
        keys("F4")
        keys("M-l")
        rows = wait_for(lambda r: "Zu lernendes Wort" in "\n".join(r))
        check(tag + "F4 stops at the one misspelled word and Alt+L proposes it",
              any("║  Kuchn " in row for row in rows), "\n".join(rows))
        keys("Enter")
        keys("F4")
        rows = wait_for(lambda r: "Textende erreicht." in "\n".join(r))
        check(tag + "after learning it F4 finds nothing more",
              "Textende erreicht." in "\n".join(rows), "\n".join(rows))
        keys("Enter")
        keys("F8")
        wait_for(lambda r: "Zu übersetzendes Wort" in "\n".join(r))
        raw("Haus")
        keys("Enter")
        rows = wait_for(lambda r: "house" in "\n".join(r))
        check(tag + "F8 translates with the list built from trans-de-en",
              any("house" in row for row in rows), "\n".join(rows))
        keys("Enter")
        keys("M-x")  # a UTF-8 mail is never asked about its umlauts
        rows = wait_for(lambda r: "wurde geändert !" in "\n".join(r))
        check(tag + "Alt+X asks about the changed dictionary",
              "Das derzeitige Wörterbuch mit Namen" in "\n".join(rows), "\n".join(rows))
        keys("j")
        check(tag + "answering Ja ends the program", s.exit_code(10.0) == 0)
        own = os.path.join(s.home, "deutsch.wob")
        check(tag + "the user's deutsch.wob holds the learned word",
              os.path.exists(own) and b"\x05Kuchn" in read_bytes(own))
        check(tag + "the shipped dictionary is unchanged", read_bytes(shipped) == before)
    finally:
        s.close()


def run_learning_checks(term):
    """Esc stops "Text lernen" over a long text, and is not taken as the key that closes it."""
    tag = f"[{term} learning] "
    rng = random.Random(3)
    syllables = [c + v for c in "bcdfghklmnprstvwxz" for v in "aeiou"]
    words = sorted({"".join(rng.choice(syllables) for _ in range(4)) for _ in range(300000)})
    rng.shuffle(words)
    text = "\n".join(" ".join(words[i:i + 10]) for i in range(0, len(words), 10)) + "\n"
    s = Session(term, 80, 25, args=["lernen.txt"], files={"lernen.txt": text.encode()})
    try:
        wait_for(lambda r: "Alt+X" in "\n".join(r) and "lernen.txt" in "\n".join(r))
        keys("M-r")
        wait_for(lambda r: "Text lernen" in "\n".join(r))
        keys("t")
        wait_for(lambda r: "WARNUNG" in "\n".join(r))
        keys("Enter")
        wait_for(lambda r: "Esc zum Abbruch" in "\n".join(r))
        keys("Escape")
        rows = wait_for(lambda r: "Lernvorgang beendet." in "\n".join(r), timeout=30.0)
        counts = [int(m) for m in re.findall(r"Gelernte Wörter : (\d+)", "\n".join(rows))]
        check(tag + "Esc stops learning long before the end of the words",
              len(counts) == 1 and 0 < counts[0] < len(words), "\n".join(rows))
        check(tag + "the Esc is not taken as the key that closes the final box",
              "Taste drücken" in "\n".join(rows), "\n".join(rows))
        keys("Enter")
        rows = wait_for(lambda r: "Zahl der Wörter" in "\n".join(r))
        check(tag + "the dictionary's information follows", True)
    finally:
        s.close()


def run_suggestion_checks(term):
    """Compounds, abbreviations, addresses and the signature pass F4 with Hunspell's German
    dictionary; F4 stops at the typo and at ss written for ß, Shift+F4 offers the correction
    first, Enter puts it in."""
    tag = f"[{term} suggestions] "
    if not os.path.exists("/usr/share/hunspell/de_DE.dic"):
        check(tag + "Hunspell's German dictionary is installed (hunspell-de-de)", False)
        return
    mail = ("Hallo Anna,\n\ndie Projektleitung im Besprechungsraum ist am Freitagnachmittag, "
            "z. B. um drei. Die Rechtschriebung steht auf https://example.org/Seitenname.\n\n"
            "Gruss\n-- \nAnna Schäfr\n").encode()
    s = Session(term, 80, 25, args=["mail.txt"], files={"mail.txt": mail})
    try:
        path = os.path.join(s.home, "mail.txt")
        wait_for(lambda r: "Projektleitung" in "\n".join(r))
        keys("F4")
        keys("S-F4")
        rows = wait_for(lambda r: "Vorschläge" in "\n".join(r))
        first = next((row for row in rows if "║  " in row and "Ersetzen" in row), "")
        check(tag + "F4 passes compounds and stops at the typo; Shift+F4 offers the correction",
              "Statt »Rechtschriebung«:" in "\n".join(rows) and "Rechtschreibung" in first,
              "\n".join(rows))
        keys("Enter")
        wait_for(lambda r: "Rechtschreibung" in "\n".join(r))
        # The shipped dictionary holds "Gruß" as "Gruss"; Hunspell knows only the ß.
        keys("F4")
        keys("S-F4")
        rows = wait_for(lambda r: "Statt »Gruss«:" in "\n".join(r))
        first = next((row for row in rows if "║  " in row and "Ersetzen" in row), "")
        check(tag + "F4 stops at ss written for ß; Shift+F4 offers the ß first", "Gruß" in first,
              "\n".join(rows))
        keys("Enter")
        wait_for(lambda r: "Gruß" in "\n".join(r))
        keys("F4")
        rows = wait_for(lambda r: "Textende erreicht." in "\n".join(r))
        check(tag + "the address and the signature are not checked",
              "Textende erreicht." in "\n".join(rows), "\n".join(rows))
        keys("Enter")
        keys("F2")
        want = mail.replace(b"Rechtschriebung", b"Rechtschreibung").replace(
            b"Gruss", "Gruß".encode())
        got = wait_bytes(path, want)
        check(tag + "F2 writes the corrected word", got == want, repr(got))
        keys("M-x")
        check(tag + "Alt+X ends the program", s.exit_code(10.0) == 0)
    finally:
        s.close()


def main():
    if shutil.which("tmux") is None:
        print("tmux missing")
        return 1
    scenarios = [
        (run_menu_checks, "xterm-256color", 80, 25),
        (run_menu_checks, "screen-256color", 100, 30),
        (run_file_checks, "xterm-256color"),
        (run_tool_checks, "xterm-256color"),
        (run_signal_checks, "xterm-256color"),
        (run_child_checks, "xterm-256color"),
        (run_mailtext_checks, "xterm-256color"),
        (run_undo_checks, "xterm-256color"),
        (run_windows_checks, "xterm-256color"),
        (run_key_checks, "tmux-256color"),
        (run_locale_checks, "xterm-256color"),
        (run_spelling_checks, "xterm-256color"),
        (run_suggestion_checks, "xterm-256color"),
        (run_learning_checks, "xterm-256color"),
        (run_help_checks, "xterm-256color"),
    ]
    for scenario, *args in scenarios:
        try:
            scenario(*args)
        except Stalled:
            print(f"      {scenario.__name__}{tuple(args)} stopped at the stalled wait")
    return summary()


if __name__ == "__main__":
    sys.exit(main())
