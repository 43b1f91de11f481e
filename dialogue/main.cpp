#include "dialogue/console.hpp"
#include "dialogue/puzzle_loop.hpp"

#include <iostream>

int main() {
    std::ios::sync_with_stdio(false);
    // The console shows pending output itself just before a read may wait.
    std::cin.tie(nullptr);
    sudoku::Console console{std::cin, std::cout, std::cerr};
    const int status = sudoku::runPuzzleLoop(console);
    std::cout.flush();
    return status;
}
