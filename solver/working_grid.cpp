#include "solver/working_grid.hpp"

#include <string_view>

namespace sudoku {

WorkingGrid::WorkingGrid(Grid& grid) : grid_(grid) {
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            rowNumbers_[r] |= numberBit(grid[r][c]);
            columnNumbers_[c] |= numberBit(grid[r][c]);
        }
    }
}

int WorkingGrid::surveyBox(TextWriter& trace, int box) {
    SurveyRecord& record = surveys_[box];
    if (record.textLength == 0) {
        const char* const end = putSurvey(record.text, grid_, box, record.needed);
        record.textLength = static_cast<int>(end - record.text);
    }
    trace << std::string_view(record.text, static_cast<std::size_t>(record.textLength));
    return record.needed;
}

} // namespace sudoku
