#!/usr/bin/env python3
"""End-to-end checks of the real binary in tmux: keys arrive, umlauts show, the screen follows a
resize, Alt+X ends with exit code 0. Prints one line per check and 'N passed, N failed'."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

BINARY = os.path.abspath(sys.argv[1])
results = []
# Each session gets a tmux server of its own, so that one ending cannot race the next one.
socket = [f"tavio-e2e-{os.getpid()}-0"]


def tmux(*args, check=True):
    return subprocess.run(["tmux", "-L", socket[0], *args], check=check, capture_output=True,
                          text=True).stdout


def screen():
    return tmux("capture-pane", "-p", "-t", "e2e").split("\n")


def wait_for(predicate, timeout=5.0):
    end = time.time() + timeout
    while time.time() < end:
        rows = screen()
        if predicate(rows):
            return rows
        time.sleep(0.05)
    return screen()


def check(name, ok, detail=""):
    results.append(ok)
    print(("ok    " if ok else "FAIL  ") + name + ("" if ok else "\n      " + detail))


def keys(*names):
    tmux("send-keys", "-t", "e2e", *names)


def raw(text):
    tmux("send-keys", "-t", "e2e", "-l", text)


class Session:
    def __init__(self, term, width, height, args=()):
        socket[0] = f"tavio-e2e-{os.getpid()}-{term}-{width}"
        self.home = tempfile.mkdtemp(prefix="tavio-e2e-")
        self.exit_file = os.path.join(self.home, "exit-code")
        command = (f"cd {self.home} && TERM={term} TAVIO_HOME={self.home} LANG=C.UTF-8 "
                   f"SHELL=/bin/sh "
                   f"LC_ALL=C.UTF-8 {BINARY} {' '.join(args)}; echo $? > {self.exit_file}; "
                   f"sleep 30")
        tmux("-f", "/dev/null", "new-session", "-d", "-s", "e2e", "-x", str(width), "-y",
             str(height), command)
        tmux("set-option", "-t", "e2e", "status", "off")
        self.width, self.height = width, height

    def exit_code(self, timeout=5.0):
        end = time.time() + timeout
        while time.time() < end:
            if os.path.exists(self.exit_file):
                with open(self.exit_file) as f:
                    text = f.read().strip()
                if text:
                    return int(text)
            time.sleep(0.05)
        return None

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
        rows = wait_for(lambda r: "Datei" in r[0])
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
        rows = wait_for(lambda r: any("Type EXIT to return" in row for row in r))
        check(tag + "the shell runs with the terminal handed over",
              any("Type EXIT to return" in row for row in rows), "\n".join(rows[:5]))
        raw("exit\r")
        rows = wait_for(lambda r: "Datei" in r[0] and "F1 Hilfe" in r[-1] or
                        "F1 Hilfe" in "\n".join(r[-2:]))
        check(tag + "after the shell the screen is back", "  Datei  Bearbeiten" in rows[0],
              "\n".join(rows[:3]))

        keys("M-x")
        check(tag + "Alt+X ends with exit code 0", s.exit_code() == 0)
    finally:
        s.close()


def main():
    if shutil.which("tmux") is None:
        print("tmux missing")
        return 1
    run_menu_checks("xterm-256color", 80, 25)
    run_menu_checks("screen-256color", 100, 30)
    passed = sum(1 for r in results if r)
    failed = len(results) - passed
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
