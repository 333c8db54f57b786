// The search for a possible move pinned on fixed drawn boards: for every board, whether a move is left, the
// suggestion it has the move finder make, and what it leaves behind (degrees and the order of each key's
// gears). Any change to how the search is carried out must keep all of these.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "AssistedLevel.h"
#include "assist/ReshuffleResolver.h"
#include "assist/ResolverDataHolder.h"
#include "board/Gear.h"
#include "boardmodel/LevelType.h"
#include "engine/Math.h"
#include "support/BoardPicture.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"

using testing_support::AssistedLevel;
using testing_support::colourLetter;
using testing_support::LevelFixture;
using testing_support::TestEngine;

namespace {

// Draws boards from a seeded generator, puts each to the reshuffle resolver and compares the
// result with values pinned in a table. drawBoard turns random numbers into a picture, an
// AssistedLevel is built from it, and ask records the answer as a short token plus a digest of the
// state the search leaves. The boards of a case share one generator, so each depends on all draws
// made before it. Changing the board size, the order of the draws or the digest therefore
// invalidates the pinned values even when the search itself is unchanged.
constexpr int kSize = 8;
// Each answers string in the table holds this many tokens, so a new count needs new pins for all
// cases.
constexpr int kBoards = 16;

struct DrawnCell {
    bool empty = false;
    int number = 0;
    int colour = 1;
    char kind = 0;  // 0: the level's ordinary gear
};

struct AnswerCase {
    const char* name;
    LevelType type;
    int numbers;         // numbers drawn from 0 .. numbers - 1
    int colours;         // colours drawn from 1 .. colours
    int specialPercent;  // share of special gears
    int emptyPercent;    // share of empty cells
    bool quiet;          // cells redrawn (a few times) where they would complete a group of three
    std::uint32_t seed;
    const char* answers;  // one token per board: "-" no move, "+" a move without suggestion, "AB<CD" cells
    // Digest of the per-board digests, mixed in board order.
    std::uint32_t leftBehind;
};

// Whether two drawn cells match in the level, the way ordinary and counting gears do; frozen and mega gears
// match nothing.
bool sameKey(LevelType type, const DrawnCell& a, const DrawnCell& b) {
    if (a.empty || b.empty || a.kind == 'F' || a.kind == 'M' || b.kind == 'F' || b.kind == 'M') {
        return false;
    }
    switch (type) {
        case LevelType::NUMBER_MATCH:
            return a.number == b.number;
        case LevelType::COLOR_MATCH:
            return a.colour == b.colour;
        // The combined level needs both to agree: number 3 in colour 1 and number 3 in colour 2
        // match in a number level but not here.
        default:
            return a.number == b.number && a.colour == b.colour;
    }
}

using Grid = std::vector<std::vector<DrawnCell>>;  // [row][column]

// Counts the connected cells that match, starting from the given one. An empty, frozen or mega
// cell matches nothing and so gives 1.
int groupSize(LevelType type, const Grid& grid, int row, int column) {
    std::vector<std::vector<bool>> seen(kSize, std::vector<bool>(kSize, false));
    // A std::function, because the lambda has to call itself by name.
    std::function<int(int, int)> walk = [&](int r, int c) {
        if (seen[r][c]) {
            return 0;
        }
        // Marked before its neighbours are visited; otherwise two matching cells would call each
        // other without end.
        seen[r][c] = true;
        int size = 1;
        const int next[4][2] = {{r + 1, c}, {r, c + 1}, {r - 1, c}, {r, c - 1}};
        for (const auto& [nr, nc] : next) {
            if (nr >= 0 && nr < kSize && nc >= 0 && nc < kSize && sameKey(type, grid[r][c], grid[nr][nc])) {
                size += walk(nr, nc);
            }
        }
        return size;
    };
    return walk(row, column);
}

// A board in the picture notation, drawn from a generator whose sequence the standard fixes.
std::string drawBoard(const AnswerCase& param, std::mt19937& draw) {
    // Takes the remainder of the raw output instead of using a standard distribution, whose
    // results may differ between library implementations. The count must be above zero.
    const auto pick = [&draw](int count) {
        return static_cast<int>(draw() % static_cast<std::uint32_t>(count));
    };
    static constexpr char kKinds[] = {'S', 'T', 'N', 'C', 'F', 'M'};
    // All cells start out empty, so those not drawn yet match nothing when groupSize looks at
    // them.
    Grid grid(kSize, std::vector<DrawnCell>(kSize, DrawnCell{true}));
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            // After eight attempts the last draw stays even if it completes a group, so a quiet
            // case makes groups of three rare but does not rule them out.
            for (int attempt = 0; attempt < 8; ++attempt) {
                DrawnCell cell;
                // The sequence of draws is part of the pinned data. Number and colour are drawn
                // for empty cells too, and the percentage for specials is drawn even when it is 0,
                // while the kind is drawn just for a special gear. Skipping or reordering one draw
                // shifts everything after it.
                cell.empty = pick(100) < param.emptyPercent;
                cell.number = pick(param.numbers);
                cell.colour = 1 + pick(param.colours);
                if (pick(100) < param.specialPercent) {
                    cell.kind = kKinds[pick(6)];
                }
                // Stored before the test below, because groupSize reads the cell from the grid.
                grid[row][column] = cell;
                if (!param.quiet || cell.empty || groupSize(param.type, grid, row, column) < 3) {
                    break;
                }
            }
        }
    }
    std::string picture;
    // The picture begins with the highest row, so row 7 is written first and row 0 last.
    for (int row = kSize - 1; row >= 0; --row) {
        for (int column = 0; column < kSize; ++column) {
            const auto& cell = grid[row][column];
            picture += column > 0 ? " " : "";
            if (cell.empty) {
                picture += '.';
                continue;
            }
            // A single character is enough, since the table draws from at most ten numbers, 0 to
            // 9.
            picture += static_cast<char>('0' + cell.number);
            picture += colourLetter(cell.colour);
            if (cell.kind != 0) {
                picture += cell.kind;
            }
        }
        picture += '\n';
    }
    return picture;
}

