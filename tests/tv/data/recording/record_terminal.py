#!/usr/bin/env python3
"""Starts a terminal under Xvfb (DISPLAY :99) running recorder.py, presses every key of the
program's tables with xdotool and writes name<TAB>hex lines to the result file. Keys the terminal
keeps for itself give an empty field. Debian packages: xvfb xterm rxvt-unicode stterm xdotool.

  Xvfb :99 &
  record_terminal.py xterm out/xterm.txt xterm -e
  SKIP=Alt+S record_terminal.py urxvt out/urxvt.txt urxvt -e   # Alt+S starts urxvt's search
  record_terminal.py st out/st.txt stterm -e
  record_terminal.py tmux out/tmux-256color.txt xterm -xrm 'XTerm*metaSendsEscape: true' \
      -e ./intmux.sh tmux-256color
  make_table.py out > ../key_sequences.txt
"""
import os, subprocess, sys, time
env = dict(os.environ, DISPLAY=":99", LANG="C.UTF-8", LC_ALL="C.UTF-8")
name, out = sys.argv[1], sys.argv[2]
cmd = sys.argv[3:]
KEYS = [("F%d" % i, "F%d" % i) for i in range(1, 11)]
KEYS += [("Shift+F%d" % i, "shift+F%d" % i) for i in range(5, 11)]
KEYS += [("Ctrl+F5", "ctrl+F5"), ("Ctrl+F6", "ctrl+F6"), ("Alt+F1", "alt+F1"), ("Alt+F3", "alt+F3")]
KEYS += [("Alt+" + c.upper(), "alt+" + c) for c in "xaeltudbsrofi"]
KEYS += [("Alt+%d" % i, "alt+%d" % i) for i in range(1, 10)]
for k, x in [("Up", "Up"), ("Down", "Down"), ("Left", "Left"), ("Right", "Right"), ("Home", "Home"),
             ("End", "End"), ("PgUp", "Prior"), ("PgDn", "Next"), ("Ins", "Insert"), ("Del", "Delete")]:
    KEYS.append((k, x))
KEYS += [("Ctrl+Left", "ctrl+Left"), ("Ctrl+Right", "ctrl+Right"), ("Ctrl+PgUp", "ctrl+Prior"),
         ("Ctrl+PgDn", "ctrl+Next"), ("Ctrl+Ins", "ctrl+Insert"), ("Shift+Ins", "shift+Insert"),
         ("Ctrl+Del", "ctrl+Delete"), ("Shift+Del", "shift+Delete")]
KEYS += [("Shift+" + k, "shift+" + x) for k, x in [("Left", "Left"), ("Right", "Right"), ("Up", "Up"),
         ("Down", "Down"), ("Home", "Home"), ("End", "End"), ("PgUp", "Prior"), ("PgDn", "Next")]]
KEYS += [("Ctrl+" + c.upper(), "ctrl+" + c) for c in "acdefghkloqrstuvxy"]
KEYS += [("Enter", "Return"), ("Tab", "Tab"), ("Shift+Tab", "shift+Tab"), ("Backspace", "BackSpace"),
         ("Esc", "Escape")]
KEYS += [(c, "type:" + c) for c in "äöüß€§"]
skip = set(os.environ.get("SKIP", "").split(","))
KEYS = [k for k in KEYS if k[0] not in skip]
rec = out + ".raw"
if os.path.exists(rec): os.remove(rec)
term = subprocess.Popen(cmd + [os.path.join(os.path.dirname(os.path.abspath(__file__)), "recorder.py"), rec], env=env)
time.sleep(2.5)
wid = subprocess.run(["xdotool", "search", "--sync", "--pid", str(term.pid)], env=env,
                     capture_output=True, text=True).stdout.split()
if not wid:
    wid = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "."], env=env,
                         capture_output=True, text=True).stdout.split()
subprocess.run(["xdotool", "windowfocus", "--sync", wid[-1]], env=env)
subprocess.run(["xdotool", "mousemove", "--window", wid[-1], "50", "50"], env=env)
def key(k):
    if k.startswith("type:"):
        subprocess.run(["xdotool", "type", "--delay", "60", k[5:]], env=env)
        time.sleep(0.2)
    else:
        subprocess.run(["xdotool", "key", "--clearmodifiers", k], env=env)
for _, x in KEYS:
    key(x)
    time.sleep(0.12)
    key("ctrl+backslash")
    time.sleep(0.12)
time.sleep(0.6)
subprocess.run(["xdotool", "type", "QUIT"], env=env)
key("ctrl+backslash")
time.sleep(1)
term.terminate()
try:
    term.wait(5)
except Exception:
    term.kill()
chunks = open(rec).read().split("\n")[:-1] if os.path.exists(rec) else []
with open(out, "w") as f:
    for i, (k, _) in enumerate(KEYS):
        f.write("%s\t%s\n" % (k, chunks[i] if i < len(chunks) else "MISSING"))
print(name, len(chunks), "chunks for", len(KEYS), "keys")
