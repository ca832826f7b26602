#!/usr/bin/env python3
"""Puts the terminal in the program's input modes and records the bytes of each key; keys are
separated by Ctrl+\\ (0x1C). Writes one hex chunk per line to the file named first."""
import curses, os, sys, termios, tty, select
out = sys.argv[1]
curses.setupterm()
modes = b""
smkx = curses.tigetstr("smkx")
if smkx: modes += smkx
if os.environ.get("TERM", "").startswith("xterm"):
    modes += b"\x1b[?1036s\x1b[?1036h"
fd = sys.stdin.fileno()
old = termios.tcgetattr(fd)
tty.setraw(fd)
os.write(1, modes + b"READY\r\n")
buf = b""
chunks = []
try:
    while True:
        r, _, _ = select.select([fd], [], [], 120)
        if not r: break
        data = os.read(fd, 1024)
        if not data: break
        buf += data
        while b"\x1c" in buf:
            chunk, buf = buf.split(b"\x1c", 1)
            if chunk == b"QUIT": raise SystemExit
            with open(out, "a") as f:
                f.write(chunk.hex() + "\n")
            os.write(1, b".")
finally:
    termios.tcsetattr(fd, termios.TCSADRAIN, old)
