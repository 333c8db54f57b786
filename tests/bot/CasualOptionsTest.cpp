// What the casual player can see on a board: swaps that stand, near and far, and mega gear taps, with what
// each removes at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

#include "boardmodel/BoardModel.h"
#include "boardmodel/MoveOutcome.h"
#include "bot/CasualOptions.h"
#include "support/BoardModelPicture.h"

using testing_support::boardModelOf;

namespace {

// The board as the player finds it: the control, a gear still selected, the swaps the game refused.
struct Look {
    Control control = Control::TOUCH;
    int selected = -1;
    bool nothingSelected = true;
    std::vector<std::pair<int, int>> refused;
};

std::vector<CasualPlayer::Option> optionsOf(const char* picture, const Look& look = {}) {
    const BoardModel board = boardModelOf(picture);
    const MatchRules rules{LevelType::COLOR_MATCH, 3, 4};
    StandingMoves moves;
    return casualOptions(
        MoveContext{board, rules, look.control, look.selected, look.nothingSelected, look.refused}, moves);
}

int cellOf(int row, int column) {
    return BoardModel::cellOf(row, column);
}

// Rows count from the bottom (the picture's last line is row 0): two reds in row 1 and a third below the
// gap, at row 0, column 2; the red at the top right only a far swap would bring in.
constexpr const char* kBoard =
    "1b 2y 3g 4r\n"
    "5g 6s 7b 8y\n"
    "9r 0r 1y 2b\n"
    "3b 4g 5r 6s\n";

bool has(const std::vector<CasualPlayer::Option>& options, int a, int b) {
    return std::any_of(options.begin(), options.end(), [a, b](const CasualPlayer::Option& option) {
        return (option.cellA == a && option.cellB == b) || (option.cellA == b && option.cellB == a);
    });
}

TEST(CasualOptions, EverySwapThatStandsNearOrFarOnceWithWhatItTakesAtOnce) {
    const BoardModel board = boardModelOf(kBoard);
    const MatchRules rules{LevelType::COLOR_MATCH, 3, 4};
    const auto options = optionsOf(kBoard);
    for (int a = 0; a < BoardModel::kCells; ++a) {
        for (int b = a + 1; b < BoardModel::kCells; ++b) {
            if (!board.containsCell(a) || !board.containsCell(b)) {
                continue;
            }
            const MoveOutcome forward = move_rules::trySwap(board, a, b, rules);
            const MoveOutcome backward = move_rules::trySwap(board, b, a, rules);
            const auto samePair = [&](const CasualPlayer::Option& option) {
                return std::minmax(option.cellA, option.cellB) == std::minmax(a, b);
            };
            const auto found = std::find_if(options.begin(), options.end(), samePair);
            const auto others = std::count_if(options.begin(), options.end(), samePair);
            EXPECT_EQ(others, forward.stands || backward.stands ? 1 : 0) << a << " " << b;
            if (found != options.end()) {
                EXPECT_FALSE(found->megaGear);
                EXPECT_EQ(found->removed, std::max(forward.stands ? forward.gearsLeaving() : 0,
                                                   backward.stands ? backward.gearsLeaving() : 0));
            }
        }
    }
    EXPECT_TRUE(has(options, cellOf(0, 2), cellOf(1, 2)));  // the red below the gap goes up
    EXPECT_TRUE(has(options, cellOf(3, 3), cellOf(1, 2)));  // and the far red across the board
}

TEST(CasualOptions, AMoveTheGameRefusedIsNotOfferedAgain) {
    const int below = cellOf(0, 2);
    const int gap = cellOf(1, 2);
    Look look;
    look.refused = {{below, gap}, {gap, below}};
    EXPECT_FALSE(has(optionsOf(kBoard, look), below, gap));
}

TEST(CasualOptions, ASelectedGearPairsWithTheNextTapUnderTouch) {
    Look look;
    look.selected = cellOf(0, 2);
    look.nothingSelected = false;
    const auto options = optionsOf(kBoard, look);
    ASSERT_FALSE(options.empty());
    for (const auto& option : options) {
        EXPECT_EQ(option.cellA, cellOf(0, 2));
    }
}

TEST(CasualOptions, AMegaGearIsATapUnlessAGearIsHeldUnderDrag) {
    constexpr const char* withMega =
        "1b 2y 3g 4r\n"
        "5g 6sM 7b 8y\n"
        "9r 0r 1y 2b\n"
        "3b 4g 5r 6s\n";
    const auto options = optionsOf(withMega);
    const int mega = cellOf(2, 1);
    EXPECT_TRUE(std::any_of(options.begin(), options.end(), [mega](const CasualPlayer::Option& option) {
        return option.megaGear && option.cellA == mega && option.cellB == mega;
    }));
    Look dragging;
    dragging.control = Control::DRAG;
    dragging.nothingSelected = false;
    const auto whileHeld = optionsOf(withMega, dragging);
    EXPECT_TRUE(std::none_of(whileHeld.begin(), whileHeld.end(),
                             [](const CasualPlayer::Option& option) { return option.megaGear; }));
}

// The bot keeps one table while it looks at a board again and again, and through every board of a level:
// what it offers must never lag behind the board, the rules or the moves refused since.
TEST(CasualOptions, AKeptTableAnswersAsAFreshOne) {
    constexpr const char* withMega =
        "1b 2y 3g 4r\n"
        "5g 6sM 7b 8y\n"
        "9r 0r 1y 2b\n"
        "3b 4g 5r 6s\n";
    Look refusing;
    refusing.refused = {{cellOf(0, 2), cellOf(1, 2)}, {cellOf(1, 2), cellOf(0, 2)}};
    Look selecting;
    selecting.selected = cellOf(0, 2);
    selecting.nothingSelected = false;
    Look holding;
    holding.control = Control::DRAG;
    holding.nothingSelected = false;
    struct Case {
        const char* picture;
        MatchRules rules;
        Look look;
    };
    const MatchRules three{LevelType::COLOR_MATCH, 3, 4};
    const MatchRules numbers{LevelType::NUMBER_MATCH, 3, 4};
    const Case cases[] = {{kBoard, three, {}},      {kBoard, three, refusing}, {kBoard, three, selecting},
                          {kBoard, numbers, {}},    {withMega, three, {}},     {withMega, three, holding},
                          {kBoard, three, refusing}};
    StandingMoves kept;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const BoardModel board = boardModelOf(c.picture);
        const MoveContext context{
            board, c.rules, c.look.control, c.look.selected, c.look.nothingSelected, c.look.refused};
        StandingMoves fresh;
        const auto expected = casualOptions(context, fresh);
        const auto seen = casualOptions(context, kept);
        ASSERT_EQ(seen.size(), expected.size()) << "case " << i;
        for (std::size_t k = 0; k < seen.size(); ++k) {
            EXPECT_EQ(
                std::tie(seen[k].cellA, seen[k].cellB, seen[k].megaGear, seen[k].removed),
                std::tie(expected[k].cellA, expected[k].cellB, expected[k].megaGear, expected[k].removed))
                << "case " << i << ", option " << k;
        }
    }
}

}  // namespace