// Row digit, then column digit: row 3, column 6 becomes "36". With eight rows and columns, two
// digits are unambiguous.
std::string cellText(engine::Vec2 cell) {
    return std::to_string(static_cast<int>(cell.x)) + std::to_string(static_cast<int>(cell.y));
}

// The result depends on the order of the values as well as on the values. The unsigned product
// wraps around at 32 bits, which is well defined, and -1 enters as all ones.
void mix(std::uint32_t& digest, int value) {
    digest = (digest ^ static_cast<std::uint32_t>(value)) * 16777619u;  // FNV-1a, one step per value
}

struct Answer {
    std::string token;
    // The usual 32-bit starting value of FNV-1a, used again for the digest over all boards.
    std::uint32_t leftBehind = 2166136261u;
};

struct SuggestionLog {
    std::vector<std::pair<engine::Vec2, engine::Vec2>> suggestions;
    void receive(engine::Vec2 a, engine::Vec2 b) { suggestions.emplace_back(a, b); }
};

// Asks the resolver once and condenses the outcome. The log lives on the stack, so it is
// subscribed just for the question and removed before the function returns. The tokens "?" and a
// trailing "*" occur in no pinned string, so either of them fails the test.
Answer ask(AssistedLevel& level) {
    SuggestionLog log;
    level.holder().subscribeHints(&log, &SuggestionLog::receive);
    const bool reshuffle = level.reshuffle()->needsReshuffling();
    level.holder().unsubscribeHints(&log, &SuggestionLog::receive);

    Answer answer;
    if (reshuffle) {
        answer.token = log.suggestions.empty() ? "-" : "?";  // "?": a suggestion on a board without a move
    } else if (log.suggestions.empty()) {
        answer.token = "+";
    } else {
        // A suggestion of (3, 6) with (5, 7) becomes "36<57".
        answer.token =
            cellText(log.suggestions.front().first) + "<" + cellText(log.suggestions.front().second);
        if (log.suggestions.size() > 1) {
            answer.token += "*";  // more than one suggestion for one question
        }
    }
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            auto gear = level.level().gear(row, column);
            // An empty cell enters as -1, so that its position still counts in the digest.
            mix(answer.leftBehind, gear ? gear->getDegree() : -1);
        }
    }
    for (const auto& [key, gears] : level.holder().getMap()) {
        // The length goes in before the gears, so lists of two and one differ from lists of one
        // and two holding the same gears in the same order.
        mix(answer.leftBehind, static_cast<int>(gears.size()));
        for (const auto& gear : gears) {
            // Numbers the cells row by row: row 3, column 6 gives 3 * 8 + 6 = 30.
            mix(answer.leftBehind, gear->getRow() * kSize + gear->getColumn());
        }
    }
    return answer;
}

void PrintTo(const AnswerCase& param, std::ostream* out) {
    *out << param.name;
}

class ReshuffleAnswersTest : public ::testing::TestWithParam<AnswerCase> {
protected:
    TestEngine engine;
};

