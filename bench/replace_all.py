#!/usr/bin/env python3
"""Replace-all of 1 million words in a 100 MB text, beside sed -i on the same file.

Usage: bench/replace_all.py BUILD_DIR [--runs 3] [--dir /tmp]
Writes the text (1 million CR LF lines of 100 bytes, each beginning with the word "XYZ"), times
sed -i with and without the I flag and with \\b for whole words, then runs the editor's
replace-all rows of tavio_undo_bench on the same file. Each figure is the best of the runs: the
machine may be busy. Prints figures; asserts nothing.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import time

PLACES = 1_000_000
FILLER = "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut a."
LINE = ("XYZ " + FILLER[:94] + "\r\n").encode()

SED_ROWS = [
    ("case-sensitive", "s/XYZ/abcd/g"),
    ("ignore case", "s/xyz/abcd/gI"),
    ("case-sensitive, whole words", r"s/\bXYZ\b/abcd/g"),
    ("ignore case, whole words", r"s/\bxyz\b/abcd/gI"),
]


def run_sed(script, source, work):
    """Seconds and peak bytes of one sed -i; the peak through /usr/bin/time where it is there
    (a child of this process would count this process's memory from before its exec)."""
    shutil.copyfile(source, work)
    timer = shutil.which("time", path="/usr/bin")
    command = ["sed", "-i", script, work]
    if timer:
        command = [timer, "-f", "%M"] + command
    start = time.perf_counter()
    proc = subprocess.run(command, capture_output=True, text=True)
    seconds = time.perf_counter() - start
    if proc.returncode != 0:
        sys.exit(f"sed {script} failed: {proc.stderr}")
    peak = int(proc.stderr.split()[-1]) * 1024 if timer else float("nan")
    return seconds, peak


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--dir", default="/tmp")
    args = parser.parse_args()

    text = os.path.join(args.dir, "tavio-replace-100m.txt")
    work = os.path.join(args.dir, "tavio-replace-sed.txt")
    with open(text, "wb") as f:
        for _ in range(PLACES // 1000):
            f.write(LINE * 1000)
    size = os.path.getsize(text)

    print(f"text: {size / 1e6:.0f} MB, {PLACES} places; best of {args.runs} runs")
    print(f"{'':34} {'replace s':>10} {'undo s':>8} {'redo s':>8} {'peak/text':>10}")
    for name, script in SED_ROWS:
        best = min(run_sed(script, text, work) for _ in range(args.runs))
        print(f"{'sed -i ' + name:34} {best[0]:10.3f} {'':>8} {'':>8} {best[1] / size:10.2f}")
    os.remove(work)

    bench = os.path.join(args.build, "bench", "tavio_undo_bench")
    env = dict(os.environ, TAVIO_REPLACE_TEXT=text)
    rows = {}
    for _ in range(args.runs):
        out = subprocess.run(
            [bench, "--benchmark_filter=ReplaceAll", "--benchmark_format=json"],
            env=env, check=True, capture_output=True, text=True).stdout
        for b in json.loads(out)["benchmarks"]:
            if b.get("error_occurred"):
                sys.exit(f"{b['name']}: {b.get('error_message')}")
            seconds = b["real_time"] / 1000
            row = (seconds, b["undo_s"], b["redo_s"], b["peak_x_text"])
            old = rows.get(b["name"])
            rows[b["name"]] = row if old is None else tuple(map(min, old, row))
    for name, (seconds, undo, redo, peak) in rows.items():
        case = "case-sensitive" if "case:1" in name else "ignore case"
        words = ", whole words" if "words:1" in name else ""
        print(f"{'Tavio ' + case + words:34} {seconds:10.3f} {undo:8.3f} {redo:8.3f} {peak:10.2f}")
    os.remove(text)


if __name__ == "__main__":
    main()
