#include "solver/working_grid.hpp"

#include <cstddef>
#include <cstring>
#include <string_view>

namespace sudoku {

namespace {

// How much of a survey record one copy of fixed size takes, from the title on. A pass's title
// and survey take 95 characters when the box holds numbers 1 to 9 alone, as each number is
// listed once, in the box or among the needed.
constexpr int titledSurveySpan = 96;

} // namespace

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
        const char* const end = putSurvey(survey, grid_, box, record.facts);
        record.textLength = static_cast<int>(end - survey);
    }
    const auto surveyLength = static_cast<std::size_t>(record.textLength);
    if (title.size() > static_cast<std::size_t>(titleRoom)) {
        trace << title << std::string_view(survey, surveyLength); // no room in front
        return record.facts.needed;
    }
    char* const start = survey - title.size();
    std::memcpy(start, title.data(), title.size());
    trace.appendWithin<titledSurveySpan>(start, title.size() + surveyLength);
    return record.facts.needed;
}

void WorkingGrid::updateSurvey(Cell cell, int number) {
    SurveyRecord& record = surveys_[boxOf(cell)];
    if (record.textLength == 0 || record.facts.digitCells < 0) {
        record.textLength = 0;
        return;
    }
    const int position = cell.row % boxSize * boxSize + cell.column % boxSize;
    char* const survey = record.text + titleRoom;
    const char* const end = patchSurvey(survey, record.facts, position, number);
    record.textLength = static_cast<int>(end - survey);
}

} // namespace sudoku
