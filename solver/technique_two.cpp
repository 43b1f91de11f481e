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
        places[p] = openNumbers(grid, lines, needed, bounds.firstRow + p / boxSize,
                                bounds.firstColumn + p % boxSize);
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
    int cells = 0; // bit p for each box position p that could take the number
    for (int p = 0; p < boardSize; ++p) {
        cells |= ((places[p] >> number) & 1) << p;
    }
    return singleMember(cells);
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
    const int neededSet = numberSetOf(needed);
    Places places;
    findPlaces(grid, lines, bounds, neededSet, places);

    // The needed numbers are examined in ascending order, but only those with one place change
    // anything; so each round of this loop goes straight to the next of them. The pass reports
    // whether the last needed number was placed.
    TechniqueTwoResult result{false, false};
    int unexamined = neededSet;
    for (;;) {
        const int toPlace = numbersWithOnePlace(places) & unexamined;
        if (toPlace == 0) {
            break;
        }
        const int number = lowestMember(toPlace);
        const int spot = onlyPlaceOf(places, number);
        fillCell(grid, lines, bounds.firstRow + spot / boxSize, bounds.firstColumn + spot % boxSize,
                 number);
        places[spot] = 0;
        unexamined &= ~((numberBit(number) << 1) - 1); // the numbers above it are left
        result.placed = unexamined == 0;
    }
    return result;
}

} // namespace sudoku
