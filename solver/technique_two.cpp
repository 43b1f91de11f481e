#include "solver/technique_two.hpp"

#include "board/text_writer.hpp"
#include "solver/box_survey.hpp"
#include "solver/sets.hpp"

namespace sudoku {

namespace {

// The places of a box: for each box position, the needed numbers that the cell could take,
// which are none for a filled cell and otherwise those its row and column leave open.
using Places = int[boardSize];

void findPlaces(const Grid& grid, const LineSets& lines, const BoxBounds& bounds, int needed,
                Places& places) {
    for (int p = 0; p < boardSize; ++p) {
        const int r = bounds.firstRow + p / boxSize;
        const int c = bounds.firstColumn + p % boxSize;
        // Masked, not branched on: which cells are empty follows no pattern.
        places[p] = needed & ~rowOrColumnNumbers(lines, r, c) & -static_cast<int>(grid[r][c] == 0);
    }
}

// The number set of the numbers that exactly one cell could take.
int numbersWithOnePlace(const Places& places) {
    int once = 0;  // numbers some cell could take
    int twice = 0; // numbers two or more cells could take
    for (const int numbers : places) {
        twice |= once & numbers;
        once |= numbers;
    }
    return once & ~twice;
}

// The box position of the one cell that could take the number.
int onlyPlaceOf(const Places& places, int number) {
    int p = 0;
    while ((places[p] & numberBit(number)) == 0) {
        ++p;
    }
    return p;
}

} // namespace

TechniqueTwoResult applyTechniqueTwo(TextWriter& trace, Grid& grid, LineSets& lines,
                                     Surveys& surveys, int box) {
    trace << "\ttechnique 2\n";
    const BoxSurvey& survey = resurveyBox(trace, grid, box, surveys);
    const int(&needed)[boardSize] = survey.neededNumbers[box];
    if (needed[0] == 0) {
        return {false, true}; // a full box
    }

    // Placing a number fills its cell but leaves the rows and columns open as they were for
    // every other number, so the places found now hold for the whole pass once the filled
    // cells are taken out.
    const BoxBounds bounds = boxBounds(box);
    Places places;
    findPlaces(grid, lines, bounds, numberSetOf(needed), places);
    int onePlace = numbersWithOnePlace(places);

    TechniqueTwoResult result{false, false};
    for (int k = 0; k < boardSize && needed[k] != 0; ++k) {
        const int number = needed[k];
        // Only the last number's outcome survives the loop.
        result.placed = (onePlace & numberBit(number)) != 0;
        if (result.placed) {
            const int spot = onlyPlaceOf(places, number);
            fillCell(grid, lines, bounds.firstRow + spot / boxSize,
                     bounds.firstColumn + spot % boxSize, number);
            places[spot] = 0;
            onePlace = numbersWithOnePlace(places);
        }
    }
    return result;
}

} // namespace sudoku
