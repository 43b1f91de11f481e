#include "board/board_picture.hpp"
#include "board/grid.hpp"
#include "board/text_writer.hpp"
#include "expected_text.hpp"

#include <gtest/gtest.h>

#include <sstream>

using sudoku::Grid;

namespace {

std::string rendered(const Grid& grid) {
    std::ostringstream out;
    sudoku::printGrid(out, grid);
    return out.str();
}

TEST(BoardPicture, EmptyGridLooksLikeTheBlankBoard) {
    Grid grid{};
    std::ostringstream blank;
    sudoku::printBlankBoard(blank);
    EXPECT_EQ(blank.str(), expected::blankBoard);
    EXPECT_EQ(rendered(grid), expected::blankBoard);
}

TEST(BoardPicture, FilledCellsShowTheirValueAndABar) {
    Grid grid{};
    grid[0] = {5, 3, 0, 0, 7, 0, 0, 0, 0};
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

TEST(BoxBounds, EachBoxCoversItsThreeRowsAndThreeColumns) {
    struct Case {
        int box, firstRow, lastRow, firstColumn, lastColumn;
    };
    const Case cases[] = {
        {0, 0, 2, 0, 2}, {1, 0, 2, 3, 5}, {2, 0, 2, 6, 8}, {3, 3, 5, 0, 2}, {4, 3, 5, 3, 5},
        {5, 3, 5, 6, 8}, {6, 6, 8, 0, 2}, {7, 6, 8, 3, 5}, {8, 6, 8, 6, 8},
    };
    for (const Case& expected : cases) {
        const sudoku::BoxBounds bounds = sudoku::boxBounds(expected.box);
        EXPECT_EQ(bounds.firstRow, expected.firstRow) << "box " << expected.box;
        EXPECT_EQ(bounds.lastRow, expected.lastRow) << "box " << expected.box;
        EXPECT_EQ(bounds.firstColumn, expected.firstColumn) << "box " << expected.box;
        EXPECT_EQ(bounds.lastColumn, expected.lastColumn) << "box " << expected.box;
    }
}

TEST(RowLetters, NameRowsAToIInEitherCase) {
    for (int row = 0; row < 9; ++row) {
        EXPECT_EQ(sudoku::RowLetter[row], 'A' + row);
        EXPECT_EQ(sudoku::rowOfLetter(static_cast<char>('A' + row)), row);
        EXPECT_EQ(sudoku::rowOfLetter(static_cast<char>('a' + row)), row);
    }
    for (const char other : {'j', 'J', '@', '`', '0', 'o', ' '}) {
        EXPECT_EQ(sudoku::rowOfLetter(other), -1) << other;
    }
}

} // namespace

namespace {

TEST(TextWriter, WritesNumbersAndTextOfAnyLengthInOrder) {
    std::ostringstream out;
    const std::string longText(3000, 'x');
    {
        sudoku::TextWriter text(out);
        text << 0 << " " << 7 << " " << 12 << " " << -3 << " " << 2147483647 << " "
             << (-2147483647 - 1) << "|";
        for (int i = 0; i < 400; ++i) {
            text << "ab" << i % 10;
        }
        text << longText;
    }
    std::string expectedText = "0 7 12 -3 2147483647 -2147483648|";
    for (int i = 0; i < 400; ++i) {
        expectedText += "ab" + std::to_string(i % 10);
    }
    EXPECT_EQ(out.str(), expectedText + longText);
}

} // namespace
