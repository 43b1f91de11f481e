#include "solver/technique_one.hpp"

#include "board/number_sets.hpp"

namespace sudoku {

bool applyTechniqueOne(TextWriter& trace, WorkingGrid& work, int box) {
    trace << "\ttechnique 1\n";
    // Fixed for the pass: cells filled during it do not shrink the needed numbers.
    const int needed = work.surveyBox(trace, box);

    // Only the last cell's outcome survives the loop: the pass reports on the bottom-right
    // cell alone (a fixed rule, see docs/design.md).
    int candidates[boardSize];
    work.candidatesOfBox(needed, box, candidates);
    bool filled = false;
    for (int p = 0; p < boardSize; ++p) {
        filled = isSingle(candidates[p]);
        if (filled) {
            const Cell cell = cellOfBox(box, p);
            const int number = lowestMember(candidates[p]);
            work.fillCell(cell, number);
            // 0-based row and column, unlike all else the user sees (a fixed rule, see
            // docs/design.md).
            trace << "we found one... numbers[" << cell.row << "][" << cell.column
                  << "] = " << number << "\n";
            // The later cells of its row and column lose the number, as their row or column
            // now holds it; the needed numbers stay as they were for the pass.
            for (int q = p + 1; q < boardSize; ++q) {
                if (q / boxSize == p / boxSize || q % boxSize == p % boxSize) {
                    candidates[q] &= ~numberBit(number);
                }
            }
        }
    }
    return filled;
}

} // namespace sudoku
