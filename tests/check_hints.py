#!/usr/bin/env python3
"""Checks the program's stall hints on its own, from the rules of sudoku: runs the built program
on real puzzles in row mode and, for every hint on standard error, checks each step's reasoning
against the candidates of the stalled grid (with the eliminations of the lines before it), that
it clears exactly the cells it names, that the placement follows, and that nothing contradicts
the known solution, and that every step shown is needed (without it, some later step's reasoning
or the placement no longer holds; without any one single of a contradiction, it reaches no dead
end). Usage: check_hints.py PROGRAM PUZZLE_FILE [PUZZLE_FILE ...], or check_hints.py --pinned
FILE to check the hints pinned in the ladder's tests the same way."""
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
            k, kind, name = re.match(r"the only place for (\d) in (row|column|box) (\w)$",
                                     why).groups()
            require(int(k) == n, f"the reason names {k}, not {n}")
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
    require(places(cands, unit, n), f"{kind} {name} held {n} before the assumption")
    require(not places(world, unit, n) and n not in {filled.get(x) for x in unit},
            f"{kind} {name} has a place for {n}")


CELLS = r"[A-I][1-9](?:(?:, | and )[A-I][1-9])*"
NUMBERS = r"[1-9](?:(?:, | or )[1-9])*"
# A step's end: what it clears, once, or twice for an AIC whose ends' cells each lose the
# other end's number.
STEP_END = re.compile(r"^(.*)[,:] so (" + CELLS + r") cannot hold (" + NUMBERS + r")(?: and (" +
                      CELLS + r") cannot hold (" + NUMBERS + r"))? \(([^)]+)\)$")


def linked_to_node(candidate, node):
    """Whether a candidate (cell, number) cannot be true with a chain's node (cells, number),
    one cell or a group: one of the node's cells, or the node's number in a cell seeing them
    all."""
    cell, n = candidate
    cells, number = node
    if len(cells) == 1 and cell in cells:
        return n != number
    return n == number and cell not in cells and all(sees(cell, x) for x in cells)


def unit_of_cells(cells):
    return [u for u in UNITS if all(x in u for x in cells)]


def check_two_strings(cands, technique, why):
    m = re.match(r"in (row|column) (\w), (\d) can go only in ([A-I][1-9]) and ([A-I][1-9]), "
                 r"in (row|column) (\w) only in ([A-I][1-9]) and ([A-I][1-9]), and ([A-I][1-9]) "
                 r"and ([A-I][1-9]) share (row|column|box) (\w): either way ([A-I][1-9]) or "
                 r"([A-I][1-9]) holds (\d)$", why)
    require(m, f"no {technique} shape")
    g = m.groups()
    n = int(g[2])
    first, second = unit_named(g[0], g[1]), unit_named(g[5], g[6])
    one, two = {cell_named(g[3]), cell_named(g[4])}, {cell_named(g[7]), cell_named(g[8])}
    require(set(places(cands, first, n)) == one and set(places(cands, second, n)) == two,
            "the places are not as named")
    near = {cell_named(g[9]), cell_named(g[10])}
    require(len(near & one) == 1 and len(near & two) == 1, "the shared cells are not one each")
    require(all(x in unit_named(g[11], g[12]) for x in near), "they do not share the unit")
    ends = {cell_named(g[13]), cell_named(g[14])}
    require(ends == (one | two) - near and int(g[15]) == n, "wrong ends")
    if technique == "skyscraper":
        require(g[0] == g[5] and g[11] != "box" and g[11] != g[0], "not parallel lines")
    else:
        require(g[0] == "row" and g[5] == "column" and g[11] == "box", "not a row and a column")
    a, b = sorted(ends)
    return sorted(x for x in cands if x not in ends and n in cands[x] and sees(x, a) and
                  sees(x, b)), {n}


# A chain's node as the hint names it: a group, true ("B1 or B3 is 4") or denied ("neither B1
# nor B3 is 4"), or one cell ("G1 is 4", "G1 is not 4").
NODE = (r"(?:neither ((?:[A-I][1-9], )*[A-I][1-9]) nor ([A-I][1-9]) is (\d)"
        r"|((?:[A-I][1-9], )*[A-I][1-9] or [A-I][1-9]) is (\d)"
        r"|([A-I][1-9]) is (not )?(\d))")


