/*
 * Exercises the board controller against a small scene whose mode records what reaches it: score,
 * new, shifted and selected gears, and rescans. Boards are loaded from text pictures or filled
 * completely, then queried, cleared, refilled or torn down through the controller. Cells change at
 * once while the views move or vanish over later frames, so tests settle the scene before they
 * count views or check resting positions.
 */
#include <gtest/gtest.h>

#include "board/BoardController.h"
#include "board/GearView.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "support/BoardPicture.h"
#include "support/TestEngine.h"

using testing_support::BoardScene;
using testing_support::TestEngine;

namespace {

using GearList = std::vector<std::shared_ptr<Gear>>;

// Keeps the order of the list and writes "-" for an absent gear, so one comparison checks order,
// cells and gaps together. A cell is written row first: "2,1" is row 2, column 1.
std::vector<std::string> cellsOf(const GearList& gears) {
    std::vector<std::string> cells;
    for (const auto& gear : gears) {
        cells.push_back(gear ? std::to_string(gear->getRow()) + "," + std::to_string(gear->getColumn())
                             : "-");
    }
    return cells;
}
using Cells = std::vector<std::string>;

// The last line is row 0, so 7kS stands at 0,1 and 2bS at 2,1. S marks a solid gear and F a frozen
// one; a gear with neither is ordinary.
constexpr const char* kMixed =
    "1r 2bS 1r\n"
    "3g 1rF 5g\n"
    "1y 7kS 1b\n";

TEST(BoardControllerQueries, WalkRowByRowFromTheBottom) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(scene.load(kMixed));
    auto& controller = scene.controller();
    EXPECT_EQ(cellsOf(controller.getAllNormalGears()), (Cells{"0,0", "0,2", "1,0", "1,2", "2,0", "2,2"}));
    // Selecting by number takes the frozen gear at 1,1 too, which getAllNormalGears leaves out.
    EXPECT_EQ(cellsOf(controller.selectGears(1)), (Cells{"0,0", "0,2", "1,1", "2,0", "2,2"}));
    EXPECT_EQ(cellsOf(controller.selectGears(engine.engine().resources().sprite("Gears/1"))),
              (Cells{"1,1", "2,0", "2,2"}));
    EXPECT_EQ(cellsOf(controller.selectFrozenGears()), (Cells{"1,1"}));
    // None of these queries may score, unlike selectSolidGears, which hits the gears it looks at.
    EXPECT_EQ(scene.mode().score, 0);
}

TEST(BoardControllerQueries, AllGearsHasAnAbsentEntryForEachEmptyCell) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(
        scene.load("1r . 1r\n"
                   "3g . 5g\n"
                   "1y 7k 1b\n"));
    // Each row keeps three entries, so the gaps in column 1 of rows 1 and 2 come fifth and eighth.
    // Position in the list therefore still tells the cell.
    EXPECT_EQ(cellsOf(scene.controller().getAllGears()),
              (Cells{"0,0", "0,1", "0,2", "1,0", "-", "1,2", "2,0", "-", "2,2"}));
}

TEST(BoardControllerQueries, SolidGearsAreHitByTheAsking) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(scene.load(kMixed));
    // The first hit only cracks a solid gear. The score is set back afterwards so that the check
    // below sees only what selectSolidGears adds.
    scene.gear(2, 1)->canGearBeDestoyed(false);  // cracked
    scene.mode().score = 0;
    EXPECT_EQ(cellsOf(scene.controller().selectSolidGears()), (Cells{"0,1"}));
    // Only the uncracked gear is listed, yet the score rises by 20, twice what a single hit on an
    // intact solid gear brings in the removal test below. Calling this query therefore changes the
    // game.
    EXPECT_EQ(scene.mode().score, 20);
}

TEST(BoardControllerRemoval, FiltersOrdinarySolidAndFrozenGears) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(scene.load(kMixed));
    auto ordinary = scene.gear(0, 0);
    auto solid = scene.gear(0, 1);
    auto frozen = scene.gear(1, 1);
    GearList list{ordinary, solid, frozen, nullptr};
    // The list is edited in place. With false, the frozen gear is dropped, and the solid one is
    // dropped too but takes a hit, which scores 10 and reports it as a new gear. The absent entry
    // stays, so callers must still expect null afterwards.
    scene.controller().selectGearsThatCanBeDestroyed(list, false);
    EXPECT_EQ(list, (GearList{ordinary, nullptr}));
    EXPECT_EQ(scene.mode().score, 10);
    EXPECT_EQ(scene.mode().newGears, GearList{solid});

    GearList fromMega{ordinary, frozen};
    // With true the frozen gear stays in the list.
    scene.controller().selectGearsThatCanBeDestroyed(fromMega, true);
    EXPECT_EQ(fromMega, (GearList{ordinary, frozen}));
}

