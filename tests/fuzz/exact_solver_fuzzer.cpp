// The exact solver on grids made from the input, held to the tests' brute-force counter: the
// same count (none, one, several), and a solution it gives is a full grid that obeys the rules
// and holds every given. The grids start from a full valid grid the input picks; each cell then
// keeps its number, is emptied, or takes another number, so that every count and clashing
// givens occur. The brute-force counter gets a budget of search steps, enough for all but rare
// sparse grids, whose count is then left unchecked rather than timing out. A search within a
// limit of branch points that says it finished must count the same as one without.

#include "../brute_force.hpp"
#include "board/grid.hpp"
#include "exact/exact_solver.hpp"

#include "full_grids.hpp"

using fuzzing::require;

void fuzzing::checkInput(Bytes input) {
    const auto grid = gridInputOf(input);
    if (!grid) {
        return;
    }
    sudoku::Grid givens{};
    for (int i = 0; i < 81; ++i) {
        const int byte = grid->byteFor(i);
        // Mostly kept or emptied; now and then another number, which may clash.
        givens[i / 9][i % 9] = byte < 144 ? grid->numberIn(i) : byte < 240 ? 0 : 1 + byte % 9;
    }
    // Givens that break the rules have no completion; the counter assumes they do not.
    sudoku::Grid scratch = givens;
    long budget = 20000;
    const int expected = bruteforce::obeysRules(givens) ? bruteforce::count(scratch, budget) : 0;
    const sudoku::Solutions solutions = sudoku::countSolutions(givens);
    require(budget < 0 || static_cast<int>(solutions.count) == expected);
    if (solutions.count == sudoku::SolutionCount::one) {
        require(bruteforce::completes(solutions.solution, givens));
    }
    // Within a limit of branch points, a search that says it finished counts the same.
    const sudoku::Solutions within = sudoku::countSolutionsWithin(givens, grid->byteFor(0) % 16);
    require(!within.finished || within.count == solutions.count);
}
