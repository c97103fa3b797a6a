#!/usr/bin/env python3
"""The whole program, headless: start, a script of 10 000 events (pointer moves, clicks that
draw line chains, Esc, typed command codes for redraw, regeneration and zoom all), a dump
at the end, exit. Prints the wall time and the peak resident memory of each run, then the
median and the spread.

    bench/process_run.py build/plandor [RUNS]
"""
import random
import resource
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

EVENTS = 10000


def script_lines(seed=1989):
    rnd = random.Random(seed)
    lines = ["key space", "wait 1"]  # past the title screen
    events = 0

    def point():
        return rnd.randint(20, 620), rnd.randint(30, 390)

    while events < EVENTS:
        # a chain of two to five lines, the pointer moving between the clicks
        for _ in range(rnd.randint(2, 5) + 1):
            for _ in range(3):
                lines.append("move %d %d" % point())
            lines.append("click left %d %d" % point())
            events += 4
        lines.append("key esc")
        events += 1
        if rnd.random() < 0.10:
            code = rnd.choice(["RD", "RG", "ZA"])
            lines += ["key " + code[0], "key " + code[1]]
            events += 2
    return lines, events


def run(binary, folder, script):
    dump = folder / "dump.json"
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    result = subprocess.run([binary, "--script", str(script), "--dump", str(dump), "--dir", str(folder)],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if not dump.exists():
        sys.exit("no dump written (status %d): %s" % (result.returncode, result.stderr.strip()))
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu, after.ru_maxrss / 1024.0, result.returncode


def main():
    binary = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    lines, events = script_lines()
    walls, rss = [], []
    with tempfile.TemporaryDirectory() as work:
        folder = Path(work)
        script = folder / "events.txt"
        script.write_text("\n".join(lines) + "\n")
        for i in range(runs):
            for old in folder.glob("*.DWG*"):
                old.unlink()
            wall, cpu, peak, status = run(binary, folder, script)
            walls.append(wall)
            rss.append(peak)
            print("run %d: %.3f s wall, %.3f s CPU, peak %.1f MB resident (status %d)" % (i + 1, wall, cpu, peak, status))
    print("%d events: wall median %.3f s (min %.3f, max %.3f); peak resident %.1f MB (max over the runs)"
          % (events, statistics.median(walls), min(walls), max(walls), max(rss)))


if __name__ == "__main__":
    main()