TEST(BoardControllerRemoval, ClearGearsEmptiesCellsAndScores) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(scene.load(kMixed));
    // With false each removed gear scores 10, so two make 20; the later call with true empties its
    // cell without scoring.
    scene.controller().clearGears({scene.gear(0, 0), scene.gear(0, 2)}, false);
    EXPECT_EQ(scene.picture(), "1r 2bS 1r\n3g 1rF 5g\n. 7kS .\n");
    EXPECT_EQ(scene.mode().score, 20);
    scene.controller().clearGears({scene.gear(1, 0)}, true);
    EXPECT_EQ(scene.mode().score, 20);
    EXPECT_TRUE(scene.settle());
    // Nine gears less three cleared leave six views, counted only after settling because a cleared
    // gear's view takes some frames to go.
    EXPECT_EQ(engine.world().findComponents<GearView>().size(), 6u);
}

TEST(BoardControllerRefill, CreateGearsFillsTheTopOfTheColumnTopFirst) {
    TestEngine engine;
    BoardScene scene(engine);
    scene.fill();
    scene.controller().clearGears({scene.gear(7, 3), scene.gear(6, 3)}, true);
    ASSERT_TRUE(scene.settle());
    // Asks for two gears in column 3. The result starts with the top row, so placed[0] belongs to
    // row 7 and placed[1] to row 6.
    const auto placed = scene.controller().createGears(3, 2);
    EXPECT_EQ(cellsOf(placed), (Cells{"7,3", "6,3"}));
    EXPECT_EQ(scene.gear(7, 3), placed[0]);
    EXPECT_EQ(scene.gear(6, 3), placed[1]);
    // The lower enters from the height of a ninth row, the upper a cell above it.
    EXPECT_NEAR(placed[1]->getGearView()->object().position().y, 2.26f, 0.1f);
    // Rows are 0.6 apart and row 0 lies at -2.54, so the entry heights are -2.54 + 0.6 * 8 = 2.26
    // and -2.54 + 0.6 * 9 = 2.86.
    EXPECT_NEAR(placed[0]->getGearView()->object().position().y, 2.86f, 0.1f);
    ASSERT_TRUE(scene.settle());
    EXPECT_EQ(scene.mode().shifted.size(), 2u);
    // At rest the lower gear lies at the height of row 6, -2.54 + 3.6 = 1.06.
    EXPECT_NEAR(placed[1]->getGearView()->object().position().y, -2.54f + 0.6f * 6, 1e-4f);
}

TEST(BoardControllerRefill, AGearForAnOccupiedCellIsDroppedButUsesItsRow) {
    TestEngine engine;
    BoardScene scene(engine);
    scene.fill();
    scene.controller().clearGears({scene.gear(6, 3)}, true);
    ASSERT_TRUE(scene.settle());
    const auto before = scene.gear(7, 3);
    // Two gears are asked for but only row 6 is free. The one for row 7 is dropped and the other
    // still goes to row 6, so the result can be shorter than the count asked for.
    const auto placed = scene.controller().createGears(3, 2);
    EXPECT_EQ(cellsOf(placed), (Cells{"6,3"}));
    EXPECT_EQ(scene.gear(7, 3), before);
    EXPECT_TRUE(engine.log().contains("destroyed new gear"));
    ASSERT_TRUE(scene.settle());
    // 63 remaining gears and one new one make 64; a higher count would mean the dropped gear had
    // left its view behind.
    EXPECT_EQ(engine.world().findComponents<GearView>().size(), 64u);
}

