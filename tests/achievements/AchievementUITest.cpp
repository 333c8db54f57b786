/*
 * Opens the real achievement screen in a test engine and compares what its rows display with the
 * manager's list. The fixture registers the screen templates, starts a manager in the world and
 * steps once; each test then changes the list or its flags, instantiates a screen, and steps again
 * so that the screen can fill its rows. Labels, medals and notes are read back through the scene
 * tree, by child name. The last test leaves the fixture out, because it needs a world in which no
 * manager has started.
 */
#include <gtest/gtest.h>

#include <string>

#include "achievements/AchievementComponent.h"
#include "achievements/AchievementManager.h"
#include "achievements/AchievementUI.h"
#include "app/AchievementCatalogue.h"
#include "app/AchievementTemplates.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

// Keeps one engine per test, so a flag set in one test can't show up on the screen of another.
class AchievementScreen : public ::testing::Test {
protected:
    // The templates must be registered before a test instantiates a screen by name. The step lets
    // the manager start, so its list is ready before a test unlocks anything or opens the screen.
    AchievementScreen() {
        app::registerAchievementTemplates(test.engine().resources());
        auto home = test.world().createObject("Home");
        manager = &app::addAchievementManager(*home);
        test.step();
    }

    // The step after instantiating is what lets the screen fill its rows; without it a test would
    // look at the bare template.
    engine::Ref<engine::SceneObject> openScreen() {
        auto screen = test.engine().resources().instantiate("AchievementUI");
        test.step();
        return screen;
    }

    // The holder is searched for at any depth, but only its direct children count as rows, in the
    // order in which they were added.
    std::vector<engine::Ref<engine::SceneObject>> rows(engine::SceneObject& screen) {
        return screen.findDescendant("Holder")->children();
    }

    static std::string labelOf(engine::SceneObject& row, const char* name) {
        return row.findChild(name)->getComponent<engine::Label>()->text;
    }
    std::shared_ptr<const engine::Sprite> medalOf(engine::SceneObject& row) {
        return row.findChild("Medal")->getComponent<engine::Image>()->sprite;
    }
    std::shared_ptr<const engine::Sprite> sprite(const char* name) {
        return test.engine().resources().sprite(name);
    }

    TestEngine test;
    // Belongs to the Home object in the test's world, so it is valid only as long as that object
    // lives.
    AchievementManager* manager = nullptr;
};

TEST_F(AchievementScreen, ShowsEveryAchievementInListOrderWithItsMedal) {
    manager->setAchievement(0);
    manager->setAchievement(8);
    auto screen = openScreen();
    auto shown = rows(*screen);
    const auto& list = manager->achievementData.achievements;
    ASSERT_EQ(shown.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(labelOf(*shown[i], "Heading"), list[i].achievementName);
        EXPECT_EQ(labelOf(*shown[i], "Description"), list[i].description);
        const bool achieved = i == 0 || i == 8;
        // Shared pointers compare by address, so this relies on the resources handing out one and
        // the same sprite for a name. Only rows 0 and 8 were unlocked, hence every other row must
        // carry the locked medal.
        EXPECT_EQ(medalOf(*shown[i]),
                  sprite(achieved ? "Achievements/MedalAchieved" : "Achievements/MedalLocked"))
            << "row " << i;
    }
    // The rows stand one below the other.
    EXPECT_GT(shown[0]->position().y, shown[1]->position().y);
}

// The place no play unlocks keeps its row, greyed and saying so; every other row carries no note.
TEST_F(AchievementScreen, TheChallengeNotInTheGameYetIsMarkedAsSuch) {
    auto screen = openScreen();
    auto shown = rows(*screen);
    ASSERT_EQ(shown.size(), manager->achievementData.achievements.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const bool earnable = AchievementManager::canBeEarned(static_cast<int>(i));
        EXPECT_EQ(labelOf(*shown[i], "Note"), earnable ? "" : AchievementComponent::kNotYetInGame)
            << "row " << i;
        // Compares two booleans, so it checks both directions: a row that can't be earned must be
        // see-through, and one that can must be fully opaque.
        EXPECT_EQ(shown[i]->findChild("Medal")->getComponent<engine::Image>()->color.a < 1, !earnable)
            << "row " << i;
    }
    EXPECT_EQ(labelOf(*shown[5], "Heading"), "Coming Soon");
}

TEST_F(AchievementScreen, RowsAlreadyLaidOutAreFilledAndMoreAreAdded) {
    // A screen whose layout has two rows already; the list has more.
    test.engine().resources().addTemplate("TwoRowScreen", [this](engine::SceneObject& root) {
        auto holder = root.createChild("Holder");
        test.engine().resources().instantiate("AchievementRow", holder.get());
        test.engine().resources().instantiate("AchievementRow", holder.get());
        auto& ui = root.addComponent<AchievementUI>();
        ui.achievementsHolder = holder;
        // The order matters: the achieved medal comes first and the locked one second.
        ui.achievementMedals = {sprite("Achievements/MedalAchieved"), sprite("Achievements/MedalLocked")};
    });
    // Added before the screen is created, so that it is there when the rows are filled. The list
    // held ten entries, so this one becomes row 10 of eleven: two rows come from the layout and
    // nine must be added.
    manager->achievementData.achievements.push_back({11, "Extra", "One more", true});
    auto screen = test.engine().resources().instantiate("TwoRowScreen");
    test.step();
    auto shown = rows(*screen);
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(labelOf(*shown[1], "Heading"), manager->achievementData.achievements[1].achievementName);
    EXPECT_EQ(labelOf(*shown[10], "Heading"), "Extra");
    EXPECT_EQ(medalOf(*shown[10]), sprite("Achievements/MedalAchieved"));
}

TEST_F(AchievementScreen, TheCloseButtonRemovesTheScreen) {
    auto screen = openScreen();
    auto button = screen->findDescendant("CloseButton");
    // The tap goes through the input path at the button's place on the screen, so the button must
    // also be reachable there, not merely wired up.
    test.tap(button->position().xy());
    EXPECT_FALSE(screen);
}

TEST(AchievementScreenAlone, WithoutAManagerTheScreenSaysSoAndStaysEmpty) {
    TestEngine test;
    app::registerAchievementTemplates(test.engine().resources());
    auto screen = test.engine().resources().instantiate("AchievementUI");
    test.step();
    EXPECT_TRUE(
        test.log().contains("AchievementUI: no achievement manager has started; the screen stays empty"));
    EXPECT_TRUE(screen->findDescendant("Holder")->children().empty());
}

}  // namespace
