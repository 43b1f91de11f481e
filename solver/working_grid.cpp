#include "solver/working_grid.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace sudoku {

WorkingGrid::WorkingGrid(Grid& grid) : grid_(grid) {
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            rowNumbers_[r] |= numberBit(grid[r][c]);
            columnNumbers_[c] |= numberBit(grid[r][c]);
            emptyCells_ += grid[r][c] == 0 ? 1 : 0;
        }
    }
}

int WorkingGrid::surveyBox(TextWriter& trace, int box, std::string_view title) {
    SurveyRecord& record = surveys_[box];
    char* const survey = record.text + titleRoom;
    if (record.textLength == 0) {
        const char* const end = putSurvey(survey, grid_, box, record.needed);
        record.textLength = static_cast<int>(end - survey);
    }
    const auto titleLength =
        static_cast<std::ptrdiff_t>(std::min<std::size_t>(title.size(), titleRoom));
    std::memcpy(survey - titleLength, title.data(), static_cast<std::size_t>(titleLength));
    trace << std::string_view(survey - titleLength,
                              static_cast<std::size_t>(titleLength + record.textLength));
    return record.needed;
}

} // namespace sudoku
