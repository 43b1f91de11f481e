#include "dialogue/hint_lines.hpp"

#include "advice/hint.hpp"
#include "dialogue/go_on_line.hpp"

#include <string_view>

namespace sudoku {

namespace {

// Hands each line of the hint to the error channel, after the hint's lead.
class NoticeLines final : public ladder::LineCollector {
  public:
    explicit NoticeLines(Notice& notice) : notice_(notice) {}
    void take(std::string_view line) override { notice_ << ladder::hintLead << line << '\n'; }

  private:
    Notice& notice_;
};

// At a terminal: the line that goes on from the hint. Typed at the first question of the next
// puzzle, it enters the grid as the rounds left it, with the hinted number placed.
void printGoOn(Notice& notice, Grid grid, Cell placed, int number) {
    grid[placed.row][placed.column] = number;
    notice << ladder::hintLead << "to go on, answer y and type this line at the first question:\n";
    printGoOnLine(notice, grid);
}

} // namespace

void printHint(Console& console, const Grid& grid, const Grid& solution) {
    Hint hint;
    findHint(grid, solution, hint);
    Notice notice(console);
    NoticeLines lines(notice);
    sayHint(hint, lines);
    if (console.atTerminal) {
        printGoOn(notice, grid, hint.cell, hint.number);
    }
}

} // namespace sudoku
