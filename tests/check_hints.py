#!/usr/bin/env python3
"""Checks the program's stall hints on its own, from the rules of sudoku: runs the built program
on real puzzles in row mode and, for every hint on standard error, checks each step's reasoning
against the candidates of the stalled grid (with the eliminations of the lines before it), that
it clears exactly the cells it names, that the placement follows, and that nothing contradicts
the known solution. Usage: check_hints.py PROGRAM PUZZLE_FILE [PUZZLE_FILE ...]"""
import re
import subprocess
import sys

ROWS = "ABCDEFGHI"
UNITS = ([[(r, c) for c in range(9)] for r in range(9)] +
         [[(r, c) for r in range(9)] for c in range(9)] +
         [[(b // 3 * 3 + k // 3, b % 3 * 3 + k % 3) for k in range(9)] for b in range(9)])


def unit_named(kind, name):
    if kind == "row":
        return UNITS[ROWS.index(name)]
    if kind == "column":
        return UNITS[9 + int(name) - 1]
    return UNITS[18 + int(name) - 1]


def cell_named(text):
    return (ROWS.index(text[0]), int(text[1]) - 1)


def cells_in(text):
    return [cell_named(t) for t in re.findall(r"[A-I][1-9]", text)]


def numbers_in(text):
    return {int(t) for t in re.findall(r"[1-9]", text)}


def sees(a, b):
    return a != b and (a[0] == b[0] or a[1] == b[1] or
                       (a[0] // 3, a[1] // 3) == (b[0] // 3, b[1] // 3))


def candidates_of(grid):
    cands = {}
    for r in range(9):
        for c in range(9):
            if grid[r][c] == 0:
                held = {grid[x][y] for (x, y) in [(r, j) for j in range(9)] +
                        [(j, c) for j in range(9)] +
                        UNITS[18 + r // 3 * 3 + c // 3]}
                cands[(r, c)] = set(range(1, 10)) - held
    return cands


def places(cands, unit, n):
    return [cell for cell in unit if n in cands.get(cell, ())]


class Failure(Exception):
    pass


def require(holds, why):
    if not holds:
        raise Failure(why)


def follow_singles(cands, cell, number, links, end):
    """Checks a contradiction's chain: under the assumption each link is a single, and the end
    is a dead end."""
    world = {k: set(v) for k, v in cands.items()}
    filled = {}

    def fill(at, n):
        filled[at] = n
        world.pop(at, None)
        for other in list(world):
            if sees(other, at):
                world[other].discard(n)

    fill(cell, number)
    for at, n, why in links:
        require(at in world and n in world[at], f"link {at}={n} not open")
        if why == "its only candidate":
            require(world[at] == {n}, f"{at} has more than {n}")
        else:
            kind, name = re.match(r"the only place for \d in (row|column|box) (\w)", why).groups()
            unit = unit_named(kind, name)
            require(places(world, unit, n) == [at], f"{n} has more places in {kind} {name}")
        fill(at, n)
    m = re.match(r"([A-I][1-9]) could hold nothing", end)
    if m:
        dead = cell_named(m.group(1))
        require(dead in world and not world[dead], f"{dead} is not dead")
        return
    kind, name, n = re.match(r"(row|column|box) (\w) would have no place for (\d)", end).groups()
    unit = unit_named(kind, name)
    n = int(n)
    require(not places(world, unit, n) and n not in {filled.get(x) for x in unit} and
            all(n != 0 for x in unit), f"{kind} {name} has a place for {n}")


def check_elimination(cands, text):
    """Checks one elimination line; returns the cells it clears and the numbers."""
    m = re.match(r"(.*), so ([A-I1-9, and]+) cannot hold ([0-9, or]+) \(([^)]+)\)$", text)
    require(m, f"no elimination shape: {text}")
    why, cleared, numbers, technique = m.group(1), cells_in(m.group(2)), numbers_in(
        m.group(3)), m.group(4)
    should = None  # the cells the reasoning clears, and the numbers it clears from them
    if technique in ("pointing", "claiming"):
        kind, name, n, kind2, name2 = re.match(
            r"in (row|column|box) (\w), (\d) can go only in (row|column|box) (\w)$", why).groups()
        n = int(n)
        inside, line = unit_named(kind, name), unit_named(kind2, name2)
        require(set(places(cands, inside, n)) <= set(line), "places leave the line")
        should = [x for x in line if x not in inside and n in cands.get(x, ())], {n}
    elif technique in ("naked pair", "naked triple"):
        cells_text, nums = why.split(" can hold only ")
        cells, nums = cells_in(cells_text), numbers_in(nums)
        require(len(cells) == len(nums) == (2 if technique == "naked pair" else 3), "size")
        require(all(cands[x] <= nums for x in cells), "a cell holds more")
        common = [u for u in UNITS if all(x in u for x in cells)]
        require(common, "no common unit")
        should = sorted({x for u in common for x in u if x not in cells and
                         cands.get(x, set()) & nums}), nums
    elif technique in ("hidden pair", "hidden triple"):
        kind, name, nums, cells_text = re.match(
            r"in (row|column|box) (\w), ([0-9, and]+) can go only in (.*)$", why).groups()
        unit, nums, cells = unit_named(kind, name), numbers_in(nums), cells_in(cells_text)
        require(len(cells) == len(nums), "size")
        require(all(set(places(cands, unit, n)) <= set(cells) for n in nums), "more places")
        should = [x for x in cells if cands[x] - nums], set().union(*(cands[x] - nums
                                                                         for x in cells))
    elif technique in ("X-wing", "swordfish"):
        kind, bases, n, kind2, covers = re.match(
            r"in (rows|columns) ([A-I1-9, and]+), (\d) can go only in (rows|columns) (.*)$",
            why).groups()
        n = int(n)
        base = [unit_named(kind[:-1], b) for b in re.findall(r"[A-I1-9]", bases)]
        cover = [unit_named(kind2[:-1], c) for c in re.findall(r"[A-I1-9]", covers)]
        require(len(base) == len(cover), "size")
        covered = {x for u in cover for x in u}
        in_base = {x for u in base for x in u}
        require(all(set(places(cands, u, n)) <= covered for u in base), "places leave")
        should = sorted(x for x in covered if x not in in_base and n in cands.get(x, ())), {n}
    elif technique in ("XY-wing", "XYZ-wing"):
        parts = re.match(r"(.*): either way (.*) holds (\d)$", why)
        z = int(parts.group(3))
        stated = re.findall(r"([A-I][1-9]) (?:can hold )?only ([0-9, and]+)", parts.group(1))
        cells = [cell_named(c) for c, _ in stated]
        for (c, nums) in stated:
            require(cands[cell_named(c)] == numbers_in(nums), f"{c} holds other numbers")
        pivot, a, b = cells
        require(sees(pivot, a) and sees(pivot, b), "pincers do not see the pivot")
        if technique == "XY-wing":
            x, y = sorted(cands[pivot])
            require(cands[a] | cands[b] == {x, y, z} and z in cands[a] & cands[b] and
                    z not in cands[pivot], "no XY-wing")
            seen_by = [a, b]
        else:
            require(cands[a] | cands[b] == cands[pivot] and cands[a] & cands[b] == {z},
                    "no XYZ-wing")
            seen_by = [pivot, a, b]
        should = sorted(x for x in cands if x not in cells and z in cands[x] and
                        all(sees(x, s) for s in seen_by)), {z}
    elif technique == "contradiction":
        m2 = re.match(r"if ([A-I][1-9]) held (\d)(.*), then ([^,]*)$", why)
        cell, number = cell_named(m2.group(1)), int(m2.group(2))
        links = [(cell_named(c), int(n), w) for c, n, w in
                 re.findall(r", then ([A-I][1-9]) would hold (\d) \(([^)]*)\)", m2.group(3))]
        follow_singles(cands, cell, number, links, m2.group(4))
        should = [cell], {number}
    else:
        raise Failure(f"unknown technique {technique}")
    require(sorted(cleared) == sorted(should[0]), f"clears {cleared}, should {should[0]}")
    require(numbers == set().union(*(cands[x] & should[1] for x in cleared)), "numbers")
    return cleared, numbers


def check_placement(cands, text):
    m = re.match(r"(?:then )?(row|column|box) (\w) has one place for (\d): cell ([A-I][1-9])$",
                 text)
    if m:
        unit, n, cell = unit_named(m.group(1), m.group(2)), int(m.group(3)), cell_named(
            m.group(4))
        require(places(cands, unit, n) == [cell], "not the one place")
        return cell, n
    m = re.match(r"(?:then )?cell ([A-I][1-9]) has one candidate: (\d)$", text)
    require(m, f"no placement shape: {text}")
    cell, n = cell_named(m.group(1)), int(m.group(2))
    require(cands[cell] == {n}, "not the one candidate")
    return cell, n


def stalled_grid(out):
    board = out[out.rindex("This is what was figured out"):].splitlines()[2:11]
    return [[0 if v == "_" else int(v) for v in line[2:-1].split("|")] for line in board]


def main():
    program, files = sys.argv[1], sys.argv[2:]
    checked = 0
    for path in files:
        for line in open(path):
            givens, solution = line.split()[:2]
            rows = "\n".join(" ".join("0" if ch == "." else ch for ch in givens[r * 9:r * 9 + 9])
                             for r in range(9))
            done = subprocess.run([program], input=f"r\n{rows}\ny\ny\nn\n", text=True,
                                  capture_output=True)
            hint = [h[len("hint: "):] for h in done.stderr.splitlines() if h.startswith("hint: ")]
            if not hint:
                continue
            grid = stalled_grid(done.stdout)
            cands = candidates_of(grid)
            try:
                for text in hint[:-1]:
                    cleared, numbers = check_elimination(cands, text)
                    for x in cleared:
                        require(int(solution[x[0] * 9 + x[1]]) not in numbers, "clears the answer")
                        cands[x] -= numbers
                cell, n = check_placement(cands, hint[-1])
                require(int(solution[cell[0] * 9 + cell[1]]) == n, "not the solution's number")
            except (Failure, AttributeError, ValueError, KeyError) as failure:
                sys.exit(f"FAIL: {givens}: {failure}\n" + "\n".join(hint))
            checked += 1
    print(f"{checked} hints checked")


main()
