/*
 * Lists what breaks the rules in a grid: first the values out of range, in reading order, then the
 * numbers repeated in each unit. Both passes rest on numberBit giving 0 for a value outside 1 to
 * 9.
 */
#include "board/rules_check.hpp"

#include "board/number_sets.hpp"
#include "board/units.hpp"

namespace sudoku {

namespace {

void add(RuleProblems& problems, RuleBreak kind, int where, int value) {
    problems.list[problems.count++] = {kind, where, value};
}

RuleBreak repeatIn(UnitKind kind) {
    switch (kind) {
    case UnitKind::row:
        return RuleBreak::repeatedInRow;
    case UnitKind::column:
        return RuleBreak::repeatedInColumn;
    case UnitKind::box:
        break;
    }
    return RuleBreak::repeatedInBox;
}

} // namespace

RuleProblems checkRules(const Grid& grid) {
    RuleProblems problems;
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            const int value = grid[r][c];
            // A 12 in row 2, column 3 has no bit and is listed at cell 21.
            if (value != 0 && numberBit(value) == 0) {
                add(problems, RuleBreak::valueOutOfRange, r * boardSize + c, value);
            }
        }
    }
    // One walk over the cells notes every unit's values; the repeats are then listed in the
    // order of the units.
    Tally<int> values[unitCount];
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            // Empty and out-of-range cells add no bit, so they never count as repeats.
            const int bit = numberBit(grid[r][c]);
            for (const int unit : unitsOf({r, c})) {
                values[unit].add(bit);
            }
        }
    }
    for (const Unit& unit : units) {
        // The position in units has to be the number unitsOf gives for the same unit, as it picks
        // the tally.
        const auto u = static_cast<std::size_t>(&unit - units.data());
        // Each turn clears the lowest bit, so numbers come in rising order, and one held three
        // times is listed once.
        for (int repeated = values[u].twice; repeated != 0; repeated &= repeated - 1) {
            add(problems, repeatIn(unit.kind), unit.index, lowestMember(repeated));
        }
    }
    return problems;
}

} // namespace sudoku
