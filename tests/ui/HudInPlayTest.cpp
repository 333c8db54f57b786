// The HUD over a level in play: a player's swap moves the score and the moves, and the two boosters and the
// mega gear's chooser act on the real board.
#include <gtest/gtest.h>

#include <string>

#include "board/BoardController.h"
#include "board/Gear.h"
#include "engine/InputField.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"
#include "ui/HudTestSupport.h"
#include "ui/MegaGearBox.h"
#include "ui/UIHandler.h"

using hud_test::descendant;
using hud_test::labelText;
using hud_test::where;
using testing_support::LevelFixture;

namespace {

// Drives whole levels by taps and checks what the HUD, the stored stocks and the board show
// afterwards. The constructor registers the screen templates, level() describes a board, and
// start() ties the HUD to the mode before the level begins. Stocks that a test depends on are
// stored ahead of start(). The quiet picture holds only the numbers 0 to 6, so gears written in as
// 7 or 8 are the sole ones of their number at the start. Clears are checked by gear identity: a
// cell whose gear differs from the one noted earlier has been emptied and filled again.
class HudInPlay : public ::testing::Test {
protected:
    HudInPlay() {
        hud_test::registerTemplates(test);
        LevelManager::levelNumber = 4;
    }

    // An objective level that lasts: five solid gears to remove and none on the board.
    LevelFixture::Setup level(std::string picture, int moves = Objective::kNoLimit,
                              int seconds = Objective::kNoLimit) {
        LevelFixture::Setup setup;
        setup.levelMode = LevelMode::OBJECTIVE_MODE;
        // No picture in these tests holds a solid gear at the start, so clearing ordinary gears
        // does not bring the target of five down and end the level halfway through a check.
        setup.targets = Objective::GearTargets{{GearType::SOLID_GEAR, 5}};
        setup.moves = moves;
        setup.seconds = seconds;
        setup.picture = std::move(picture);
        return setup;
    }

    // The HUD is found or created and given its mode before fixture.start(), so it is already
    // listening when the level sets itself up. A failed start is recorded, but the handler is
    // still returned.
    UIHandler& start(LevelFixture& fixture) {
        auto& handler = hud_test::hudFor(test, fixture.mode());
        EXPECT_TRUE(fixture.start());
        return handler;
    }

    // Reads the "Count" label beneath the booster's button. A missing label gives "<no label>",
    // which fails the comparison instead of passing as an empty stock.
    std::string count(UIHandler& handler, std::string_view booster) {
        return labelText(descendant(handler.object(), booster), "Count");
    }