def node_of(groups):
    """(cells, number, denied) of a NODE match."""
    if groups[0]:
        return frozenset(cells_in(groups[0] + " " + groups[1])), int(groups[2]), True
    if groups[3]:
        return frozenset(cells_in(groups[3])), int(groups[4]), False
    return frozenset([cell_named(groups[5])]), int(groups[7]), bool(groups[6])


def names_of(cells):
    return ", ".join(f"{ROWS[r]}{c + 1}" for r, c in sorted(cells))


def check_chain(cands, technique, why):
    """An alternating chain: each link must hold on the candidates; returns the two ends, each
    (cells, number)."""
    head, tail = why.split(": either way ")
    m = re.match(r"if " + NODE + r", then (.*)$", head)
    require(m, "no chain start")
    first = node_of(m.groups()[:8])
    require(first[2], "the start is not denied")
    nodes = [first + (None,)]  # (cells, n, denied, why)
    for found in re.findall(NODE + r" \(([^)]*)\)", m.group(9)):
        nodes.append(node_of(found[:8]) + (found[8],))
    require(len(nodes) >= 4 and len(nodes) % 2 == 0, "chain length")
    require((technique == "grouped AIC") == any(len(node[0]) > 1 for node in nodes),
            "a group in a chain that is not a grouped AIC, or none in one that is")
    for cells, n, denied, reason in nodes:
        require(all(n in cands.get(x, ()) for x in cells), f"{names_of(cells)} cannot hold {n}")
        if len(cells) > 1:
            require(technique == "grouped AIC", "a group outside a grouped AIC")
            require(len(cells) <= 3 and len(unit_of_cells(cells)) == 2, "not a box's row or column")
    for i in range(1, len(nodes)):
        cells, n, denied, reason = nodes[i]
        prev = nodes[i - 1]
        require(denied == (i % 2 == 0), "links do not alternate")
        if not denied:  # a strong link from the denied node before it
            if reason == "its only other candidate":
                require(len(cells) == 1 and cells == prev[0] and
                        cands[next(iter(cells))] == {n, prev[1]}, "not a two-candidate cell")
            else:
                word, k, kind, name = re.match(
                    r"the only other (places?) for (\d) in (row|column|box) (\w)$",
                    reason).groups()
                require((word == "place") == (len(cells) == 1), "place or places")
                require(int(k) == n == prev[1], "numbers differ")
                require(not cells & prev[0] and set(places(cands, unit_named(kind, name), n)) ==
                        cells | prev[0], "not the only places")
                require(technique != "XY-chain", "an XY-chain links cells only")
        else:  # a weak link from the true node before it
            if reason.startswith("it sees ") or reason.startswith("they see "):
                require((reason.startswith("it ")) == (len(cells) == 1), "it or they")
                require(set(cells_in(reason)) == prev[0] and n == prev[1] and
                        all(linked_to_node((x, n), prev[:2]) for x in cells), "does not see")
            else:
                require(reason == f"it is {prev[1]}" and len(cells) == 1 and cells == prev[0] and
                        n != prev[1], "not the same cell")
                require(technique != "XY-chain", "an XY-chain links cells only")
    start, end = nodes[0][:2], nodes[-1][:2]
    m = re.match(r"([A-I][1-9]) holds (\d) or ([A-I][1-9]) holds (\d)$", tail)
    if m:
        stated = ((frozenset([cell_named(m.group(1))]), int(m.group(2))),
                  (frozenset([cell_named(m.group(3))]), int(m.group(4))))
        require(stated == (start, end), "the ends are not the chain's")
    else:
        m = re.match(r"((?:[A-I][1-9], )*[A-I][1-9]) or ([A-I][1-9]) holds (\d)$", tail)
        require(m, "no either-way shape")
        named = cells_in(m.group(1) + " " + m.group(2))
        require(start[1] == end[1] == int(m.group(3)) and
                named == sorted(start[0]) + sorted(end[0]), "the ends are not the chain's")
    return start, end


def chain_clears(cands, start, end):
    """What a chain whose ends are `start` and `end` (each (cells, number)) clears, one ruling:
    every candidate linked to both ends."""
    gone = [(x, n) for x in cands for n in cands[x] if
            linked_to_node((x, n), start) and linked_to_node((x, n), end)]
    cells = sorted({x for x, _ in gone})
    return cells, {n for _, n in gone}