TEST(BoardControllerSpecialGears, ASolidGearAsksForARescanAMegaGearDoesNot) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(
        scene.load("1r 2b 1r\n"
                   "3g . 5g\n"
                   "1y . 1b\n"));
    // The arguments after the kind are number, row and column, then the sprite, which is null
    // here.
    auto mega = scene.controller().generateSpecialGear(GearType::MEGA_GEAR, 6, 0, 1, nullptr);
    ASSERT_NE(mega, nullptr);
    EXPECT_EQ(mega->getNumber(), 6);
    EXPECT_EQ(scene.gear(0, 1), mega);
    EXPECT_EQ(scene.mode().rescans, 0);
    auto solid = scene.controller().generateSpecialGear(GearType::SOLID_GEAR, 2, 1, 1,
                                                        engine.engine().resources().sprite("Gears/4"));
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(scene.mode().rescans, 1);
    EXPECT_EQ(scene.mode().newGears, (GearList{std::shared_ptr<Gear>(mega), std::shared_ptr<Gear>(solid)}));
    // The mega gear was made without a given sprite, so its colour letter is read from the gear
    // instead of being written into the expected picture.
    EXPECT_EQ(scene.picture(), "1r 2b 1r\n3g 2gS 5g\n1y " + std::to_string(mega->getNumber()) + "" +
                                   testing_support::colourLetter(mega->getSpriteIndex()) + "M 1b\n");
    // Into a taken cell: dropped, not stored, not reported.
    EXPECT_EQ(scene.controller().generateSpecialGear(GearType::FROZEN_GEAR, 1, 2, 2, nullptr), nullptr);
    // Still only the mega and the solid gear.
    EXPECT_EQ(scene.mode().newGears.size(), 2u);
    EXPECT_TRUE(scene.mode().frozenGears.size() == 1u);  // it did register while it was made
    // Kinds that cannot be put into a cell.
    EXPECT_EQ(scene.controller().generateSpecialGear(GearType::TIMER_GEAR, 1, 0, 0, nullptr), nullptr);
    EXPECT_TRUE(engine.log().contains(
        "a special gear of kind 2 cannot be put into a cell; only solid, frozen and mega gears can"));
    ASSERT_TRUE(scene.settle());
    // Both placed gears are reported as shifted, in the order they were made; the dropped frozen
    // gear is not.
    EXPECT_EQ(scene.mode().shifted, (GearList{std::shared_ptr<Gear>(mega), std::shared_ptr<Gear>(solid)}));
}

TEST(BoardControllerForwarding, SelectionsScoresAndChangesReachTheMode) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(scene.load(kMixed));
    auto gear = scene.gear(0, 0);
    gear->onSelected();
    scene.controller().triggerBeforeChange(gear);
    scene.controller().triggerAfterChange(gear);
    scene.controller().addScore(7);
    // These are set after the board was loaded; the getters below must pass on the mode's present
    // values.
    scene.mode().control = Control::DRAG;
    scene.mode().megaGearThreshold = 5;
    EXPECT_EQ(scene.mode().selected, GearList{gear});
    EXPECT_EQ(scene.mode().beforeChange, GearList{gear});
    EXPECT_EQ(scene.mode().afterChange, GearList{gear});
    EXPECT_EQ(scene.mode().score, 7);
    EXPECT_EQ(gear->getGameControl(), Control::DRAG);
    EXPECT_EQ(scene.controller().getMegaGearThreshold(), 5);
}

TEST(BoardControllerHints, PlayAndStopThePulse) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(scene.load(kMixed));
    auto gear = scene.gear(0, 0);
    scene.controller().playHintAnimation(gear);
    engine.step(20);
    EXPECT_GT(gear->getGearView()->object().localScale().x, 1.05f);
    scene.controller().stopHintAnimation(gear);
    // No frame is stepped after stopping, so the scale must be back to one as soon as the call
    // returns.
    EXPECT_EQ(gear->getGearView()->object().localScale(), engine::Vec3::one());
    // An absent gear is accepted; the test passes if the call simply returns.
    scene.controller().playHintAnimation(nullptr);
}

TEST(BoardControllerShiftGears, ListsTheGearsAboveAndEnlargesThem) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(scene.load(kMixed));
    // The gear at 0,1 itself is left out; only those above it in column 1 are returned, lowest
    // first.
    const auto above = scene.controller().shiftGears(1, 0, 5);
    EXPECT_EQ(cellsOf(above), (Cells{"1,1", "2,1"}));
    EXPECT_NEAR(above[0]->getGearView()->object().localScale().x, 1.3f, 1e-6f);
    // The gears are listed and enlarged but keep their cells on the board.
    EXPECT_EQ(scene.gear(1, 1), above[0]);
}

TEST(BoardControllerTearDown, DestroyBoardClearsWithoutScoreAndRemovesItsObjects) {
    TestEngine engine;
    BoardScene scene(engine);
    scene.fill();
    auto parent = scene.controller().getGearsParent();
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->children().size(), 64u);
    // Both references are taken before the teardown, as the controller may not be used after it.
    // They turn false once their objects are gone.
    auto controllerObject = scene.controller().objectRef();
    scene.controller().destroyBoard();
    // Removing 64 gears at 10 each would have scored 640, so the teardown must clear without
    // scoring.
    EXPECT_EQ(scene.mode().score, 0);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(controllerObject);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            // Read through the scene's board, because the controller no longer exists here.
            EXPECT_EQ(scene.board().GetGear(row, column), nullptr);
        }
    }
    engine.step();
    EXPECT_TRUE(engine.world().findComponents<GearView>(true).empty());
}

}  // namespace
