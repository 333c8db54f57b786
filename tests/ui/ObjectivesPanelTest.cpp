// The per-kind objectives panel and the board-type notice: texts by level number, kinds shown and hidden,
// counts as they go down, and the notice's hold on the board.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boardmodel/GearType.h"
#include "engine/Label.h"
#include "gameplay/Objective.h"
#include "levels/ObjectivesPanel.h"
#include "support/TestEngine.h"
#include "ui/BoardTypeBox.h"
#include "ui/HudTestSupport.h"

namespace {

// Checks how a level's objective is put to the player: the board-type text, the panel's entries
// and counts, the timed notice and the objective in words. The panel tests hand targets to
// setObjective(), which chooses the entries to show, and then change the targets and call
// updateObjects(), which only refreshes counts. Some keep their own pointer to the target map, so
// a change made there is seen through the objective. The notice tests watch the mode's canClick
// flag, which is off while the notice is up and on again once it has gone.
struct LevelText {
    int levelNumber;
    const char* text;
};

class BoardTypeText : public ::testing::TestWithParam<LevelText> {};

TEST_P(BoardTypeText, IsChosenByTheLevelNumber) {
    EXPECT_EQ(BoardTypeBox::boardTypeTextFor(GetParam().levelNumber), GetParam().text);
}

// The cases sit on both edges of each band of ten levels: 1 and 10, 11 and 20, 21 and 30. A
// boundary that is off by one level fails here.
INSTANTIATE_TEST_SUITE_P(Levels, BoardTypeText,
                         ::testing::Values(LevelText{1, "Match Gear Colors to solve board!"},
                                           LevelText{10, "Match Gear Colors to solve board!"},
                                           LevelText{11, "Match Gear Numbers to solve board!"},
                                           LevelText{20, "Match Gear Numbers to solve board!"},
                                           LevelText{21, "Match both Gear Colors & Numbers to solve board!"},
                                           LevelText{30,
                                                     "Match both Gear Colors & Numbers to solve board!"}));

// The targets are moved into a map that the objective shares. Tests that need to change counts
// later build the map themselves and keep a pointer to it.
std::shared_ptr<Objective> objectiveWith(Objective::GearTargets targets) {
    auto objective = std::make_shared<Objective>();
    objective->setGearSpecificTarget(std::make_shared<Objective::GearTargets>(std::move(targets)));
    return objective;
}

class ObjectivesPanelTest : public ::testing::Test {
protected:
    // The level whose objectives the panel shows.
    static constexpr int kLevel = 15;

    // The templates must be registered before "GamePlayUI" can be instantiated. The panel is taken
    // from inside that HUD, so its entries and labels are wired as in play.
    ObjectivesPanelTest() {
        hud_test::registerTemplates(test);
        hud = test.engine().resources().instantiate("GamePlayUI");
        panel = hud->getComponentInChildren<ObjectivesPanel>();
    }

    // Reads the entry's own flag, so the answer does not depend on whether the panel around it is
    // hidden.
    bool shown(GearType kind) const { return entry(kind).activeSelf(); }
    std::string count(GearType kind) const { return panel->objectivesCount[index(kind)]->text; }
    engine::SceneObject& entry(GearType kind) const { return *panel->objectsToShow[index(kind)]; }
    // Kinds count from 1 and the panel's lists from 0: TIMER_GEAR is 2 and so uses entry 1. A kind
    // of value 0 would wrap round to a huge index, so it must not be passed.
    static std::size_t index(GearType kind) { return static_cast<std::size_t>(kind) - 1; }

