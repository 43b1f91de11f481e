#!/usr/bin/env python3
"""The whole program's CPU time on the exact solver's slowest grids.

    worst_dialogues.py PROGRAM GRID_FILE [--runs N]

Each grid (81 characters a line, '.' for an empty cell) is typed as a puzzle in row mode,
accepted, the rounds run and the board declined (r, the rows, y, y, n), piped. For each grid it
prints the median over the runs of the process's CPU time as `perf stat` counts it (task-clock:
the kernel's own accounting counts in clock ticks, too coarse for these runs), and at the end the
largest of those medians, beside the median of a run that types nothing (the cost of starting
the process and of the dialogue's first question).
"""
import argparse
import statistics
import subprocess
import tempfile


def typed(grid):
    rows = [" ".join("0" if c == "." else c for c in grid[r * 9:r * 9 + 9]) for r in range(9)]
    return "r\n" + "\n".join(rows) + "\ny\ny\nn\n"


def cpu_milliseconds(program, stdin_path):
    with open(stdin_path) as stdin:
        done = subprocess.run(["perf", "stat", "-x,", "-e", "task-clock", "--", program],
                              stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              text=True, check=False)
    for line in done.stderr.splitlines():
        fields = line.split(",")
        if len(fields) > 2 and fields[2] == "task-clock":
            return float(fields[0])
    raise SystemExit(f"perf stat gave no task-clock: {done.stderr}")


def median_of(program, text, runs):
    with tempfile.NamedTemporaryFile("w", suffix=".txt") as stdin:
        stdin.write(text)
        stdin.flush()
        return statistics.median(cpu_milliseconds(program, stdin.name) for _ in range(runs))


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
            medians.append(median_of(args.program, typed(grid), args.runs))
            print(f"{grid}  {medians[-1]:.2f} ms")
    empty = median_of(args.program, "", args.runs)
    print(f"largest median CPU: {max(medians):.2f} ms over {len(medians)} grids; "
          f"a run with no input: {empty:.2f} ms")


if __name__ == "__main__":
    main()