def check_elimination(cands, text, exact=True):
    """Checks one elimination step (its lines joined); returns what it clears: a list of the
    cells and the numbers it clears from them, one pair, or two for an AIC whose ends' cells
    each lose the other end's number. With `exact`, the cells it names must be exactly those its
    reasoning clears on these candidates; without, only its reasoning is checked, and it returns
    what the reasoning clears (for candidates other than the hint's, where some step is left
    out)."""
    m = STEP_END.match(text)
    require(m, f"no elimination shape: {text}")
    why, cleared, numbers, technique = m.group(1), cells_in(m.group(2)), numbers_in(
        m.group(3)), m.group(6)
    also = (cells_in(m.group(4)), numbers_in(m.group(5))) if m.group(4) else None
    require(also is None or technique in ("AIC", "grouped AIC", "sue de coq"),
            "a second ruling outside an AIC or a sue de coq")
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
        require(len(set(cells)) == len(cells) == len(nums) == (2 if technique == "naked pair"
                                                                else 3), "size")
        require(all(cands[x] <= nums for x in cells), "a cell holds more")
        common = unit_of_cells(cells)
        require(common, "no common unit")
        should = sorted({x for u in common for x in u if x not in cells and
                         cands.get(x, set()) & nums}), nums
    elif technique in ("hidden pair", "hidden triple"):
        kind, name, nums, cells_text = re.match(
            r"in (row|column|box) (\w), ([0-9, and]+) can go only in (.*)$", why).groups()
        unit, nums, cells = unit_named(kind, name), numbers_in(nums), cells_in(cells_text)
        require(len(cells) == len(nums) == len(set(cells)), "size")
        require(all(x in unit for x in cells), "the cells are not in the unit")
        require(all(places(cands, unit, n) and set(places(cands, unit, n)) <= set(cells)
                    for n in nums), "more places, or none")
        should = [x for x in cells if cands[x] - nums], set().union(*(cands[x] - nums
                                                                         for x in cells))
    elif technique in ("X-wing", "swordfish"):
        kind, bases, n, kind2, covers = re.match(
            r"in (rows|columns) ([A-I1-9, and]+), (\d) can go only in (rows|columns) (.*)$",
            why).groups()
        n = int(n)
        base = [unit_named(kind[:-1], b) for b in re.findall(r"[A-I1-9]", bases)]
        cover = [unit_named(kind2[:-1], c) for c in re.findall(r"[A-I1-9]", covers)]
        require(len(base) == len(cover) and kind != kind2, "size")
        require(len({tuple(u) for u in base}) == len(base) and
                len({tuple(u) for u in cover}) == len(cover), "a line repeats")
        covered = {x for u in cover for x in u}
        in_base = {x for u in base for x in u}
        require(all(set(places(cands, u, n)) <= covered for u in base), "places leave")
        should = sorted(x for x in covered if x not in in_base and n in cands.get(x, ())), {n}
    elif technique in ("finned X-wing", "finned swordfish"):
        m2 = re.match(r"in (rows|columns) ([A-I1-9, and]+), (\d) can go only in (rows|columns) "
                      r"([1-9A-I, and]+), but for (" + CELLS + r") in box (\d): either ("
                      r"[A-I][1-9](?:(?:, | or )[A-I][1-9])*) holds (\d), or \3 makes an? "
                      r"(X-wing|swordfish)$", why)
        require(m2, "no finned fish shape")
        g = m2.groups()
        n = int(g[2])
        require(g[3] != g[0] and technique == "finned " + g[9], "the kinds do not match")
        base = [unit_named(g[0][:-1], b) for b in re.findall(r"[A-I1-9]", g[1])]
        cover = [unit_named(g[3][:-1], c) for c in re.findall(r"[A-I1-9]", g[4])]
        size = 2 if g[9] == "X-wing" else 3
        require(len(base) == len(cover) == size, "size")
        require(len({tuple(u) for u in base}) == size and len({tuple(u) for u in cover}) == size,
                "a line repeats")
        fins, box = cells_in(g[5]), unit_named("box", g[6])
        require(cells_in(g[7]) == fins and int(g[8]) == n, "the fins are named twice alike")
        covered = {x for u in cover for x in u}
        in_base = {x for u in base for x in u}
        require(fins and all(x in box and x in in_base and x not in covered and
                             n in cands.get(x, ()) for x in fins), "not fins in the box")
        for u in base:
            p = set(places(cands, u, n))
            require(p <= covered | set(fins) and p & covered, "a base line's places leave")
        require(all(x in fins for u in base for x in places(cands, u, n) if x not in covered),
                "a place outside the covers is not a fin")
        should = sorted(x for x in covered if x not in in_base and x in box and
                        n in cands.get(x, ())), {n}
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
            require(parts.group(2) == f"{ROWS[a[0]]}{a[1] + 1} or {ROWS[b[0]]}{b[1] + 1}",
                    "wrong pincers")
            seen_by = [a, b]
        else:
            require(cands[a] | cands[b] == cands[pivot] and cands[a] & cands[b] == {z},
                    "no XYZ-wing")
            seen_by = [pivot, a, b]
        should = sorted(x for x in cands if x not in cells and z in cands[x] and
                        all(sees(x, s) for s in seen_by)), {z}
    elif technique in ("skyscraper", "2-string kite"):
        should = check_two_strings(cands, technique, why)
    elif technique == "W-wing":
        m2 = re.match(r"([A-I][1-9]) and ([A-I][1-9]) can hold only (\d) and (\d), and in "
                      r"(row|column|box) (\w), (\d) can go only in ([A-I][1-9]) and ([A-I][1-9]), "
                      r"which see ([A-I][1-9]) and ([A-I][1-9]): either way ([A-I][1-9]) or "
                      r"([A-I][1-9]) holds (\d)$", why)
        require(m2, "no W-wing shape")
        g = m2.groups()
        a, b, p, q = (cell_named(g[i]) for i in (0, 1, 7, 8))
        pair, y, x = {int(g[2]), int(g[3])}, int(g[6]), int(g[13])
        require(cands[a] == cands[b] == pair and {x, y} == pair and x != y, "not the pair")
        require(set(places(cands, unit_named(g[4], g[5]), y)) == {p, q}, "not the two places")
        require((cell_named(g[9]), cell_named(g[10])) == (a, b) and sees(p, a) and sees(q, b),
                "the places do not see the cells")
        require({cell_named(g[11]), cell_named(g[12])} == {a, b}, "wrong ends")
        should = sorted(c for c in cands if c not in (a, b) and x in cands[c] and sees(c, a) and
                        sees(c, b)), {x}
    elif technique == "unique rectangle":
        m2 = re.match(r"([A-I][1-9]), ([A-I][1-9]) and ([A-I][1-9]) can hold only (\d) and (\d), "
                      r"and with ([A-I][1-9]) they make a rectangle in two boxes: if ([A-I][1-9]) "
                      r"held (\d) or (\d), the puzzle would have two solutions$", why)
        require(m2, "no unique rectangle shape")
        g = m2.groups()
        three, fourth, pair = [cell_named(c) for c in g[:3]], cell_named(g[5]), {int(g[3]),
                                                                                int(g[4])}
        require(cell_named(g[6]) == fourth and {int(g[7]), int(g[8])} == pair,
                "the ending names another cell or other numbers")
        require(len(set(three)) == 3 and fourth not in three, "the corners repeat")
        corners = three + [fourth]
        require(all(cands[c] == pair for c in three) and pair < cands[fourth], "not the pair")
        require(len({c[0] for c in corners}) == 2 and len({c[1] for c in corners}) == 2,
                "not a rectangle")
        require(len({(c[0] // 3, c[1] // 3) for c in corners}) == 2, "not two boxes")
        should = [fourth], pair
    elif technique in ("unique rectangle type 2", "unique rectangle type 3",
                       "unique rectangle type 4"):
        m2 = re.match(r"([A-I][1-9]) and ([A-I][1-9]) can hold only (\d) and (\d), and with "
                      r"([A-I][1-9]) and ([A-I][1-9]) they make a rectangle in two boxes: (.*)$",
                      why)
        require(m2, "no unique rectangle shape")
        g = m2.groups()
        floor, roof, pair = [cell_named(g[0]), cell_named(g[1])], [cell_named(g[4]),
                                                                   cell_named(g[5])], {int(g[2]),
                                                                                       int(g[3])}
        corners = floor + roof
        require(len(set(corners)) == 4, "the corners repeat")
        require(len({c[0] for c in corners}) == 2 and len({c[1] for c in corners}) == 2,
                "not a rectangle")
        require(len({(c[0] // 3, c[1] // 3) for c in corners}) == 2, "not two boxes")
        require(floor[0][0] == floor[1][0] or floor[0][1] == floor[1][1], "the floor is no line")
        require(all(cands[c] == pair for c in floor), "the floor holds more")
        require(all(pair < cands[c] for c in roof), "the roof does not hold more")
        if technique.endswith("2"):
            m3 = re.match(r"either ([A-I][1-9]) or ([A-I][1-9]) holds (\d), or the puzzle would "
                          r"have two solutions$", g[6])
            require(m3 and [cell_named(m3.group(1)), cell_named(m3.group(2))] == roof,
                    "no type 2 shape")
            z = int(m3.group(3))
            require(all(cands[c] == pair | {z} for c in roof), "the roof holds other numbers")
            should = sorted(x for x in cands if x not in roof and z in cands[x] and
                            all(sees(x, c) for c in roof)), {z}
        elif technique.endswith("3"):
            m3 = re.match(r"either ([A-I][1-9]) or ([A-I][1-9]) holds ([0-9, or]+), or the puzzle "
                          r"would have two solutions; in (row|column|box) (\w), (" + CELLS +
                          r") can hold only ([0-9, or]+), so ([0-9, and]+) go in (them|[A-I][1-9]) "
                          r"and in ([A-I][1-9]) or ([A-I][1-9])$", g[6])
            require(m3 and [cell_named(m3.group(1)), cell_named(m3.group(2))] == roof and
                    [cell_named(m3.group(10)), cell_named(m3.group(11))] == roof,
                    "no type 3 shape")
            more = numbers_in(m3.group(3))
            require(more == (cands[roof[0]] | cands[roof[1]]) - pair, "not the roof's more")
            unit = unit_named(m3.group(4), m3.group(5))
            cells = cells_in(m3.group(6))
            subset = numbers_in(m3.group(7))
            require(numbers_in(m3.group(8)) == subset, "the subset is named twice alike")
            require(m3.group(9) == ("them" if len(cells) > 1 else m3.group(6)), "wrong cells")
            require(all(c in unit for c in roof), "the roof is not in the unit")
            require(len(set(cells)) == len(cells) and
                    all(c in unit and c not in roof and len(cands.get(c, ())) >= 2
                        for c in cells), "the subset's cells are not in the unit")
            require(set().union(*(cands[c] for c in cells)) | more == subset and
                    len(subset) == len(cells) + 1, "no subset")
            should = sorted(x for x in unit if x not in roof and x not in cells and
                            cands.get(x, set()) & subset), subset
        else:
            m3 = re.match(r"in (row|column|box) (\w), (\d) can go only in ([A-I][1-9]) and "
                          r"([A-I][1-9]): were (\d) in either, the puzzle would have two "
                          r"solutions$", g[6])
            require(m3 and [cell_named(m3.group(4)), cell_named(m3.group(5))] == roof,
                    "no type 4 shape")
            n, other = int(m3.group(3)), int(m3.group(6))
            require({n, other} == pair, "not the floor's numbers")
            require(set(places(cands, unit_named(m3.group(1), m3.group(2)), n)) == set(roof),
                    "not the only places")
            should = roof, {other}
    elif technique == "hidden rectangle":
        m2 = re.match(r"([A-I][1-9]) can hold only (\d) and (\d), and with ([A-I][1-9]), "
                      r"([A-I][1-9]) and ([A-I][1-9]) it makes a rectangle in two boxes: in row "
                      r"(\w) and column (\d), (\d) can go only in the corners: were (\d) in "
                      r"([A-I][1-9]), the puzzle would have two solutions$", why)
        require(m2, "no hidden rectangle shape")
        g = m2.groups()
        a, others = cell_named(g[0]), [cell_named(c) for c in g[3:6]]
        pair, x, y, across = {int(g[1]), int(g[2])}, int(g[8]), int(g[9]), cell_named(g[10])
        corners = [a] + others
        require(len(set(corners)) == 4 and across == others[2], "the corners repeat")
        require(len({c[0] for c in corners}) == 2 and len({c[1] for c in corners}) == 2,
                "not a rectangle")
        require(len({(c[0] // 3, c[1] // 3) for c in corners}) == 2, "not two boxes")
        require(across[0] != a[0] and across[1] != a[1], "not across")
        require(cands[a] == pair and all(pair <= cands[c] for c in others) and
                any(pair < cands[c] for c in others), "not the pair, or only the pair")
        require({x, y} == pair and g[6] == ROWS[across[0]] and int(g[7]) == across[1] + 1,
                "not the corner's row and column")
        rect = set(corners)
        require(set(places(cands, unit_named("row", g[6]), x)) <= rect and
                set(places(cands, unit_named("column", g[7]), x)) <= rect, "more places")
        should = [across], {y}
    elif technique == "BUG+1":
        m2 = re.match(r"every empty cell but ([A-I][1-9]) has two candidates, and \1 has "
                      r"([0-9, and]+), with (\d) three times in (row|column|box) (\w): were \1 "
                      r"not (\d), the puzzle would have two solutions or none$", why)
        require(m2, "no BUG+1 shape")
        cell, z = cell_named(m2.group(1)), int(m2.group(3))
        require(cands[cell] == numbers_in(m2.group(2)) and len(cands[cell]) == 3, "not three")
        require(int(m2.group(6)) == z, "the ending names another number")
        unit = unit_named(m2.group(4), m2.group(5))
        require(cell in unit and len(places(cands, unit, z)) == 3, f"{z} is not three times there")
        require(all(len(v) == 2 for x, v in cands.items() if x != cell), "a cell has more")
        grave = {k: (v - {z} if k == cell else v) for k, v in cands.items()}
        require(all(len(places(grave, u, n)) in (0, 2) for u in UNITS for n in range(1, 10)),
                "without the extra number it is no grave")
        should = [cell], cands[cell] - {z}
    elif technique in ("XY-chain", "AIC", "grouped AIC"):
        start, end = check_chain(cands, technique, why)
        rulings = [(cleared, numbers)] + ([also] if also else [])
        for cells, nums in rulings:
            for x in cells:
                for n in nums & cands[x]:
                    require(linked_to_node((x, n), start) and linked_to_node((x, n), end),
                            f"{x} {n} is not linked to both ends")
        one = len(start[0]) == 1 and len(end[0]) == 1
        a, b = next(iter(start[0])), next(iter(end[0]))
        if one and start[1] != end[1] and a != b and sees(a, b):
            # Each end's cell sees the other's, so it cannot hold the other end's number: both
            # go, each named once, as far as the cells still hold them.
            both = [([cell], {n}) for cell, n in ((a, end[1]), (b, start[1]))
                    if n in cands[cell]]
            if not exact:
                return both
            require(rulings == both, f"clears {rulings}, should {both}")
            return rulings
        require(also is None, "a second ruling for ends that do not see each other")
        if not exact:
            return [chain_clears(cands, start, end)]
        should = chain_clears(cands, start, end)
    elif technique == "ALS-XZ":
        m2 = re.match(r"(" + CELLS + r") can hold only ([0-9, and]+), and (" + CELLS + r") only "
                      r"([0-9, and]+); (\d) can be in only one of the two sets, as their cells with "
                      r"\5 see each other: either way one of the two sets holds (\d)$", why)
        require(m2, "no ALS-XZ shape")
        sets = [(cells_in(m2.group(1)), numbers_in(m2.group(2))),
                (cells_in(m2.group(3)), numbers_in(m2.group(4)))]
        x, z = int(m2.group(5)), int(m2.group(6))
        for cells, nums in sets:
            require(unit_of_cells(cells) and len(set(cells)) == len(cells),
                    "a set's cells share no unit, or repeat")
            require(set().union(*(cands[c] for c in cells)) == nums and
                    len(nums) == len(cells) + 1, "not almost locked")
            require({x, z} <= nums and x != z, "the numbers are not in both")
        require(not set(sets[0][0]) & set(sets[1][0]), "the sets overlap")
        holding = [[c for c in cells if n in cands[c]] for cells, _ in sets for n in (x,)]
        require(all(sees(a, b) for a in holding[0] for b in holding[1]), f"{x} is not restricted")
        z_cells = [c for cells, _ in sets for c in cells if z in cands[c]]
        should = sorted(c for c in cands if c not in z_cells and z in cands[c] and
                        all(sees(c, y) for y in z_cells)), {z}
    elif technique == "ALS-XY-wing":
        m2 = re.match(r"(" + CELLS + r") can hold only ([0-9, and]+), (" + CELLS + r") only "
                      r"([0-9, and]+), and (" + CELLS + r") only ([0-9, and]+); the first set and "
                      r"the second cannot both hold (\d), nor the first and the third (\d), as "
                      r"their cells with it see each other: either way the second set or the "
                      r"third holds (\d)$", why)
        require(m2, "no ALS-XY-wing shape")
        g = m2.groups()
        sets = [(cells_in(g[2 * i]), numbers_in(g[2 * i + 1])) for i in range(3)]
        x, y, z = int(g[6]), int(g[7]), int(g[8])
        for cells, nums in sets:
            require(unit_of_cells(cells), "a set's cells share no unit")
            require(set().union(*(cands[c] for c in cells)) == nums and
                    len(nums) == len(cells) + 1, "not almost locked")
        all_cells = [c for cells, _ in sets for c in cells]
        require(len(set(all_cells)) == len(all_cells), "the sets overlap")
        (pivot, pn), (one, on), (other, tn) = sets

        def restricted(a, b, n):
            return all(sees(p, q) for p in a if n in cands[p] for q in b if n in cands[q])

        require(x != y and x in pn & on and y in pn & tn, "the links are not shared numbers")
        require(restricted(pivot, one, x) and restricted(pivot, other, y), "a link is not restricted")
        require(z in on & tn and z not in (x, y), "z is not the wings' other number")
        z_cells = [c for c in one + other if z in cands[c]]
        should = sorted(c for c in cands if c not in all_cells and z in cands[c] and
                        all(sees(c, q) for q in z_cells)), {z}
    elif technique == "sue de coq":
        m2 = re.match(r"(" + CELLS + r") can hold only ([0-9, and]+); in (row|column) (\w), (" +
                      CELLS + r") only ([0-9, and]+); in box (\d), (" + CELLS + r") only "
                      r"([0-9, and]+): these cells hold ([0-9, and]+) once each$", why)
        require(m2, "no sue de coq shape")
        g = m2.groups()
        core, line_part, box_part = cells_in(g[0]), cells_in(g[4]), cells_in(g[7])
        line, box = unit_named(g[2], g[3]), unit_named("box", g[6])
        stated = [numbers_in(g[1]), numbers_in(g[5]), numbers_in(g[8])]
        parts = [core, line_part, box_part]
        require(len(set(core + line_part + box_part)) == len(core + line_part + box_part),
                "a cell repeats")
        for cells, nums in zip(parts, stated):
            require(set().union(*(cands[c] for c in cells)) == nums, "a part holds other numbers")
        require(all(c in line and c in box for c in core) and 2 <= len(core) <= 3, "not a core")
        require(all(c in line and c not in box for c in line_part), "not the line's part")
        require(all(c in box and c not in line for c in box_part), "not the box's part")
        require(not stated[1] & stated[2], "the parts share a number")
        every = stated[0] | stated[1] | stated[2]
        require(numbers_in(g[9]) == every and len(every) == len(core + line_part + box_part),
                "not as many numbers as cells")
        only_core = every - stated[1] - stated[2]
        placed = set(core + line_part + box_part)
        rulings = [(sorted(x for x in line if x not in placed and cands.get(x, set()) &
                           (stated[1] | only_core)), stated[1] | only_core),
                   (sorted(x for x in box if x not in placed and cands.get(x, set()) &
                           (stated[2] | only_core)), stated[2] | only_core)]
        named = [(cleared, numbers)] + ([also] if also else [])
        should_rulings = [(cells, set().union(*(cands[x] & nums for x in cells)))
                          for cells, nums in rulings if cells]
        if not exact:
            return should_rulings
        require([(sorted(c), n) for c, n in named] == should_rulings,
                f"clears {named}, should {should_rulings}")
        return named
    elif technique == "contradiction":
        m2 = re.match(r"suppose ([A-I][1-9]) held (\d):(.*)$", why)
        cell, number = cell_named(m2.group(1)), int(m2.group(2))
        links = [(cell_named(c), int(n), w) for c, n, w in
                 re.findall(r"then ([A-I][1-9]) would hold (\d) \(([^)]*)\)", m2.group(3))]
        end = re.search(r"then ([^,]*)$", m2.group(3)).group(1)
        follow_singles(cands, cell, number, links, end)
        should = [cell], {number}
    else:
        raise Failure(f"unknown technique {technique}")
    if not exact:
        return [(should[0], set().union(*(cands[x] & should[1] for x in should[0])))]
    require(sorted(cleared) == sorted(should[0]), f"clears {cleared}, should {should[0]}")
    require(numbers == set().union(*(cands[x] & should[1] for x in cleared)), "numbers")
    return [(cleared, numbers)]


def steps_of(hint):
    """The hint's lines grouped into steps, each step's lines joined into one text."""
    steps, lines = [], []
    for text in hint:
        lines.append(text.strip())
        if STEP_END.match(" ".join(lines)) or text is hint[-1]:
            steps.append(" ".join(lines))
            lines = []
    return steps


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


def check_hint(grid, solution, lines, label):
    """Checks a hint's lines on the grid it was given for; exits with the failure, named by the
    label (the puzzle or grid it comes from). Then checks that every step shown is needed:
    prints each step (or contradiction's single) the placement does without, and returns how
    many."""
    too_wide = [h for h in lines if len(h) > 110]
    if too_wide:
        sys.exit(f"FAIL: {label}: a line over 110 characters\n" + "\n".join(too_wide))
    hint = steps_of([h[len("hint: "):] for h in lines])
    cands = candidates_of(grid)
    before = []  # the candidates each step is taken on
    try:
        for text in hint[:-1]:
            before.append({k: set(v) for k, v in cands.items()})
            for cleared, numbers in check_elimination(cands, text):
                for x in cleared:
                    require(int(solution[x[0] * 9 + x[1]]) not in numbers, "clears the answer")
                    cands[x] -= numbers
        cell, n = check_placement(cands, hint[-1])
        require(int(solution[cell[0] * 9 + cell[1]]) == n, "not the solution's number")
    except (Failure, AttributeError, ValueError, KeyError) as failure:
        sys.exit(f"FAIL: {label}: {failure}\n" + "\n".join(lines))
    unneeded = [hint[i] for i in range(len(hint) - 1) if reaches_without(grid, hint, i)]
    unneeded += [f"{hint[i]} [without its single {k + 1}]" for i in range(len(hint) - 1)
                 for k in singles_done_without(before[i], hint[i])]
    for step in unneeded:
        print(f"FAIL: {label}: a step shown is not needed: {step}")
    return len(unneeded)


def reaches_without(grid, hint, left_out):
    """Whether the placement still follows when the step `left_out` is not taken: each other
    step's reasoning still holds on the candidates of someone who skipped it (clearing what it
    clears there), and the placement's too."""
    cands = candidates_of(grid)
    try:
        for i, text in enumerate(hint[:-1]):
            if i == left_out:
                continue
            for cleared, numbers in check_elimination(cands, text, exact=False):
                for x in cleared:
                    cands[x] -= numbers
        check_placement(cands, hint[-1])
    except (Failure, AttributeError, ValueError, KeyError):
        return False
    return True


def singles_done_without(cands, text):
    """For a contradiction, the singles (by their place in it, from 0) that it reaches its dead
    end without, each left out alone."""
    m = re.match(r"suppose ([A-I][1-9]) held (\d):(.*), so", text)
    if not m or not text.endswith("(contradiction)"):
        return []
    cell, number = cell_named(m.group(1)), int(m.group(2))
    links = [(cell_named(c), int(n), w) for c, n, w in
             re.findall(r"then ([A-I][1-9]) would hold (\d) \(([^)]*)\)", m.group(3))]
    end = re.search(r"then ([^,]*)$", m.group(3)).group(1)
    done_without = []
    for k in range(len(links)):
        try:
            follow_singles(cands, cell, number, links[:k] + links[k + 1:], end)
        except (Failure, AttributeError, ValueError, KeyError):
            continue
        done_without.append(k)
    return done_without


def grid_of(text):
    return [[0 if ch == "." else int(ch) for ch in text[r * 9:r * 9 + 9]] for r in range(9)]


def check_pinned(path):
    """The pinned hints of the ladder's tests: blocks of a grid and its solution, then the
    hint's lines, then a blank line; '#' lines are comments."""
    checked = unneeded = 0
    blocks = open(path).read().split("\n\n")
    for block in blocks:
        lines = [x for x in block.splitlines() if x and not x.startswith("#")]
        if not lines:
            continue
        grid, solution = lines[0].split()
        unneeded += check_hint(grid_of(grid), solution, lines[1:], grid)
        checked += 1
    print(f"{checked} pinned hints checked")
    return unneeded


def main():
    if sys.argv[1] == "--pinned":
        unneeded = check_pinned(sys.argv[2])
    else:
        unneeded = check_program(sys.argv[1], sys.argv[2:])
    if unneeded:
        sys.exit(f"FAIL: {unneeded} steps or singles shown are not needed")


def check_program(program, files):
    checked = unneeded = 0
    for path in files:
        for line in open(path):
            givens, solution = line.split()[:2]
            rows = "\n".join(" ".join("0" if ch == "." else ch for ch in givens[r * 9:r * 9 + 9])
                             for r in range(9))
            done = subprocess.run([program], input=f"r\n{rows}\ny\ny\nn\n", text=True,
                                  capture_output=True)
            lines = [h for h in done.stderr.splitlines() if h.startswith("hint: ")]
            if lines:
                unneeded += check_hint(stalled_grid(done.stdout), solution, lines, givens)
                checked += 1
    print(f"{checked} hints checked")
    return unneeded


if __name__ == "__main__":
    main()
