"""What the end-to-end checks share: a tmux server of their own, the screen's rows, waits for
what the screen shows (never for a time), and the tally of checks printed at the end."""

import os
import subprocess
import time
import traceback

results = []
# The tmux server (socket name) and session that tmux, screen and keys talk to. Each scenario
# gets a server of its own, so that one ending cannot race the next one.
# A wait gives up after timeout seconds unless told otherwise: long enough for a loaded machine,
# and it costs nothing when what it waits for comes.
_target = {"socket": f"tavio-e2e-{os.getpid()}-0", "session": "e2e", "timeout": 15.0}


class Stalled(Exception):
    """A wait that timed out: the scenario stops here rather than failing every later check."""


def use(socket, session, timeout=15.0):
    _target.update(socket=socket, session=session, timeout=timeout)


def tmux(*args, check=True):
    return subprocess.run(["tmux", "-L", _target["socket"], *args], check=check,
                          capture_output=True, text=True).stdout


def has_session():
    return subprocess.run(["tmux", "-L", _target["socket"], "has-session", "-t",
                           _target["session"]], capture_output=True).returncode == 0


def screen():
    return tmux("capture-pane", "-p", "-t", _target["session"]).split("\n")


def check(name, ok, detail=""):
    results.append(ok)
    print(("ok    " if ok else "FAIL  ") + name + ("" if ok else "\n      " + detail))


def wait_for(predicate, timeout=None):
    """Polls the screen's rows until predicate holds for them, and returns them."""
    timeout = timeout or _target["timeout"]
    end = time.time() + timeout
    while time.time() < end:
        rows = screen()
        # While the dictionary loads at start-up its wait box is the active window: keys sent
        # then would go to it.
        if predicate(rows) and not any("Lade Wörterbuch..." in row for row in rows):
            return rows
        time.sleep(0.05)
    # The line of the scenario that waited, past wait_for_text.
    line = next(f.lineno for f in reversed(traceback.extract_stack()) if f.filename != __file__)
    check(f"the screen showed what line {line} waited for within {timeout:g} s", False,
          "\n".join(screen()))
    raise Stalled()


def wait_for_text(predicate, timeout=None):
    """wait_for on the screen as one text, rows joined by line ends."""
    return "\n".join(wait_for(lambda rows: predicate("\n".join(rows)), timeout))


def wait_until(condition, timeout=15.0):
    """Polls condition (a file written, a child started) until it holds; whether it did."""
    end = time.time() + timeout
    while time.time() < end:
        if condition():
            return True
        time.sleep(0.05)
    return condition()


def keys(*names):
    tmux("send-keys", "-t", _target["session"], *names)


def raw(text):
    tmux("send-keys", "-t", _target["session"], "-l", text)


def read_status(path, timeout=15.0):
    """The exit status a scenario's shell wrote to path after the program ended, or None."""
    def written():
        if not os.path.exists(path):
            return False
        with open(path) as f:
            return f.read().strip() != ""
    if not wait_until(written, timeout):
        return None
    with open(path) as f:
        return int(f.read().strip())


def summary():
    """Prints the tally; the exit status of the whole run."""
    passed = sum(1 for r in results if r)
    failed = len(results) - passed
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1
