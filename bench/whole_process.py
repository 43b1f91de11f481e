#!/usr/bin/env python3
"""Whole-process benchmark: a stream of real puzzles typed in row mode (each answered y, y, y;
the last n) piped into the program, its output drained by `wc -c`.

Prints medians (with min-max) over several runs of: puzzles per second, output bytes per
puzzle, write system calls, peak resident memory, and the ratio of the program's time to the
time `cat` takes to push the same output bytes through the same reader, measured alternately in
the same run. The program's standard error (the hints on puzzles the techniques leave
unfinished) goes to /dev/null. With --check it exits non-zero when a target is missed."""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

parser = argparse.ArgumentParser()
parser.add_argument("program")
parser.add_argument("fixture")
parser.add_argument("--puzzles", type=int, default=10000)
parser.add_argument("--runs", type=int, default=5)
parser.add_argument("--check", action="store_true", help="fail when a target is missed")
args = parser.parse_args()


def dialogue(puzzles, count):
    """The typed input for `count` puzzles, cycling through the fixture."""
    parts = []
    for i in range(count):
        givens = puzzles[i % len(puzzles)]
        rows = "\n".join(" ".join("0" if ch == "." else ch for ch in givens[r * 9:r * 9 + 9])
                         for r in range(9))
        parts.append("r\n" + rows + "\ny\ny\n" + ("y\n" if i + 1 < count else "n\n"))
    return "".join(parts)


def piped_run(command, stdin_path):
    """Runs `command < stdin_path | wc -c`; returns seconds and bytes counted."""
    with open(stdin_path, "rb") as stdin:
        start = time.perf_counter()
        producer = subprocess.Popen(command, stdin=stdin, stdout=subprocess.PIPE,
                                    stderr=subprocess.DEVNULL)
        reader = subprocess.Popen(["wc", "-c"], stdin=producer.stdout, stdout=subprocess.PIPE)
        producer.stdout.close()
        counted = reader.communicate()[0]
        status = producer.wait()
        elapsed = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{command[0]} exited with {status}")
    return elapsed, int(counted.split()[0])


def peak_memory(program, stdin_path, work):
    """Peak resident memory (KiB) of one run into a pipe, as GNU time reports it. (A child
    forked from this script would count the script's own memory from before its exec.)"""
    report = os.path.join(work, "rss")
    piped_run(["/usr/bin/time", "-f", "%M", "-o", report, program], stdin_path)
    with open(report) as lines:
        return int(lines.read().split()[-1])


def count_writes(program, stdin_path, work):
    """Write system calls of one run into a pipe, counted with strace."""
    trace = os.path.join(work, "trace")
    with open(stdin_path, "rb") as stdin:
        producer = subprocess.Popen(["strace", "-f", "-e", "trace=write,writev,pwrite64,pwritev",
                                     "-o", trace, program],
                                    stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        subprocess.run(["wc", "-c"], stdin=producer.stdout, stdout=subprocess.DEVNULL, check=True)
        producer.stdout.close()
        producer.wait()
    with open(trace) as lines:
        return sum(1 for line in lines if "write" in line and "(1," in line)


def spread(values, digits=0):
    fmt = f"{{:.{digits}f}}"
    return (f"{fmt.format(statistics.median(values))} "
            f"({fmt.format(min(values))}-{fmt.format(max(values))})")


with open(args.fixture) as fixture:
    puzzles = [line.split()[0] for line in fixture if line.strip()]

work = tempfile.mkdtemp()
try:
    stream = os.path.join(work, "stream")
    small = os.path.join(work, "small")
    with open(stream, "w") as out:
        out.write(dialogue(puzzles, args.puzzles))
    with open(small, "w") as out:
        out.write(dialogue(puzzles, 100))
    captured = os.path.join(work, "captured")
    with open(stream, "rb") as stdin, open(captured, "wb") as out:
        subprocess.run([args.program], stdin=stdin, stdout=out, stderr=subprocess.DEVNULL,
                       check=True)

    program_times, cat_times, sizes, peaks, small_peaks, writes = [], [], [], [], [], []
    for _ in range(args.runs):
        seconds, size = piped_run([args.program], stream)
        program_times.append(seconds)
        sizes.append(size)
        cat_times.append(piped_run(["cat"], captured)[0])
        peaks.append(peak_memory(args.program, stream, work))
        small_peaks.append(peak_memory(args.program, small, work))
        if shutil.which("strace"):
            writes.append(count_writes(args.program, stream, work))
finally:
    shutil.rmtree(work)

ratios = [p / c for p, c in zip(program_times, cat_times)]
rates = [args.puzzles / t for t in program_times]
size = statistics.median(sizes)
write_bound = size / 32768 + 8
print(f"puzzles: {args.puzzles}, runs: {args.runs}; median (min-max)")
print(f"puzzles per second:        {spread(rates)}")
print(f"output bytes per puzzle:   {spread([s / args.puzzles for s in sizes])}")
print(f"program seconds:           {spread(program_times, 3)}")
print(f"cat seconds, same bytes:   {spread(cat_times, 3)}")
print(f"time ratio to cat:         {spread(ratios, 2)}   target <= 1.5")
if writes:
    print(f"write system calls:        {spread(writes)}   target <= {write_bound:.0f}")
else:
    print("write system calls:        not counted (strace is not installed)")
print(f"peak RSS KiB, {args.puzzles} puzzles: {spread(peaks)}")
print(f"peak RSS KiB, 100 puzzles:  {spread(small_peaks)}   target: within 5%")

missed = []
if statistics.median(ratios) > 1.5:
    missed.append("time ratio")
if writes and statistics.median(writes) > write_bound:
    missed.append("write calls")
if abs(statistics.median(peaks) - statistics.median(small_peaks)) > 0.05 * statistics.median(small_peaks):
    missed.append("peak memory")
print("targets: " + ("all met" if not missed else "missed: " + ", ".join(missed)))
if args.check and missed:
    sys.exit(1)
