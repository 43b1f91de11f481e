#include "solver/technique_two.hpp"

#include "board/number_sets.hpp"

#include <cstring>

namespace sudoku {

namespace {

// The candidates of each cell of a box among its needed numbers, by box position.
using BoxCandidates = int[boardSize];

// The number set of the numbers that exactly one cell of the box could take: the numbers with
// a single place.
int numbersWithOnePlace(const BoxCandidates& candidates) {
    Tally<int> places;
    for (const int numbers : candidates) {
        places.add(numbers);
    }
    return places.single();
}

// The box position of the one cell that could take the number (the last one, when no earlier
// one can). The search ends at the first found, rather than look at all nine.
int onlyPlaceOf(const BoxCandidates& candidates, int number) {
    int p = 0;
    while (p < boardSize - 1 && (candidates[p] >> number & 1) == 0) {
        ++p;
    }
    return p;
}

} // namespace

bool applyTechniqueTwo(TextWriter& trace, WorkingGrid& work, int box) {
    // Fixed for the pass, like technique 1's.
    const int needed = work.surveyBox(trace, box, "\ttechnique 2\n");

    // Placing a number fills its cell but leaves every other number's rows and columns as they
    // were, so the candidates found now hold for the whole pass once a filled cell is taken out.
    const BoxCandidates& known = work.candidatesOfBox(needed, box);
    int toPlace = numbersWithOnePlace(known); // all needed numbers, as the candidates are
    if (toPlace == 0) {
        return false; // as most passes do
    }
    BoxCandidates candidates;
    std::memcpy(candidates, known, sizeof candidates);

    // The needed numbers are examined in ascending order, but only those with a single place
    // change anything, so each turn of this loop goes straight to the next of them. The pass
    // reports on the last needed number alone (a fixed rule, see docs/design.md).
    bool placedLast = false;
    int unexamined = needed;
    while (toPlace != 0) {
        const int number = lowestMember(toPlace);
        const int position = onlyPlaceOf(candidates, number);
        work.fillCell(cellOfBox(box, position), number);
        candidates[position] = 0;
        unexamined &= ~((numberBit(number) << 1) - 1); // the numbers above it are left
        placedLast = unexamined == 0;
        toPlace = numbersWithOnePlace(candidates) & unexamined;
    }
    return placedLast;
}

} // namespace sudoku