    hud_test::ProgramState state;
    testing_support::TestEngine test;
    engine::Ref<engine::SceneObject> hud;
    engine::Ref<ObjectivesPanel> panel;
};

TEST_F(ObjectivesPanelTest, ShowsTheKindsAskedForWithTheirCounts) {
    // Stops the test here if the list is not six long, because the helpers index it without a
    // range check.
    ASSERT_EQ(panel->objectsToShow.size(), 6u);
    auto objective =
        objectiveWith({{GearType::SOLID_GEAR, 4}, {GearType::FROZEN_GEAR, 2}, {GearType::TIMER_GEAR, 0}});
    panel->setObjective(*objective, kLevel);

    // Level 15 falls in the band from 11 to 20, which asks for numbers.
    EXPECT_EQ(panel->boardTypeText->text, "Match Gear Numbers to solve board!");
    EXPECT_TRUE(shown(GearType::SOLID_GEAR));
    EXPECT_EQ(count(GearType::SOLID_GEAR), "4");
    EXPECT_TRUE(shown(GearType::FROZEN_GEAR));
    EXPECT_EQ(count(GearType::FROZEN_GEAR), "2");
    EXPECT_FALSE(shown(GearType::TIMER_GEAR)) << "a target of 0 is nothing to show";
    // These kinds are not in the target map at all, and they must be hidden just like a kind whose
    // target is 0.
    for (GearType missing :
         {GearType::NUMBER_CHANGE_GEAR, GearType::COLOR_CHANGE_GEAR, GearType::MEGA_GEAR}) {
        EXPECT_FALSE(shown(missing)) << static_cast<int>(missing);
    }
}

TEST_F(ObjectivesPanelTest, AKindThatReachesZeroStaysAndReadsZero) {
    auto targets = std::make_shared<Objective::GearTargets>(
        Objective::GearTargets{{GearType::SOLID_GEAR, 2}, {GearType::MEGA_GEAR, 1}});
    Objective objective;
    objective.setGearSpecificTarget(targets);
    panel->setObjective(objective, kLevel);

    (*targets)[GearType::SOLID_GEAR] = 1;
    (*targets)[GearType::MEGA_GEAR] = 0;
    (*targets)[GearType::FROZEN_GEAR] = 3;  // a kind that was hidden at start stays hidden
    // Visibility was settled by setObjective(), so this call changes numbers only: solid goes from
    // 2 to 1, mega from 1 to 0, and the new frozen target brings up no entry.
    panel->updateObjects(objective);

    EXPECT_EQ(count(GearType::SOLID_GEAR), "1");
    EXPECT_TRUE(shown(GearType::MEGA_GEAR));
    EXPECT_EQ(count(GearType::MEGA_GEAR), "0");
    EXPECT_FALSE(shown(GearType::FROZEN_GEAR));
    EXPECT_EQ(count(GearType::FROZEN_GEAR), "0") << "hidden entries are not written";
}

TEST_F(ObjectivesPanelTest, UpdatesSkipEntriesInsideAHiddenPanel) {
    auto targets =
        std::make_shared<Objective::GearTargets>(Objective::GearTargets{{GearType::SOLID_GEAR, 2}});
    Objective objective;
    objective.setGearSpecificTarget(targets);
    panel->setObjective(objective, kLevel);
    panel->object().setActive(false);  // a score level hides the whole panel
    (*targets)[GearType::SOLID_GEAR] = 1;
    panel->updateObjects(objective);
    // The target is now 1 but the label still reads 2, although the solid entry itself was never
    // hidden. The update therefore has to take account of the panel above the entry too.
    EXPECT_EQ(count(GearType::SOLID_GEAR), "2");
}

TEST_F(ObjectivesPanelTest, WithoutABoardTypeLabelOnlyTheCountsAreSet) {
    auto object = test.world().createObject("LevelMapObjectives");
    // No board-type label is given to this panel, so setObjective() has to manage without one.
    auto& mapPanel = object->addComponent<ObjectivesPanel>();
    // Builds two entries only, each carrying its own count label, so the panel must also cope with
    // having fewer entries than there are kinds.
    for (int i = 0; i < 2; ++i) {
        auto entryObject = object->createChild("Entry" + std::to_string(i));
        mapPanel.objectsToShow.push_back(entryObject);
        mapPanel.objectivesCount.push_back(entryObject->addComponent<engine::Label>().ref<engine::Label>());
    }
    // The temporary objective is gone once this statement ends, so the checks below read only what
    // was written to the entries and labels.
    mapPanel.setObjective(*objectiveWith({{GearType::TIMER_GEAR, 5}}), kLevel);
    EXPECT_FALSE(mapPanel.objectsToShow[0]->activeSelf());
    EXPECT_TRUE(mapPanel.objectsToShow[1]->activeSelf());
    EXPECT_EQ(mapPanel.objectivesCount[1]->text, "5");
}

TEST_F(ObjectivesPanelTest, TooFewCountLabelsIsReportedNotACrash) {
    auto object = test.world().createObject("BrokenPanel");
    auto& broken = object->addComponent<ObjectivesPanel>();
    // Two entries but a single label: entry 1 has nowhere to write its count. Both kinds get a
    // target above 0 below, so that entry really is reached.
    broken.objectsToShow.push_back(object->createChild("Solid"));
    broken.objectsToShow.push_back(object->createChild("Timer"));
    broken.objectivesCount.push_back(
        object->createChild("SolidCount")->addComponent<engine::Label>().ref<engine::Label>());
    auto objective = objectiveWith({{GearType::SOLID_GEAR, 1}, {GearType::TIMER_GEAR, 2}});
    broken.setObjective(*objective, kLevel);
    // Updating goes over the same uneven lists, so it must survive the missing label as well as
    // the set-up does.
    broken.updateObjects(*objective);
    EXPECT_TRUE(test.log().contains(
        "ObjectivesPanel: entry 1 has a picture but no count label (1 count labels for 2 entries)"));
    EXPECT_EQ(broken.objectivesCount[0]->text, "1");
    // A missing label costs only the number; the player still sees that the kind is asked for.
    EXPECT_TRUE(broken.objectsToShow[1]->activeSelf());
}

class BoardTypeBoxTest : public ::testing::Test {
protected:
    BoardTypeBoxTest() { hud_test::registerTemplates(test); }
    // The notice as a level opens it, over that level's board.
    engine::Ref<engine::SceneObject> openNotice() {
        // The mode is handed over straight after creation, before a frame runs, so the notice
        // already knows which board to hold.
        auto notice = test.engine().resources().instantiate("BoardType");
        notice->getComponent<BoardTypeBox>()->setMode(mode);
        return notice;
    }
    hud_test::ProgramState state;
    testing_support::TestEngine test;
    // Built from the engine, so it has to stay declared below test; members are initialised in the
    // order they are declared.
    ObjectiveGamePlayMode& mode =
        test.world().createObject("IGamePlayMode")->addComponent<ObjectiveGamePlayMode>();
};

TEST_F(BoardTypeBoxTest, HoldsTheBoardForTwoSecondsAndThenGoes) {
    // Starts with the board open, so that the closed flag after the first frame is the notice's
    // doing.
    mode.canClick = true;
    auto notice = openNotice();
    auto box = notice->getComponent<BoardTypeBox>();
    box->setLevelNumber(21);
    test.step();
    EXPECT_FALSE(mode.canClick);
    // Read as one text; shown on two lines at its readable size.
    EXPECT_EQ(box->boardTypeText->text, "Match both Gear Colors &\nNumbers to solve board!");

    // 1.8 seconds is short of the two, and a further 0.4 makes 2.2, so both checks keep clear of
    // the exact moment and do not hang on a single frame.
    test.stepSeconds(1.8f);
    EXPECT_TRUE(notice) << "still up before its two seconds are over";
    EXPECT_FALSE(mode.canClick);

    test.stepSeconds(0.4f);
    EXPECT_FALSE(notice);
    EXPECT_TRUE(mode.canClick);
}

TEST_F(BoardTypeBoxTest, GivesTheBoardBackWhenRemovedEarly) {
    auto notice = openNotice();
    test.step();
    EXPECT_FALSE(mode.canClick);
    // Removed after one frame, far short of two seconds. The board must come back here as well, or
    // it would stay closed with nothing left to open it.
    notice->destroy();
    test.step();
    EXPECT_TRUE(mode.canClick);
}

// The objective in words, kind by kind in the panel's order, one or many.
TEST(ObjectiveWords, SayWhatToDoWithEachKind) {
    Objective objective;
    // Frozen is listed before solid here, yet solid comes first in the text, so the wording does
    // not follow the order of this list. The single mega gear covers the form without an "s".
    objective.setGearSpecificTarget(std::make_shared<Objective::GearTargets>(Objective::GearTargets{
        {GearType::FROZEN_GEAR, 2}, {GearType::SOLID_GEAR, 3}, {GearType::MEGA_GEAR, 1}}));
    EXPECT_EQ(ObjectivesPanel::wordsFor(objective),
              "Break 3 solid gears, free 2 frozen gears, fire 1 mega gear");
    // No target map has been set on this objective, and wordsFor() must cope with that.
    EXPECT_EQ(ObjectivesPanel::wordsFor(Objective{}), "");
}

}  // namespace
