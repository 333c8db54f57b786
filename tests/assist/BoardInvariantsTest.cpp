// The quiet-board check finds each kind of fault it is meant to report, and nothing on a sound board.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AssistedLevel.h"
#include "assist/BoardInvariants.h"
#include "board/Board.h"
#include "board/BoardController.h"
#include "board/Gear.h"
#include "board/GearView.h"
#include "boardmodel/LevelType.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"

using testing_support::AssistedLevel;
using testing_support::LevelFixture;
using testing_support::QuietBoard;
using testing_support::TestEngine;

namespace {

struct FaultCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::function<void(AssistedLevel&)> fault;
    const char* expected;  // part of the one violation expected
};

class InvariantTest : public ::testing::TestWithParam<FaultCase> {
protected:
    TestEngine engine;
};

LevelFixture::Setup colourLevel() {
    LevelFixture::Setup setup;
    setup.levelType = LevelType::COLOR_MATCH;
    // The frozen gear at (5, 5) shares the look of the one at (2, 2) but is not filed in the
    // index, so the check must accept its absence there.
    setup.picture = QuietBoard().at(2, 2, "7k").at(5, 5, "7kF").picture();
    return setup;
}

TEST_P(InvariantTest, EachFaultIsReportedOnce) {
    AssistedLevel level(engine, colourLevel());
    // The check also looks at canClick; a board left closed would add a violation of its own to
    // the other cases.
    level.mode().canClick = true;
    // A clean result before the fault ties whatever is found afterwards to the fault alone.
    ASSERT_EQ(level.violationText(), "");
    GetParam().fault(level);
    const auto violations = level.violations();
    // The exact count shows that one fault does not set off other reports, and stopping here keeps
    // violations[0] from being read on an empty list.
    ASSERT_EQ(violations.size(), 1u) << level.violationText();
    EXPECT_NE(violations[0].find(GetParam().expected), std::string::npos) << violations[0];
}

INSTANTIATE_TEST_SUITE_P(
    Faults, InvariantTest,
    ::testing::Values(
        FaultCase{"BoardClosed", [](AssistedLevel& level) { level.mode().canClick = false; },
                  "does not accept picks"},
        FaultCase{"EmptyCell",
                  [](AssistedLevel& level) {
                      auto& controller = level.level().controller();
                      // Fetched before the cell is cleared, as the board can no longer give it
                      // afterwards.
                      auto gear = controller.GetGear(2, 2);
                      controller.setGear(2, 2, nullptr);
                      // Taken out of the index too; otherwise it would still list a gear that is
                      // off the board, a second violation.
                      level.holder().removeGear(gear);
                  },
                  "cell (2, 2) is empty"},
        FaultCase{"ViewGone",
                  [](AssistedLevel& level) {
                      // Only the view's object goes; the gear keeps its cell and its place in the
                      // index.
                      level.level().controller().GetGear(3, 3)->getGearView()->object().destroy();
                  },
                  "view is gone"},
        FaultCase{"KeyWithoutGears", [](AssistedLevel& level) { level.holder().getMap()["70"]; },
                  "key \"70\" is indexed without gears"},
        FaultCase{"GhostInIndex",
                  [](AssistedLevel& level) {
                      auto gear = level.level().controller().GetGear(2, 2);
                      // The gear also stays filed under its own key, so the extra entry under "1"
                      // is the only thing wrong.
                      level.holder().getMap()["1"].push_back(gear);
                  },
                  "not on the board under that key"},
        FaultCase{"Twice",
                  [](AssistedLevel& level) {
                      // at() throws if the key is not there, where [] would quietly create an
                      // empty list.
                      auto& sevens = level.holder().getMap().at("7");
                      sevens.push_back(sevens.front());
                  },
                  "twice"},
        FaultCase{"Unfiled", [](AssistedLevel& level) { level.holder().getMap().erase("7"); },
                  "missing from key \"7\""},
        FaultCase{"WrongCell",
                  [](AssistedLevel& level) {
                      auto& board = *level.level().controller().getBoard();
                      // Changes the gear's own position but not the board's cell, so the two
                      // disagree about where it is.
                      board.GetGear(0, 0)->setPosition({0, 1});
                  },
                  "cell (0, 0) holds a gear"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
