#include "solver/technique_one.hpp"

#include "board/number_sets.hpp"

namespace sudoku {

bool applyTechniqueOne(TextWriter& trace, WorkingGrid& work, int box) {
    trace << "\ttechnique 1\n";
    // Fixed for the pass: cells filled during it do not shrink the needed numbers.
    const int needed = work.surveyBox(trace, box);

    // Only the last cell's outcome survives the loop: the pass reports on the bottom-right
    // cell alone (a fixed rule, see docs/design.md).
    bool filled = false;
    for (int p = 0; p < boardSize; ++p) {
        const Cell cell = cellOfBox(box, p);
        const int candidates = work.candidatesOf(needed, cell);
        filled = isSingle(candidates);
        if (filled) {
            const int number = lowestMember(candidates);
            work.fillCell(cell, number);
            // 0-based row and column, unlike all else the user sees (a fixed rule, see
            // docs/design.md).
            trace << "we found one... numbers[" << cell.row << "][" << cell.column
                  << "] = " << number << "\n";
        }
    }
    return filled;
}

} // namespace sudoku
