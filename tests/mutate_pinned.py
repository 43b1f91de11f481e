#!/usr/bin/env python3
"""Holds the rules checker to the pinned hints: every hint pinned for a technique passes it, and
changing any one digit of any one of its lines (a cell, a unit or a number) makes it fail.
Usage: mutate_pinned.py PINNED_FILE"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_hints  # noqa: E402


def passes(grid, solution, lines):
    """Whether the checker takes the hint: its reasoning holds and every step shown is needed."""
    try:
        return check_hints.check_hint(check_hints.grid_of(grid), solution, lines, grid) == 0
    except SystemExit:
        return False


def main():
    blocks = open(sys.argv[1]).read().split("\n\n")
    mutants = survivors = 0
    for block in blocks:
        lines = [x for x in block.splitlines() if x and not x.startswith("#")]
        if not lines:
            continue
        grid, solution = lines[0].split()
        hint = lines[1:]
        if not passes(grid, solution, hint):
            sys.exit(f"FAIL: the pinned hint for {grid} does not pass as it stands")
        for i, line in enumerate(hint):
            for at in range(len("hint: "), len(line)):
                if not line[at].isdigit() or line[at] == "0":
                    continue
                changed = str(int(line[at]) % 9 + 1)
                mutant = hint[:i] + [line[:at] + changed + line[at + 1:]] + hint[i + 1:]
                mutants += 1
                if passes(grid, solution, mutant):
                    survivors += 1
                    print(f"survives: {mutant[i]}\n  in the hint for {grid}")
    print(f"{mutants} mutants of the pinned lines, {survivors} pass the checker")
    if survivors:
        sys.exit(1)


main()
