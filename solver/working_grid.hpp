#pragma once

// The grid while the solver fills it, with what must stay in step with it: the number set of
// every row and every column, and the last survey and candidates of every box. Both techniques
// ask of each cell of a box which numbers its row and column leave open, and the sets answer it
// in one step instead of a scan of 18 cells; most passes meet a box unchanged since its last
// survey, whose text is then copied instead of made again. fillCell is the only way to change
// the grid while the rounds run, so none of them can fall out of step.

#include "board/grid.hpp"
#include "board/number_sets.hpp"
#include "console/text_writer.hpp"
#include "solver/box_survey.hpp"

#include <cstring>
#include <string_view>

namespace sudoku {

class WorkingGrid {
  public:
    // Works on the caller's grid, which it changes only through fillCell.
    explicit WorkingGrid(Grid& grid);

    // The longest title of a pass.
    static constexpr int titleRoom = 16;

    // Prints a pass's title line, then the box's survey (see putSurvey), and returns the box's
    // needed numbers as a number set. A title of up to titleRoom characters goes in front of
    // the survey's text, kept with room for it, so that both are written as one.
    int surveyBox(TextWriter& trace, int box, std::string_view title);

    // How many cells are empty.
    [[nodiscard]] int emptyCells() const { return emptyCells_; }

    // The candidates among `numbers` (a number set) of each cell of a box, by box position:
    // none for a filled cell, otherwise those that neither its row nor its column holds. The
    // nine at once, each row's set taken once: asked cell by cell, they took a third of the
    // rounds' time. They are kept, and changed as cells are filled: most passes ask what the
    // pass before them on the box asked, and most find nothing to fill in them.
    // Good until the next fill: a pass that fills copies them first.
    const int (&candidatesOfBox(int numbers, int box))[boardSize] {
        KnownCandidates& known = candidates_[box];
        if (known.numbers != numbers) {
            findCandidatesOfBox(numbers, box, known.cells);
            known.numbers = numbers;
        }
        return known.cells;
    }

    // Stores a number 1 to 9 in an empty cell.
    void fillCell(Cell cell, int number) {
        grid_[cell.row][cell.column] = number;
        rowNumbers_[cell.row] |= numberBit(number);
        columnNumbers_[cell.column] |= numberBit(number);
        updateSurvey(cell, number);
        updateCandidates(cell, number);
        --emptyCells_;
    }

  private:
    // The candidates of a box's cells among `numbers`; `stale` before they are first found.
    struct KnownCandidates {
        int numbers = stale;
        int cells[boardSize] = {};
    };
    // No number set: the sets lie within bits 1 to 9.
    static constexpr int stale = -1;

    void findCandidatesOfBox(int numbers, int box, int (&candidates)[boardSize]) const {
        const Cell first = cellOfBox(box, 0);
        for (int i = 0; i < boxSize; ++i) {
            const int row = first.row + i;
            const int open = numbers & ~rowNumbers_[row];
            for (int j = 0; j < boxSize; ++j) {
                const int column = first.column + j;
                // Masked, not branched on, as whether a cell is empty follows no pattern.
                candidates[i * boxSize + j] =
                    open & ~columnNumbers_[column] & -static_cast<int>(grid_[row][column] == 0);
            }
        }
    }

    // Takes a filled cell's number from the kept candidates it changes: those of the cells of
    // its row and of its column, and of its box, where it is needed no more. (Found again
    // instead, the candidates of the five boxes of its band and stack took twice as long.)
    void updateCandidates(Cell cell, int number) {
        const int gone = ~numberBit(number);
        const int rowInBox = cell.row % boxSize;
        const int columnInBox = cell.column % boxSize;
        for (int k = 0; k < boxSize; ++k) {
            KnownCandidates& inBand = candidates_[cell.row / boxSize * boxSize + k];
            KnownCandidates& inStack = candidates_[k * boxSize + cell.column / boxSize];
            for (int j = 0; j < boxSize; ++j) {
                inBand.cells[rowInBox * boxSize + j] &= gone;
                inStack.cells[j * boxSize + columnInBox] &= gone;
            }
        }
        KnownCandidates& own = candidates_[boxOf(cell)];
        if (own.numbers != stale) {
            own.numbers &= gone;
        }
        for (int& candidates : own.cells) {
            candidates &= gone;
        }
        own.cells[rowInBox * boxSize + columnInBox] = 0;
    }

    // The last survey of a box, kept as the box changes.
    struct SurveyRecord {
        SurveyFacts facts{};
        int textLength = 0;                    // 0 when there is none
        char text[titleRoom + surveyTextRoom]; // the survey from text[titleRoom]
    };

    // Brings a box's survey record up to date once a cell of the box has taken a number: the
    // text is patched where the box holds digits alone, as in every puzzle, and is otherwise
    // put again at the next survey.
    void updateSurvey(Cell cell, int number);

    Grid& grid_;
    int rowNumbers_[boardSize] = {};
    int columnNumbers_[boardSize] = {};
    int emptyCells_ = 0;
    SurveyRecord surveys_[boardSize];
    KnownCandidates candidates_[boardSize];
};

} // namespace sudoku
