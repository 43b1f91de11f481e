// Naked and hidden subsets, units in table order (rows, columns, boxes), subsets in increasing
// order of their members.
// Naked: `size` cells of a unit can hold only `size` numbers between them; those numbers leave
// every other cell of the units the cells share.
// Hidden: `size` numbers of a unit can go only in `size` of its cells; those cells can hold
// nothing else.

#include "advice/rungs.hpp"

#include <bit>

namespace sudoku::ladder {

namespace {

Technique nakedOf(int size) {
    return size == 2 ? Technique::nakedPair : Technique::nakedTriple;
}

Technique hiddenOf(int size) {
    return size == 2 ? Technique::hiddenPair : Technique::hiddenTriple;
}

// The cells at `positions` of unit `u`, if they can hold only as many numbers as there are of
// them.
bool tryNakedSubset(const Pencil& pencil, LadderStep& step, int u, int positions, int size) {
    int numbers = 0;
    for (int p = positions; p != 0; p &= p - 1) {
        numbers |= pencil.candidates[cellOf(u, lowestMember(p))];
    }
    if (countOf(numbers) != size) {
        return false;
    }
    startStep(step, nakedOf(size));
    CellSet subset;
    for (int p = positions; p != 0; p &= p - 1) {
        subset.add(cellOf(u, lowestMember(p)));
    }
    CellSet rest; // the other cells of every unit the subset's cells share
    for (const int shared : tables.unitsOfCell[cellOf(u, lowestMember(positions))]) {
        if ((positions & ~positionsWithin(u, shared)) != 0) {
            continue;
        }
        rest = rest | unitSets[static_cast<std::size_t>(shared)].without(subset);
    }
    if (!ruleOut(pencil, step, rest, numbers)) {
        return false;
    }
    Subset& naked = step.pattern.emplace<Subset>(Subset{u, numbers, size, {}});
    // Each cell holding none but the subset's numbers is all it rests on: a cell of a triple
    // may still hold all three.
    int count = 0;
    for (int p = positions; p != 0; p &= p - 1) {
        const int cell = cellOf(u, lowestMember(p));
        naked.cells[count++] = cell;
        restOn(step, cell, allNumbers & ~numbers);
    }
    return true;
}

bool findNakedSubset(const Pencil& pencil, LadderStep& step, int size, int units) {
    for (int us = units; us != 0; us &= us - 1) {
        const int u = std::countr_zero(static_cast<unsigned>(us));
        int pool = 0; // positions of cells with two to `size` candidates
        for (int k = 0; k < boardSize; ++k) {
            const int count = countOf(pencil.candidates[cellOf(u, k)]);
            pool |= static_cast<int>(count >= 2 && count <= size) << k;
        }
        if (forEachSubset(pool, size, [&](int positions) {
                return tryNakedSubset(pencil, step, u, positions, size);
            })) {
            return true;
        }
    }
    return false;
}

bool findHiddenSubset(const Pencil& pencil, LadderStep& step, int size, int units) {
    for (int us = units; us != 0; us &= us - 1) {
        const int u = std::countr_zero(static_cast<unsigned>(us));
        int pool = 0; // numbers with two to `size` places in the unit
        for (int number = 1; number <= boardSize; ++number) {
            const int count = countOf(placesIn(pencil, u, number));
            pool |= static_cast<int>(count >= 2 && count <= size) << number;
        }
        const bool found = forEachSubset(pool, size, [&](int numbers) {
            int positions = 0;
            for (int n = numbers; n != 0; n &= n - 1) {
                positions |= placesIn(pencil, u, lowestMember(n));
            }
            if (countOf(positions) != size) {
                return false;
            }
            startStep(step, hiddenOf(size));
            CellSet subset;
            for (int p = positions; p != 0; p &= p - 1) {
                subset.add(cellOf(u, lowestMember(p)));
            }
            if (!ruleOut(pencil, step, subset, allNumbers & ~numbers)) {
                return false;
            }
            Subset& hidden = step.pattern.emplace<Subset>(Subset{u, numbers, size, {}});
            int count = 0;
            for (int p = positions; p != 0; p &= p - 1) {
                hidden.cells[count++] = cellOf(u, lowestMember(p));
            }
            restOnUnit(step, u, positions, numbers);
            return true;
        });
        if (found) {
            return true;
        }
    }
    return false;
}

} // namespace

bool findNakedPair(const Pencil& pencil, LadderStep& step, const Search& search) {
    return findNakedSubset(pencil, step, 2, search.units);
}

bool findNakedTriple(const Pencil& pencil, LadderStep& step, const Search& search) {
    return findNakedSubset(pencil, step, 3, search.units);
}

bool findHiddenPair(const Pencil& pencil, LadderStep& step, const Search& search) {
    return findHiddenSubset(pencil, step, 2, search.units);
}

bool findHiddenTriple(const Pencil& pencil, LadderStep& step, const Search& search) {
    return findHiddenSubset(pencil, step, 3, search.units);
}

// "B1 and B5 can hold only 3 and 8, so ... (naked pair)".
void sayNakedSubset(const LadderStep& step, const StepWords& words) {
    const auto& naked = std::get<Subset>(step.pattern);
    HintLine reason;
    printCells(reason, naked.cells, naked.size);
    reason << " can hold only ";
    printNumbers(reason, naked.numbers, " and ");
    sayReasoned(words, reason, step);
}

// "in row B, 3 and 8 can go only in B1 and B5, so ... (hidden pair)".
void sayHiddenSubset(const LadderStep& step, const StepWords& words) {
    const auto& hidden = std::get<Subset>(step.pattern);
    HintLine reason;
    reason << "in ";
    printUnit(reason, hidden.unit);
    reason << ", ";
    printNumbers(reason, hidden.numbers, " and ");
    reason << " can go only in ";
    printCells(reason, hidden.cells, hidden.size);
    sayReasoned(words, reason, step);
}

} // namespace sudoku::ladder
