#include "solver/technique_one.hpp"

#include "board/number_sets.hpp"

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace sudoku {

namespace {

// Writes the line of a filled cell: its row and column (each 0 to 8) and its number (1 to 9)
// patched into the line's fixed text, which is written as one copy.
void putFoundLine(TextWriter& trace, Cell cell, int number) {
    constexpr std::string_view line = "we found one... numbers[r][c] = n\n";
    constexpr std::size_t rowAt = line.find("[r]") + 1;
    constexpr std::size_t columnAt = line.find("[c]") + 1;
    constexpr std::size_t numberAt = line.find("= n") + 2;
    char* const at = trace.reserve<static_cast<int>(line.size())>();
    std::memcpy(at, line.data(), line.size());
    at[rowAt] = static_cast<char>('0' + cell.row);
    at[columnAt] = static_cast<char>('0' + cell.column);
    at[numberAt] = static_cast<char>('0' + number);
    trace.commit(at + line.size());
}

// The box positions after each position that share its row or its column, as bits.
constexpr auto laterLineMates = [] {
    std::array<int, boardSize> mates{};
    for (int p = 0; p < boardSize; ++p) {
        for (int q = p + 1; q < boardSize; ++q) {
            if (q / boxSize == p / boxSize || q % boxSize == p % boxSize) {
                mates[static_cast<std::size_t>(p)] |= 1 << q;
            }
        }
    }
    return mates;
}();

// Whether each number set holds exactly one number: one read a cell instead of two tests, 2.4 k
// instructions a puzzle fewer. Candidates lie within bits 1 to 9, so within the table.
constexpr auto singleSets = [] {
    std::array<unsigned char, 1 << (boardSize + 1)> single{};
    for (int number = 1; number <= boardSize; ++number) {
        single[static_cast<std::size_t>(1) << number] = 1;
    }
    return single;
}();

// The box positions of the cells with a single candidate, as bits.
int cellsWithOneCandidate(const int (&candidates)[boardSize]) {
    int singles = 0;
    for (int p = 0; p < boardSize; ++p) {
        singles |= singleSets[static_cast<std::size_t>(candidates[p])] << p;
    }
    return singles;
}

} // namespace

bool applyTechniqueOne(TextWriter& trace, WorkingGrid& work, int box) {
    // Fixed for the pass: cells filled during it do not shrink the needed numbers.
    const int needed = work.surveyBox(trace, box, "\ttechnique 1\n");

    const int(&known)[boardSize] = work.candidatesOfBox(needed, box);
    const int singles = cellsWithOneCandidate(known);
    if (singles == 0) {
        return false;
    }
    int candidates[boardSize];
    std::memcpy(candidates, known, sizeof candidates);

    // Only the last cell's outcome survives the loop: the pass reports on the bottom-right
    // cell alone (a fixed rule, see docs/design.md). The cells before the first single are
    // passed over, as a fill changes only the cells after it.
    bool filled = false;
    for (int p = lowestMember(singles); p < boardSize; ++p) {
        filled = isSingle(candidates[p]);
        if (filled) {
            const Cell cell = cellOfBox(box, p);
            const int number = lowestMember(candidates[p]);
            work.fillCell(cell, number);
            // 0-based row and column, unlike all else the user sees (a fixed rule, see
            // docs/design.md).
            putFoundLine(trace, cell, number);
            // The later cells of its row and column lose the number, as their row or column
            // now holds it; the needed numbers stay as they were for the pass.
            for (int q = laterLineMates[static_cast<std::size_t>(p)]; q != 0; q &= q - 1) {
                candidates[lowestMember(q)] &= ~numberBit(number);
            }
        }
    }
    return filled;
}

} // namespace sudoku
