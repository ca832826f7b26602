#!/usr/bin/env python3
"""Start-up of the real binary with the German dictionary against an empty "NONAME.WOB": time
from Enter to the first complete screen, the CPU time and the resident memory then.

Usage: bench/dictionary_startup.py BUILD_DIR [--peers ../shared/bench-peers] [--runs 20]
Prints figures; asserts nothing.
"""

import argparse
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(__file__))
from startup import cpu_seconds, find_child  # noqa: E402


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def noname_home(binary, tmuxctl, env):
    """A settings directory whose options file names "NONAME.WOB"."""
    home = tempfile.mkdtemp(prefix="tavio-bench-noname-")
    tmux = tmuxctl.Tmux(f"tavio-bench-n{os.getpid()}", dict(env, TAVIO_HOME=home, HOME=home))
    try:
        pane, _ = tmux.new_session("n", binary, home, {})
        while "F1 Hilfe" not in "\n".join(tmux.capture(pane)):
            time.sleep(0.05)
        tmux.send(pane, [("keys", ["M-x"])])
        options = os.path.join(home, "tavio15.opt")
        end = time.time() + 10
        while not os.path.exists(options) and time.time() < end:
            time.sleep(0.05)
        time.sleep(0.3)
    finally:
        tmux.close()
    with open(options, "r+b") as f:
        f.seek(266)
        f.write(bytes([10]) + b"NONAME.WOB")
    return home


def measure(binary, home, tmuxctl, env, runs):
    env = dict(env, TAVIO_HOME=home, HOME=home)
    tmux = tmuxctl.Tmux(f"tavio-bench-d{os.getpid()}-{os.path.basename(home)}", env)
    times, rss, cpu = [], [], []
    try:
        for run in range(runs):
            name = f"s{run}"
            pane, pid = tmux.new_session(name, f"read _; exec {binary}", home, {})
            time.sleep(0.05)
            t0 = time.perf_counter()
            tmux.send(pane, [("keys", ["Enter"])])
            while True:
                rows = tmux.capture(pane)
                if (len(rows) >= 25 and "F1 Hilfe" in rows[24] and ":" in rows[24][71:] and
                        not any("Lade W" in r for r in rows)):
                    break
            times.append((time.perf_counter() - t0) * 1000)
            editor = find_child(pid, "tavio")
            rss.append(rss_kb(editor))
            cpu.append(cpu_seconds(editor) * 1000)
            tmux.send(pane, [("keys", ["M-x"])])
            tmux.kill_session(name)
    finally:
        tmux.close()
    return times, rss, cpu


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--peers", default=os.path.join(os.path.dirname(__file__), "..", "..",
                                                         "shared", "bench-peers"))
    parser.add_argument("--runs", type=int, default=20)
    args = parser.parse_args()
    sys.path.insert(0, os.path.abspath(args.peers))
    import tmuxctl  # noqa: E402

    binary = os.path.abspath(os.path.join(args.build, "tavio"))
    env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    german = tempfile.mkdtemp(prefix="tavio-bench-german-")  # first start: the shipped file
    noname = noname_home(binary, tmuxctl, env)
    size = os.path.getsize(os.path.join(args.build, "deutsch.wob"))
    for label, home in (("NONAME.WOB", noname), ("deutsch.wob", german)):
        times, rss, cpu = measure(binary, home, tmuxctl, env, args.runs)
        print(f"start to first complete screen with {label}: median "
              f"{statistics.median(times):.1f} ms (min {min(times):.1f}, max {max(times):.1f}), "
              f"CPU time {statistics.median(cpu):.0f} ms, "
              f"resident {statistics.median(rss) / 1024:.1f} MB")
    print(f"deutsch.wob: {size / 1024 / 1024:.1f} MB")


if __name__ == "__main__":
    main()
