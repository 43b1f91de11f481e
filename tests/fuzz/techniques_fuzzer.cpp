// The two techniques and the rounds on any grid made from the input, held to the plain
// reference of the tests: the same final grid and the same round figures. Cells take any int:
// mostly 0 to 9, with repeats, and now and then a value outside 1 to 9.

#include "../reference_solver.hpp"
#include "board/grid.hpp"

#include "fuzzing.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

using fuzzing::require;

namespace {

// The cell value a byte stands for.
int valueOf(std::uint8_t byte) {
    constexpr int odd[] = {10, 12, -3, -2147483647 - 1, 2147483647, 0};
    const int pick = byte % 16;
    return pick < 10 ? pick : odd[pick - 10];
}

} // namespace

void fuzzing::checkInput(Bytes input) {
    sudoku::Grid grid{};
    for (std::size_t i = 0; i < input.size() && i < 81; ++i) {
        grid[i / 9][i % 9] = valueOf(input[i]);
    }
    sudoku::Grid program = grid;
    sudoku::Grid reference = grid;
    const std::string programFigures = reference::programSolve(program);
    require(programFigures == reference::referenceSolve(reference) && program == reference);
}