TEST_P(ReshuffleAnswersTest, EachDrawnBoardGetsItsPinnedAnswer) {
    const auto& param = GetParam();
    std::mt19937 draw(param.seed);
    std::string answers;
    std::uint32_t leftBehind = 2166136261u;
    for (int board = 0; board < kBoards; ++board) {
        LevelFixture::Setup setup;
        setup.levelType = param.type;
        setup.picture = drawBoard(param, draw);
        // A fresh level per board on the shared engine, destroyed at the end of the round before
        // the next one is built.
        AssistedLevel level(engine, setup);
        const Answer first = ask(level);
        // Asked again on the same board, with the index as the first search left it.
        const Answer again = ask(level);
        // The first search may reorder lists and set degrees, but a second one must arrive at the
        // same answer and leave the same state.
        EXPECT_EQ(again.token, first.token) << "board " << board << "\n" << *setup.picture;
        EXPECT_EQ(again.leftBehind, first.leftBehind) << "board " << board << "\n" << *setup.picture;
        answers += (board > 0 ? " " : "") + first.token;
        mix(leftBehind, static_cast<int>(first.leftBehind));
    }
    // Compared after the loop, so that a failure shows the answers for all boards side by side.
    EXPECT_EQ(answers, param.answers);
    EXPECT_EQ(leftBehind, param.leftBehind) << "degrees or key order changed";
}

// The rows vary the level type, the number of different keys and the share of special and empty
// cells. Few keys make moves plentiful: nine colours on 64 full cells give at least one colour
// eight gears. "Both" has 10 * 9 = 90 possible keys for 64 cells, and it is the one row whose
// pinned answers include boards without a move, four of the sixteen. The names become part of the
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Boards, ReshuffleAnswersTest,
    ::testing::Values(
        AnswerCase{
            "Colour", LevelType::COLOR_MATCH, 10, 9, 0, 0, true, 11,
            "36<57 53<75 17<77 27<60 61<47 12<62 03<74 12<71 43<23 56<63 51<76 74<70 32<72 35<71 00<65 12<75",
            875847277u},
        AnswerCase{
            "ColourFewWithSpecials", LevelType::COLOR_MATCH, 10, 4, 12, 3, false, 12,
            "36<67 22<74 72<71 05<76 61<75 33<75 05<76 47<77 27<75 65<40 06<70 14<74 02<75 16<65 06<71 42<66",
            523115307u},
        AnswerCase{
            "ColourFewQuiet", LevelType::COLOR_MATCH, 10, 3, 8, 0, true, 13,
            "17<77 64<47 04<75 26<61 14<73 03<76 04<77 35<74 13<77 77<72 22<76 13<60 03<76 11<70 07<76 17<74",
            1869176589u},
        AnswerCase{
            "Number", LevelType::NUMBER_MATCH, 10, 9, 0, 0, true, 21,
            "44<67 54<71 32<77 13<73 02<75 07<72 22<73 13<62 34<76 23<70 13<73 35<72 54<65 21<52 24<72 05<77",
            2351809049u},
        AnswerCase{
            "NumberFewWithSpecials", LevelType::NUMBER_MATCH, 4, 9, 12, 3, false, 22,
            "45<73 53<63 32<71 56<75 23<77 36<64 57<65 20<65 62<73 23<73 16<65 52<76 47<77 67<46 36<77 62<51",
            250579189u},
        AnswerCase{
            "NumberFewQuiet", LevelType::NUMBER_MATCH, 3, 9, 8, 0, true, 23,
            "04<62 17<75 17<75 04<70 56<70 11<75 07<72 03<74 02<57 13<71 16<75 37<77 33<76 34<77 07<76 25<67",
            809539594u},
        AnswerCase{"Both", LevelType::COLOR_AND_NUMBER_MATCH, 10, 9, 0, 0, true, 31,
                   "01<30 - 24<56 27<03 - 42<60 11<25 37<45 - 64<56 45<04 55<11 35<77 - 46<21 26<03",
                   134354032u},
        AnswerCase{
            "BothFewWithSpecials", LevelType::COLOR_AND_NUMBER_MATCH, 3, 3, 12, 3, false, 32,
            "36<77 23<76 71<66 17<74 72<45 74<47 37<03 02<74 35<71 45<74 33<75 26<71 14<62 57<64 06<67 31<25",
            2751312580u},
        AnswerCase{
            "BothFewQuiet", LevelType::COLOR_AND_NUMBER_MATCH, 3, 2, 8, 0, true, 33,
            "31<77 37<72 24<77 02<71 04<77 03<75 22<70 13<57 52<71 15<76 35<64 24<77 27<75 77<72 21<74 61<66",
            1570406422u},
        AnswerCase{
            "BothSparse", LevelType::COLOR_AND_NUMBER_MATCH, 5, 4, 0, 0, true, 34,
            "17<61 67<52 15<71 01<54 20<72 62<72 47<74 43<71 36<13 03<70 22<76 24<20 26<00 26<04 04<70 65<26",
            669276956u}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
