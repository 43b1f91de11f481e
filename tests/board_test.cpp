/*
 * Holds the board's printed picture and its cell arithmetic to fixed expectations. The picture
 * tests print a grid into a text capture and compare the whole text, so a stray blank or bar
 * shows. The geometry tests go from box and position to cell and back, and from row letter to row
 * number.
 */
#include "board/board_picture.hpp"
#include "board/grid.hpp"
#include "expected_text.hpp"
#include "text_capture.hpp"

#include <gtest/gtest.h>

using sudoku::Grid;

namespace {

// Each call prints into a capture of its own, so no text carries over between comparisons.
std::string rendered(const Grid& grid) {
    TextCapture out;
    sudoku::printGrid(out.text, grid);
    return out.str();
}

TEST(BoardPicture, EmptyGridLooksLikeTheBlankBoard) {
    Grid grid{};
    TextCapture blank;
    sudoku::printBlankBoard(blank.text);
    EXPECT_EQ(blank.str(), expected::blankBoard);
    // A grid of zeros and the board printed without a grid take separate calls but must give the
    // same text.
    EXPECT_EQ(rendered(grid), expected::blankBoard);
}

TEST(BoardPicture, FilledCellsShowTheirValueAndABar) {
    Grid grid{};
    grid[0] = {5, 3, 0, 0, 7, 0, 0, 0, 0};
    // 12 and -3 are no sudoku digits, yet they print whole: their rows grow wider, with no padding
    // or cutting.
    grid[4][8] = 12;
    grid[8][0] = -3;
    EXPECT_EQ(rendered(grid), expected::board({
                                  "5|3|_|_|7|_|_|_|_|",
                                  "_|_|_|_|_|_|_|_|_|",
                                  "_|_|_|_|_|_|_|_|_|",
                                  "_|_|_|_|_|_|_|_|_|",
                                  "_|_|_|_|_|_|_|_|12|",
                                  "_|_|_|_|_|_|_|_|_|",
                                  "_|_|_|_|_|_|_|_|_|",
                                  "_|_|_|_|_|_|_|_|_|",
                                  "-3|_|_|_|_|_|_|_|_|",
                              }));
}

TEST(BoxGeometry, EachBoxCoversItsThreeRowsAndThreeColumns) {
    struct Case {
        int box, firstRow, lastRow, firstColumn, lastColumn;
    };
    // Bounds are inclusive. Box 5 is the third box of the middle band, so rows 3 to 5 and columns
    // 6 to 8.
    const Case cases[] = {
        {0, 0, 2, 0, 2}, {1, 0, 2, 3, 5}, {2, 0, 2, 6, 8}, {3, 3, 5, 0, 2}, {4, 3, 5, 3, 5},
        {5, 3, 5, 6, 8}, {6, 6, 8, 0, 2}, {7, 6, 8, 3, 5}, {8, 6, 8, 6, 8},
    };
    for (const Case& expected : cases) {
        const sudoku::BoxBounds bounds = sudoku::boxBounds(expected.box);
        EXPECT_EQ(bounds.firstRow, expected.firstRow) << "box " << expected.box;
        EXPECT_EQ(bounds.firstColumn, expected.firstColumn) << "box " << expected.box;
        // Box positions run row-major from the box's first cell to its last, and each of them
        // lies in the box.
        const sudoku::Cell first = sudoku::cellOfBox(expected.box, 0);
        // Position 5 is row 5 / 3 = 1 and column 5 % 3 = 2 within the box: cell (4, 5) in box 4.
        const sudoku::Cell middle = sudoku::cellOfBox(expected.box, 5);
        const sudoku::Cell last = sudoku::cellOfBox(expected.box, 8);
        // Row and column are compared as one number, (4, 5) as 45; columns stay below 10, so no
        // two cells share one.
        EXPECT_EQ(first.row * 10 + first.column, expected.firstRow * 10 + expected.firstColumn)
            << "box " << expected.box;
        EXPECT_EQ(middle.row * 10 + middle.column,
                  (expected.firstRow + 1) * 10 + expected.firstColumn + 2)
            << "box " << expected.box;
        EXPECT_EQ(last.row * 10 + last.column, expected.lastRow * 10 + expected.lastColumn)
            << "box " << expected.box;
        for (int p = 0; p < 9; ++p) {
            EXPECT_EQ(sudoku::boxOf(sudoku::cellOfBox(expected.box, p)), expected.box)
                << "box " << expected.box << ", position " << p;
        }
    }
}

TEST(RowLetters, NameRowsAToIInEitherCase) {
    for (int row = 0; row < 9; ++row) {
        EXPECT_EQ(sudoku::RowLetter[row], 'A' + row);
        EXPECT_EQ(sudoku::rowOfLetter(static_cast<char>('A' + row)), row);
        EXPECT_EQ(sudoku::rowOfLetter(static_cast<char>('a' + row)), row);
    }
    // In ASCII, '@' and '`' come just before 'A' and 'a', and 'J' and 'j' just after the last row
    // letters.
    for (const char other : {'j', 'J', '@', '`', '0', 'o', ' '}) {
        EXPECT_EQ(sudoku::rowOfLetter(other), -1) << other;
    }
}

} // namespace
