#!/usr/bin/env python3
"""Start-up time, idle CPU and full-screen redraw time of the real binary in tmux.

Usage: bench/startup.py BUILD_DIR [--peers ../shared/bench-peers] [--runs 20]
Uses the peer benchmark's tmux control-mode client, so a screen poll costs about 0.1 ms.
Prints figures; asserts nothing.
"""

import argparse
import os
import statistics
import sys
import tempfile
import time


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])
    return ticks / os.sysconf("SC_CLK_TCK")


def find_child(pid, name):
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        if f"({name})" in stat and int(stat.rsplit(")", 1)[1].split()[1]) == pid:
            return int(entry)
    return pid


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--peers", default=os.path.join(os.path.dirname(__file__), "..", "..",
                                                         "shared", "bench-peers"))
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--idle", type=float, default=10.0)
    args = parser.parse_args()
    sys.path.insert(0, os.path.abspath(args.peers))
    import tmuxctl  # noqa: E402  (the peer benchmark's client, used as it is)

    binary = os.path.abspath(os.path.join(args.build, "tavio"))
    redraw = os.path.abspath(os.path.join(args.build, "bench", "tavio_terminal_redraw"))
    home = tempfile.mkdtemp(prefix="tavio-bench-")
    env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8", TAVIO_HOME=home, HOME=home)
    tmux = tmuxctl.Tmux(f"tavio-bench-{os.getpid()}", env)
    try:
        times = []
        for run in range(args.runs):
            name = f"s{run}"
            pane, pid = tmux.new_session(name, f"read _; exec {binary}", home, {})
            time.sleep(0.05)
            t0 = time.perf_counter()
            tmux.send(pane, [("keys", ["Enter"])])
            while True:
                rows = tmux.capture(pane)
                if len(rows) >= 25 and "F1 Hilfe" in rows[24] and ":" in rows[24][71:]:
                    break
            times.append((time.perf_counter() - t0) * 1000)
            if run == 0:
                editor = find_child(pid, "tavio")
                before = cpu_seconds(editor)
                time.sleep(args.idle)
                used = cpu_seconds(editor) - before
                print(f"idle CPU over {args.idle:.0f} s with the clock running: {used:.3f} s "
                      f"({100 * used / args.idle:.2f} % of one core)")
            tmux.send(pane, [("keys", ["M-x"])])
            tmux.kill_session(name)
        print(f"start to first complete screen (80x25, {args.runs} runs): median "
              f"{statistics.median(times):.1f} ms, min {min(times):.1f} ms, max {max(times):.1f} ms")

        for width, height in ((80, 25), (200, 60)):
            big = tmuxctl.Tmux(f"tavio-bench-r{os.getpid()}-{width}", env, width, height)
            try:
                out = os.path.join(home, f"redraw-{width}.txt")
                pane, _ = big.new_session("r", f"{redraw} 300 {out}", home, {})
                end = time.time() + 60
                while not os.path.exists(out) and time.time() < end:
                    time.sleep(0.1)
                time.sleep(0.2)
                with open(out) as f:
                    print("terminal full redraw " + f.read().strip())
            finally:
                big.close()
    finally:
        tmux.close()


if __name__ == "__main__":
    main()
