#!/usr/bin/env python3
"""The whole program's CPU time on the exact solver's slowest grids.

    worst_dialogues.py PROGRAM GRID_FILE [--runs N]

Each grid (81 characters a line, '.' for an empty cell) is typed as a puzzle in row mode,
accepted, the rounds run and the board declined (r, the rows, y, y, n), piped. For each grid it
prints the median over the runs of the process's time from start to exit, and at the end the
largest of those medians. The process runs alone on a core, so its CPU time is at most that; the
kernel's own CPU accounting counts in clock ticks (4 ms here), too coarse for these runs.
"""
import argparse
import os
import statistics
import subprocess
import time


def typed(grid):
    rows = [" ".join("0" if c == "." else c for c in grid[r * 9:r * 9 + 9]) for r in range(9)]
    return ("r\n" + "\n".join(rows) + "\ny\ny\nn\n").encode()


def seconds(program, stdin):
    start = time.perf_counter()
    process = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    process.stdin.write(stdin)
    process.stdin.close()
    _, status, _ = os.wait4(process.pid, 0)
    took = time.perf_counter() - start
    if status != 0:
        raise SystemExit(f"{program} ended with status {status}")
    return took


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("grids")
    parser.add_argument("--runs", type=int, default=11)
    args = parser.parse_args()
    medians = []
    with open(args.grids) as file:
        for line in file:
            grid = line.strip()[:81]
            if len(grid) < 81:
                continue
            stdin = typed(grid)
            median = statistics.median(seconds(args.program, stdin) for _ in range(args.runs))
            medians.append(median)
            print(f"{grid}  {median * 1000:.2f} ms")
    print(f"largest median time: {max(medians) * 1000:.2f} ms over {len(medians)} grids")


if __name__ == "__main__":
    main()
