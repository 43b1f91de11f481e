// The hint's technique ladder: a real stalled grid for each technique, with the exact lines the
// hint prints; and every hint followed to the end on the shared puzzles, each elimination and
// placement checked against the known solution.

#include "advice/hint.hpp"
#include "dialogue/hint_lines.hpp"
#include "hint_walk.hpp"
#include "puzzle_text.hpp"
#include "text_capture.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using sudoku::Grid;

namespace {

std::string hintFor(const Grid& grid, const Grid& solution) {
    std::istringstream in;
    StringSink out;
    StringSink err;
    {
        sudoku::Console console(in, out, err);
        sudoku::printHint(console, grid, solution);
    }
    return err.written;
}

TEST(Ladder, EachTechniqueGivesItsLinesWhereItIsTheSimplestStep) {
    // Grids where the rounds stall, met while following the hints of the shared puzzles. Each
    // set of lines was checked against the rules on its own (tests/check_hints.py): every step's
    // reasoning, the cells it names, and the placement.
    struct Case {
        const char* what;
        const char* grid;
        const char* solution;
        std::string lines;
    };
    const Case cases[] = {
        {"pointing",
         "619.8.235875239164......879.9..5.683458.2.9171639785429.1....2858..1.396..689..51",
         "619487235875239164342561879297154683458326917163978542931645728584712396726893451",
         "hint: in box 1, 4 can go only in row C, so C4, C5 and C6 cannot hold 4 (pointing)\n"
         "hint: then column 5 has one place for 4: cell G5\n"},
        {"claiming",
         "153429867792865.4.6843715929285467..41.7..2..37.1.2...837.546...4.6.7....6.....7.",
         "153429867792865143684371592928546731415793286376182954837254619549617328261938475",
         "hint: in row G, 1 can go only in box 9, so H7, H8, H9, I7 and I9 cannot hold 1 "
         "(claiming)\n"
         "hint: then column 7 has one place for 1: cell B7\n"},
        {"naked pair",
         ".457.3618.1.....358.3..1.94382...4.11.....9..4.9...8..798..2546634...182521648379",
         "245793618917486235863251794382967451156834927479125863798312546634579182521648379",
         "hint: D4 and H4 can hold only 5 and 9, so B4, C4, E4 and F4 cannot hold 5 or 9 (naked "
         "pair)\n"
         "hint: then row C has one place for 5: cell C5\n"},
        {"naked triple",
         "938....64472986351561......613....7228.....3.79....61.859..71431463985273274....6",
         "938152764472986351561734298613549872285671439794823615859267143146398527327415986",
         "hint: E3, E7 and E9 can hold only 4, 5 and 9, so E4, E5 and E6 cannot hold 4, 5 or 9 "
         "(naked triple)\n"
         "hint: then column 6 has one place for 9: cell D6\n"},
        {"hidden pair",
         ".19.8...5875.391.4......8.9.9..5.683.58...9171639785429.1.....858..1.396..689..51",
         "619487235875239164342561879297154683458326917163978542931645728584712396726893451",
         "hint: in row C, 1 and 5 can go only in C4 and C6, so C4 and C6 cannot hold 2, 4, 6 or 7 "
         "(hidden pair)\n"
         "hint: then row C has one place for 7: cell C8\n"},
        {"hidden triple",
         "3..98562.569.4.8.32.836.54948......61927364857.64.8..2.....4....2....9.4......258",
         "374985621569142873218367549483529716192736485756418392835294167627851934941673258",
         "hint: in row G, 2, 8 and 9 can go only in G1, G4 and G5, so G1, G4 and G5 cannot hold 1, "
         "5, 6 or 7 (hidden triple)\n"
         "hint: then row G has one place for 6: cell G8\n"},
        {"X-wing",
         "84.56..1917694...5.9.81.4.6.6.4.51383.17869.4.843.1.6763.2.4.91.19638.424..1.96.3",
         "843567219176942385295813476762495138351786924984321567637254891519638742428179653",
         "hint: in rows F and H, 5 can go only in columns 1 and 7, so C1 and G7 cannot hold 5 "
         "(X-wing)\n"
         "hint: then row C has one place for 5: cell C3\n"},
        {"swordfish",
         "9542.61.72..9145.6.1657..9.163845729582397641..9162853.2.4.196569572..1...1659.7.",
         "954286137237914586816573492163845729582397641479162853728431965695728314341659278",
         "hint: in rows C, H and I, 8 can go only in columns 1, 6 and 9, so G1 cannot hold 8 "
         "(swordfish)\n"
         "hint: C1 can hold only 3 and 8, B3 only 7 and 8, G1 only 3 and 7: either way B3 or G1 "
         "holds 7, so G3 cannot hold 7 (XY-wing)\n"
         "hint: then row G has one place for 7: cell G1\n"},
        {"XY-wing",
         "58.173.46.41.8.7.33674291587..8.45.98.4...3.7..57.1482.58.47.314..31.875173.58..4",
         "589173246241685793367429158726834519814592367935761482658247931492316875173958624",
         "hint: D3 can hold only 2 and 6, A3 only 2 and 9, F1 only 6 and 9: either way A3 or F1 "
         "holds 9, so B1 cannot hold 9 (XY-wing)\n"
         "hint: then row B has one place for 9: cell B8\n"},
        {"XYZ-wing",
         "432895.6.971362.4.865417239583674...296531...147928653.5.24..1.....8....3...59..6",
         "432895167971362845865417239583674921296531784147928653759246318614783592328159476",
         "hint: I7 can hold only 4, 7 and 8, G9 only 7 and 8, I3 only 4 and 8: either way one of "
         "them holds 8, so I8 cannot hold 8 (XYZ-wing)\n"
         "hint: then column 8 has one place for 8: cell E8\n"},
        {"contradiction",
         "..493128797854213631268754982371965474.82.391.9.4.3728..9.784624.729.81.28...497.",
         "654931287978542136312687549823719654745826391196453728539178462467295813281364975",
         "hint: if E3 held 6, then E6 would hold 5 (its only candidate), then F5 would hold 6 (its "
         "only candidate), then row I would have no place for 6, so E3 cannot hold 6 "
         "(contradiction)\n"
         "hint: then row E has one place for 6: cell E6\n"},
        {"a box with one place, after pointing",
         "4.19.586.6.81..95.3..286471...76123573.45.618...3.87....78..5.6..36..12.2..5..387",
         "421975863678143952395286471984761235732459618516328749147832596853697124269514387",
         "hint: in box 6, 9 can go only in row F, so F1, F2, F3 and F5 cannot hold 9 (pointing)\n"
         "hint: then box 5 has one place for 9: cell E6\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hintFor(gridOf(c.grid), gridOf(c.solution)), c.lines) << c.what;
    }
}

TEST(Ladder, WithoutAStepItKnowsTheHintGivesTheSolutionsNumber) {
    // A grid with one empty cell per box, each with two candidates, crosswise: no technique of
    // the ladder reaches a number, as every cell can still hold either.
    Grid grid =
        gridOf("791238645235469817846715239163847952587921364924356781452693178618572493379184526");
    const Grid solution = grid;
    for (const sudoku::Cell cell : {sudoku::Cell{1, 0}, {1, 6}, {2, 0}, {2, 6}}) {
        grid[cell.row][cell.column] = 0;
    }
    const std::string lines = hintFor(grid, solution);
    // The crosswise cells leave two grids; given one of them as the solution, the hint names it.
    EXPECT_EQ(lines, "hint: no step this helper knows leads to a number here; the only solution "
                     "puts 2 in cell B1\n");
}

// Every step of a ladder run keeps the solution: no elimination clears the solution's number,
// and the placement is the solution's.
void expectKeepsSolution(const sudoku::LadderRun& run, const Grid& solution,
                         const std::string& where) {
    for (int i = 0; i < run.stepCount; ++i) {
        const sudoku::LadderStep& step = run.steps[i];
        if (run.placed && i + 1 == run.stepCount) {
            ASSERT_EQ(solution[step.cells[0] / 9][step.cells[0] % 9], step.number) << where;
            continue;
        }
        for (int cell = 0; cell < 81; ++cell) {
            if (step.cleared.has(cell)) {
                ASSERT_EQ(step.removed >> solution[cell / 9][cell % 9] & 1, 0)
                    << where << ", step " << i << ", cell " << cell;
            }
        }
    }
}

TEST(Ladder, FollowingEveryHintToTheEndKeepsToTheSolution) {
    int hints = 0;
    for (const char* file : {PUZZLES_1000, HARD_17}) {
        for (const FixturePuzzle& puzzle : loadFixture(file)) {
            const Grid solution = gridOf(puzzle.solution);
            hints += walk::followHints(
                gridOf(puzzle.givens), solution, [&](const Grid&, const sudoku::Hint& hint) {
                    if (hint.kind == sudoku::Hint::Kind::ladder) {
                        expectKeepsSolution(hint.ladder, solution, puzzle.givens);
                    } else {
                        EXPECT_EQ(hint.number, solution[hint.cell.row][hint.cell.column]);
                    }
                });
        }
    }
    EXPECT_GT(hints, 5000) << "the walks met the stalls they should";
}

} // namespace
