#!/usr/bin/env python3
"""The editor as a real mail client uses it: mutt replies to a message from a local mbox with
edit_headers on, the editor shows the header block and starts in the body, the user types a line
with an umlaut and reflows the quote with Alt+T, saves and quits, mutt sends through a stand-in
sendmail, and the message is checked byte for byte. Then the call visudo makes: tavio -- FILE.
Prints one line per check and 'N passed, N failed'."""

import os
import shutil
import sys
import tempfile
import time

from e2elib import (Stalled, check, has_session, keys, raw, read_status, screen, summary, tmux,
                    use, wait_for_text, wait_until)

BINARY = os.path.abspath(sys.argv[1])
# mutt and the editor both start in a wait: a busy machine gets longer.
use(f"tavio-mutt-{os.getpid()}", "m", timeout=20.0)

MBOX = """From erika@example.org Mon Dec 14 10:00:00 2026
From: Erika Muster <erika@example.org>
To: Max Mustermann <max@example.org>
Subject: Treffen am Freitag
Date: Mon, 14 Dec 2026 10:00:00 +0100
Message-ID: <1@example.org>
MIME-Version: 1.0
Content-Type: text/plain; charset=utf-8
Content-Transfer-Encoding: 8bit

Hallo Max, hast du am Freitag Zeit? Wir könnten uns um drei im Café am
Markt treffen und alles besprechen.

Grüße, Erika

"""

MUTTRC = """set mbox_type=mbox
set spoolfile={dir}/mbox
set folder={dir}
set editor="{binary}"
set edit_headers=yes
set fast_reply=yes
set include=yes
set sendmail="{dir}/sendmail"
set from="Max Mustermann <max@example.org>"
set use_from=yes
set copy=no
set record=""
set postpone=no
set charset=utf-8
set send_charset=utf-8
set signature=""
set attribution="%n schrieb:"
set move=no
set mark_old=no
set tmpdir={dir}
"""


def start(command, home):
    # A server still shutting down from the previous scenario can swallow new-session.
    for _ in range(50):
        tmux("-f", "/dev/null", "new-session", "-d", "-s", "m", "-x", "80", "-y", "25",
             f"cd {home} && TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 TAVIO_HOME={home} "
             f"HOME={home} {command}; echo $? > {home}/rc; sleep 30", check=False)
        if has_session():
            return
        time.sleep(0.1)


def mutt_reply(home):
    with open(os.path.join(home, "mbox"), "w", encoding="utf-8") as f:
        f.write(MBOX)
    sent = os.path.join(home, "sent.eml")
    with open(os.path.join(home, "sendmail"), "w") as f:
        f.write(f"#!/bin/sh\ncat > {sent}.part && mv {sent}.part {sent}\n")
    os.chmod(os.path.join(home, "sendmail"), 0o755)
    with open(os.path.join(home, "muttrc"), "w") as f:
        f.write(MUTTRC.format(dir=home, binary=BINARY))
    start(f"mutt -n -F {home}/muttrc", home)
    try:
        wait_for_text(lambda s: "Treffen am Freitag" in s)
        keys("r")
        # The dictionary loads after the window opens; its wait box leaves the window inactive
        # (single frame) until it is gone.
        text = wait_for_text(lambda s: "Hallo Max, hast du" in s and "Alt+X Beenden" in s
                        and "Wörterbuch" not in s and "║" in s)
        rows = text.split("\n")
        check("mutt's header block shows in the editor", rows[2].startswith("║From: Max") and
              rows[6].startswith("║Subject: Re: Treffen am Freitag"), text)
        check("the cursor starts in the body", " 9:1 " in rows[23], rows[23])
        raw("Hallo Erika, schön!")
        keys("Enter", "Enter", "Down", "Down")
        wait_for_text(lambda s: "schön!" in s)
        keys("M-t")
        wait_for_text(lambda s: "> am Markt treffen" in s)
        keys("F2")
        wait_for_text(lambda s: "☼" not in s.split("\n")[23])
        keys("M-x")
        # The warning about German special characters left in the text: keep them.
        if "Sonderzeichen" in wait_for_text(lambda s: "Sonderzeichen" in s or "y:Send" in s):
            keys("n")
        wait_for_text(lambda s: "y:Send" in s)
        keys("y")
        wait_until(lambda: os.path.exists(sent), 8.0)
        got = open(sent, "rb").read() if os.path.exists(sent) else b""
        head, _, body = got.partition(b"\n\n")
        want_body = ("Hallo Erika, schön!\n\nErika Muster schrieb:\n"
                     "> Hallo Max, hast du am Freitag Zeit? Wir könnten uns um drei im Café \n"
                     "> am Markt treffen und alles besprechen.\n> \n> Grüße, Erika\n").encode()
        check("the sent body is UTF-8 with LF, typed and reflowed exactly", body == want_body,
              repr(body))
        for field in (b"To: Erika Muster <erika@example.org>", b"Subject: Re: Treffen am Freitag",
                      b"In-Reply-To: <1@example.org>", b"charset=utf-8"):
            check(f"the sent header keeps {field.decode()}", field in head, repr(head))
        keys("q")
    finally:
        tmux("kill-server", check=False)


def visudo_call(home):
    if os.path.exists(os.path.join(home, "rc")):
        os.remove(os.path.join(home, "rc"))
    path = os.path.join(home, "sudoers.tmp")
    with open(path, "wb") as f:
        f.write(b"root ALL=(ALL) ALL\n")
    start(f"{BINARY} -- {path}", home)
    try:
        wait_for_text(lambda s: "root ALL" in s)
        raw("# ")
        keys("F2", "M-x")
        code = read_status(os.path.join(home, "rc"), 8.0)
        check("tavio -- FILE edits FILE and ends with 0",
              code == 0 and open(path, "rb").read() == b"# root ALL=(ALL) ALL\n",
              repr((code, open(path, "rb").read())) + "\n" + "\n".join(screen()))
    finally:
        tmux("kill-server", check=False)


def main():
    if shutil.which("mutt") is None:
        print("mutt missing: skipping the mail client scenario")
    home = tempfile.mkdtemp(prefix="tavio-mutt-")
    try:
        for scenario in ([mutt_reply] if shutil.which("mutt") else []) + [visudo_call]:
            try:
                scenario(home)
            except Stalled:
                print(f"      {scenario.__name__} stopped at the stalled wait")
    finally:
        shutil.rmtree(home, ignore_errors=True)
    return summary()


if __name__ == "__main__":
    sys.exit(main())