    // Declared before the engine on purpose: members are built in order, so the level number is
    // saved before the constructor body sets it to 4, and it is put back only after the engine has
    // been destroyed.
    hud_test::ProgramState state;
    testing_support::TestEngine test;
};

TEST_F(HudInPlay, APlayersSwapMovesTheScoreAndTheMoves) {
    hud_test::storeSettings(0, 0);
    LevelFixture fixture(test,
                         level(hud_test::quietPicture({{{0, 0}, "7k"}, {{0, 1}, "7k"}, {{0, 3}, "7k"}}), 20));
    auto& handler = start(fixture);
    if (handler.moveTimeHeadingText->text.empty()) {
        // Until the level's set-up shows its counters itself.
        handler.enableMovesUI();
        handler.setMoves(fixture.mode().getCurrentMoves());
    }
    EXPECT_EQ(handler.moveTimeText->text, "20");

    // Row 0 has 7k in columns 0, 1 and 3. Swapping columns 2 and 3 brings the third one next to
    // the pair and makes a run of three.
    fixture.tap(0, 2);
    fixture.tap(0, 3);
    ASSERT_TRUE(fixture.settle());

    // Only a lower bound, because the picture fixes the starting gears and not the ones that
    // arrive later, which may match and score too. The label is therefore compared with the mode's
    // own total.
    EXPECT_GE(fixture.mode().getCurrentScore(), 30);
    EXPECT_EQ(handler.scoreText->text, "Score:" + std::to_string(fixture.mode().getCurrentScore()));
    EXPECT_EQ(handler.moveTimeHeadingText->text, "Moves");
    // One swap costs one move: 20 becomes 19, however many gears go with it.
    EXPECT_EQ(handler.moveTimeText->text, "19");
}

// With both limits the counter keeps to the seconds under "Time", and the moves have their own line.
TEST_F(HudInPlay, ALevelWithBothLimitsShowsTheSecondsAndTheMovesApart) {
    hud_test::storeSettings(0, 0);
    LevelFixture fixture(
        test, level(hud_test::quietPicture({{{0, 0}, "7k"}, {{0, 1}, "7k"}, {{0, 3}, "7k"}}), 20, 90));
    auto& handler = start(fixture);
    EXPECT_EQ(handler.moveTimeHeadingText->text, "Time");
    EXPECT_EQ(handler.secondLimitText->text, "Moves left: 20");

    fixture.tap(0, 2);
    fixture.tap(0, 3);
    ASSERT_TRUE(fixture.settle());

    EXPECT_EQ(handler.secondLimitText->text, "Moves left: 19");
    // The swap takes some of the 90 seconds to settle, so the expected text comes from the mode's
    // timer and not from a fixed number.
    EXPECT_EQ(handler.moveTimeText->text, std::to_string(fixture.mode().getCurrentTimer()));
}

TEST_F(HudInPlay, ALevelWithOneLimitLeavesTheLineUnderTheCounterEmpty) {
    LevelFixture fixture(test, level(hud_test::quietPicture(), 20));
    auto& handler = start(fixture);
    EXPECT_EQ(handler.moveTimeText->text, "20");
    EXPECT_EQ(handler.secondLimitText->text, "");
}

TEST_F(HudInPlay, GearHammerSweepsTheFrozenGearsAndSpendsOne) {
    hud_test::storeSettings(3, 0);
    LevelFixture fixture(test, level(hud_test::quietPicture({{{4, 4}, "3rF"}, {{6, 1}, "5bF"}})));
    auto& handler = start(fixture);
    // The gears are noted before the tap, since afterwards the cells hold others and there would
    // be nothing to compare with.
    const auto frozen1 = fixture.gear(4, 4);
    const auto frozen2 = fixture.gear(6, 1);

    test.tap(where(handler.object(), "GearHammerBtn"));
    ASSERT_TRUE(fixture.settle());

    EXPECT_NE(fixture.gear(4, 4), frozen1);
    EXPECT_NE(fixture.gear(6, 1), frozen2);
    EXPECT_EQ(PlayerPrefsManager::gearHammerCount(), 2);
    EXPECT_EQ(count(handler, "GearHammerBtn"), "2");
    // Two of the three hammers are left, so the button must stay usable; the next test covers the
    // last one being spent.
    EXPECT_TRUE(handler.gearHammerBtn->interactable);
}

TEST_F(HudInPlay, GearHammerIsSpentEvenOnABoardWithNothingToSweep) {
    hud_test::storeSettings(1, 0);
    LevelFixture fixture(test, level(hud_test::quietPicture()));
    auto& handler = start(fixture);
    // The whole board is kept as text, so a change in any cell would show, not just in a few
    // chosen ones.
    const std::string before = fixture.picture();

    test.tap(where(handler.object(), "GearHammerBtn"));
    ASSERT_TRUE(fixture.settle());

    EXPECT_EQ(fixture.picture(), before);
    EXPECT_EQ(PlayerPrefsManager::gearHammerCount(), 0);
    EXPECT_FALSE(handler.gearHammerBtn->interactable);
}

TEST_F(HudInPlay, PickingANumberInTheChooserClearsThoseGears) {
    hud_test::storeSettings(0, 1);
    // The three sevens differ in colour and lie far apart, so they form no match of their own. The
    // 8k shares its colour with the 7k, which shows that the pick goes by number and not by
    // colour.
    LevelFixture fixture(
        test,
        level(hud_test::quietPicture({{{0, 0}, "7k"}, {{3, 3}, "7w"}, {{6, 6}, "7o"}, {{5, 1}, "8k"}})));
    auto& handler = start(fixture);
    const auto sevens = std::vector{fixture.gear(0, 0), fixture.gear(3, 3), fixture.gear(6, 6)};
    const auto eight = fixture.gear(5, 1);

    test.tap(where(handler.object(), "MegaGearBtn"));
    auto chooser = test.world().findComponent<MegaGearBox>();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(count(handler, "MegaGearBtn"), "0") << "the stock is spent when the chooser opens";
    test.tap(where(chooser->object(), "Number7"));
    EXPECT_FALSE(chooser) << "the chooser closes with the pick";
    ASSERT_TRUE(fixture.settle());

    EXPECT_NE(fixture.gear(0, 0), sevens[0]);
    EXPECT_NE(fixture.gear(3, 3), sevens[1]);
    EXPECT_NE(fixture.gear(6, 6), sevens[2]);
    EXPECT_EQ(fixture.gear(5, 1), eight) << "only the picked number goes";
    EXPECT_GE(fixture.mode().getCurrentScore(), 30);
    // The board takes no touches while the chooser is up, so the flag must be back once the clear
    // has settled, or the player would be locked out.
    EXPECT_TRUE(fixture.mode().canClick);
}

class ChooserText : public HudInPlay, public ::testing::WithParamInterface<const char*> {};

TEST_P(ChooserText, ThatIsNoNumberUsesNothingAndKeepsTheChooserOpen) {
    hud_test::storeSettings(0, 1);
    LevelFixture fixture(test, level(hud_test::quietPicture()));
    auto& handler = start(fixture);
    test.tap(where(handler.object(), "MegaGearBtn"));
    auto chooser = test.world().findComponent<MegaGearBox>();
    ASSERT_TRUE(chooser);
    // Taken with the chooser already open, so only the effect of the bad text is compared.
    const std::string before = fixture.picture();

    // A separate field stands in for the chooser's own number entries, since useMegaGear() takes
    // its number from the text of whatever field it is handed.
    auto fieldObject = test.world().createObject("Field");
    auto& field = fieldObject->addComponent<engine::InputField>();
    field.text = GetParam();
    chooser->useMegaGear(field);
    test.step();

    EXPECT_TRUE(test.log().contains(std::string("MegaGearBox: \"") + GetParam() +
                                    "\" is not a gear number; nothing was cleared"));
    EXPECT_FALSE(test.log().contains("processMatch for mega gear"));
    EXPECT_TRUE(chooser) << "the player can still pick a number";
    // The chooser is still open, so the board must stay closed to touches until a number is
    // picked.
    EXPECT_FALSE(fixture.mode().canClick);
    EXPECT_EQ(fixture.picture(), before);
}

// "7x" and " 7" both contain a valid digit, so reading only the usable part of the text would
// wrongly accept them. 99999999999 is all digits but lies beyond a 32-bit int, whose limit is
// 2147483647.
INSTANTIATE_TEST_SUITE_P(Texts, ChooserText, ::testing::Values("", "seven", "7x", " 7", "99999999999"));

TEST_F(HudInPlay, ChooserStillOpenWhenTheTimeRunsOutClosesWithoutTouchingTheLevel) {
    hud_test::storeSettings(0, 1);
    LevelFixture fixture(test, level(hud_test::quietPicture({{{0, 0}, "7k"}}), Objective::kNoLimit, 2));
    auto& handler = start(fixture);
    // The place of the seven is worked out while the chooser is up, because its buttons cannot be
    // looked up once it has closed. The lambda uses EXPECT because ASSERT needs a function that
    // returns void.
    const engine::Vec2 seven = [&] {
        test.tap(where(handler.object(), "MegaGearBtn"));
        auto chooser = test.world().findComponent<MegaGearBox>();
        EXPECT_TRUE(chooser);
        return where(chooser->object(), "Number7");
    }();

    ASSERT_TRUE(test.stepUntil([&] { return !fixture.modeAlive(); }, 600)) << "the level's seconds run out";
    test.step();
    EXPECT_FALSE(test.world().findComponent<MegaGearBox>()) << "the chooser goes with the level";
    // Taps the spot where the seven used to be: a button left behind would still answer here.
    test.tap(seven);
    EXPECT_FALSE(test.log().contains("processMatch for mega gear"));
}

TEST_F(HudInPlay, ChooserPickedInTheFrameTheLevelEndsIsHarmless) {
    hud_test::storeSettings(0, 1);
    LevelFixture fixture(test, level(hud_test::quietPicture({{{0, 0}, "7k"}})));
    auto& handler = start(fixture);
    test.tap(where(handler.object(), "MegaGearBtn"));
    auto chooser = test.world().findComponent<MegaGearBox>();
    ASSERT_TRUE(chooser);
    // Uses the chooser's own field for the seven, so the pick carries a valid number and only the
    // missing level can stop it.
    auto field =
        descendant(chooser->object(), "Number7").findChild("Number")->getComponent<engine::InputField>();
    ASSERT_TRUE(field);

    fixture.mode().object().destroy();  // the level ends as its game-play mode goes
    // Called directly, with no step since destroy(), so the end of the level and the pick fall in
    // the same frame.
    chooser->useMegaGear(*field);

    EXPECT_FALSE(chooser);
    EXPECT_FALSE(test.log().contains("processMatch for mega gear"));
    EXPECT_FALSE(fixture.mode().canClick) << "nothing is handed back to a board that has gone";
    // Runs on for two frames, so that trouble from work put off until later would still come up
    // inside this test.
    test.step(2);
}

}  // namespace
