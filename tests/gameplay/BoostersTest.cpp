// The two boosters pressed on the HUD of a level in play: the gear hammer on solid and frozen gears, and the
// mega gear's chooser. Neither costs a move, and the board is quiet and whole afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AssistedPlay.h"
#include "EventRecorder.h"
#include "GameServices.h"
#include "boardmodel/GearType.h"
#include "engine/PreferenceStore.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/PlayerPrefsManager.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"
#include "ui/BoardNote.h"
#include "ui/MegaGearBox.h"
#include "ui/UIHandler.h"

using gameplay_test::AssistedPlay;
using gameplay_test::GameServices;
using testing_support::LevelFixture;
using testing_support::QuietBoard;
using testing_support::TestEngine;

namespace {

// One gear to place on the quiet board. In the codes used here the digit is the gear's number, and
// a final S or F marks a solid or a frozen gear.
struct Cell {
    int row;
    int column;
    const char* gear;
};

class Boosters : public ::testing::Test {
protected:
    // Declared before the services, which are built on it and must be destroyed first.
    TestEngine engine;
    GameServices services{engine};

    // An objective level that lasts, counting the solid and frozen gears it removes.
    static LevelFixture::Setup levelWith(const std::vector<Cell>& cells) {
        QuietBoard board;
        for (const auto& cell : cells) {
            board.at(cell.row, cell.column, cell.gear);
        }
        LevelFixture::Setup setup;
        setup.moves = 20;
        // Five of each is more than any case places, so the press itself cannot complete the
        // objective, and the counts left can be read as 5 minus what was removed.
        setup.targets = Objective::GearTargets{{GearType::SOLID_GEAR, 5}, {GearType::FROZEN_GEAR, 5}};
        setup.picture = board.picture();
        return setup;
    }

    // The player's tap on a widget of the HUD or of the chooser.
    void tapOn(engine::SceneObject& root, std::string_view name) {
        auto widget = root.findDescendant(name);
        // A failed assertion returns from this helper only; the calling test goes on without the
        // tap, so its later failures may just follow from this one.
        ASSERT_TRUE(widget) << "no \"" << name << "\" under " << root.name();
        engine.tap(widget->position().xy());
    }
    // The lookup's result is used unchecked, so call this only once the level has started.
    engine::SceneObject& hud() { return engine.world().findComponent<UIHandler>()->object(); }
    // Reads the preference store directly, so the checks see the stored number itself.
    int stock(std::string_view key) { return engine.engine().prefs().getInt(key); }
};

// ---- the gear hammer -------------------------------------------------------------------------------------

struct HammerCase {
    const char* name;
    std::vector<Cell> cells;
    std::vector<Cell> cracked;  // solid gears hit once before the hammer comes down
    // What the press alone adds to the score, at 10 for a hit and 10 for a removal. An intact
    // solid gear brings 10 + 10 + 10 = 30, a cracked one that is hit once brings 10.
    int points;
    // Compared as a list, so the order of the removals counts as well.
    std::vector<std::string> removed;
    // How far the objective's count falls. Only removed gears count; a cracked gear that is hit
    // and stays does not.
    int solidsCounted;
    int frozenCounted;
};

// GoogleTest finds this by the argument's namespace and prints the name in place of the struct's
// raw bytes.
void PrintTo(const HammerCase& param, std::ostream* out) {
    *out << param.name;
}

class GearHammer : public Boosters, public ::testing::WithParamInterface<HammerCase> {};

TEST_P(GearHammer, SweepsTheFrozenAndIntactSolidGearsAndHitsTheCrackedOnesOnce) {
    const auto& param = GetParam();
    std::vector<Cell> cells = param.cells;
    // The gears to be cracked start out on the board as intact solids like the others; the loop
    // after the start makes the difference.
    cells.insert(cells.end(), param.cracked.begin(), param.cracked.end());
    PlayerPrefsManager::setGearHammerCount(3);
    AssistedPlay play(engine, levelWith(cells));
    auto& level = play.level();
    ASSERT_TRUE(level.start());
    for (const auto& cell : param.cracked) {
        // Despite its form this is no mere question: the call deals the hit, and false means that
        // the gear survived it.
        ASSERT_FALSE(level.gear(cell.row, cell.column)->canGearBeDestoyed(false)) << "the first hit cracks";
    }
    // The recorder and the score are taken after the cracking, so those first hits do not mix with
    // what the hammer does.
    EventRecorder events(level.mode());
    const int score = level.mode().getCurrentScore();
    // Holding the gears themselves lets the later check tell the same gear from a new one of the
    // same kind in that cell. It also keeps them alive, so a new gear cannot reuse an old address.
    std::vector<std::shared_ptr<Gear>> crackedGears;
    for (const auto& cell : param.cracked) {
        crackedGears.push_back(level.gear(cell.row, cell.column));
    }

    tapOn(hud(), "GearHammerBtn");

    EXPECT_EQ(stock("GearHammer"), 2) << "one hammer spent";
    // Read before settle(), so points from any matches the refill makes are not included.
    EXPECT_EQ(level.mode().getCurrentScore() - score, param.points);
    EXPECT_EQ(events.only({"removed"}), param.removed);
    EXPECT_EQ(level.mode().getCurrentMoves(), 20) << "a booster costs no move";
    EXPECT_EQ(level.objective()->countOfGearType(GearType::SOLID_GEAR), 5 - param.solidsCounted);
    EXPECT_EQ(level.objective()->countOfGearType(GearType::FROZEN_GEAR), 5 - param.frozenCounted);
    for (std::size_t i = 0; i < crackedGears.size(); ++i) {
        EXPECT_EQ(level.gear(param.cracked[i].row, param.cracked[i].column), crackedGears[i])
            << "a cracked solid gear stays";
    }
    // With no gear removed there is no gap to fill, so the board must be ready for input at once.
    if (param.removed.empty()) {
        EXPECT_TRUE(events.only({"matchCompleted", "added"}).empty()) << "nothing else happens";
        EXPECT_TRUE(level.mode().canClick);
    }

    ASSERT_TRUE(level.settle());
    EXPECT_EQ(level.mode().getCurrentMoves(), 20);
    EXPECT_FALSE(engine.log().contains("gearToFreeze -- NumberGear"));
    EXPECT_EQ(play.violations(), "");
}

// In the last case two frozen gears bring 20, the intact solid 30 and the cracked one 10, which
// makes 60. A case's name also becomes part of the test's name, so it must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Boards, GearHammer,
    ::testing::Values(
        HammerCase{"NothingToSweep", {}, {}, 0, {}, 0, 0},
        // Two hits and the removal for the intact gear, one hit for the cracked one.
        HammerCase{"IntactAndCrackedSolid", {{4, 4, "8kS"}}, {{0, 6, "9oS"}}, 40, {"removed 4,4"}, 1, 0},
        HammerCase{"OnlyACrackedSolid", {}, {{3, 2, "9oS"}}, 10, {}, 0, 0},
        // Frozen gears come first, row 0 first, then the solid ones; the removal goes column by column.
        HammerCase{"FrozenAndSolid",
                   {{6, 1, "8wF"}, {2, 3, "9wF"}, {4, 4, "8kS"}},
                   {{0, 6, "9oS"}},
                   20 + 30 + 10,
                   {"removed 2,3", "removed 6,1", "removed 4,4"},
                   1,
                   2}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Boosters, AFrozenGearTheHammerSweptSpreadsNoMore) {
    PlayerPrefsManager::setGearHammerCount(1);
    // The two nines in row 0 wait for a third at (0, 2), and the one at (4, 7) will supply it. All
    // three stand outside column 5, where the hammer makes its gap.
    AssistedPlay play(engine, levelWith({{5, 5, "8wF"}, {0, 0, "9o"}, {0, 1, "9o"}, {4, 7, "9o"}}));
    auto& level = play.level();
    ASSERT_TRUE(level.start());
    level.mode().addFrozenGear(level.gear(5, 5));  // as a frozen gear that came with a refill

    tapOn(hud(), "GearHammerBtn");
    // The gap left by the hammer has to close before the board takes the next taps.
    ASSERT_TRUE(level.settle());
    // Swapping (0, 2) with (4, 7) completes three nines in row 0. It is a real move, after which a
    // frozen gear still on file could spread.
    level.tap(0, 2);
    level.tap(4, 7);
    ASSERT_TRUE(level.settle());

    // 20 - 1: the swap is paid for, the hammer is not.
    EXPECT_EQ(level.mode().getCurrentMoves(), 19);
    EXPECT_FALSE(engine.log().contains("gearToFreeze -- NumberGear"));
    EXPECT_EQ(play.violations(), "");
}

// A booster with none left takes no press, but says how to get more; the board is left as it was.
class EmptyBooster : public Boosters,
                     public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(EmptyBooster, SaysHowToGetMore) {
    const auto& [button, none] = GetParam();
    // Both stocks are emptied, so the same body serves whichever button the case names.
    PlayerPrefsManager::setGearHammerCount(0);
    PlayerPrefsManager::setMegaGearCount(0);
    // The solid gear gives the hammer something to sweep; if it came down in spite of the empty
    // stock, the picture compared below would change.
    AssistedPlay play(engine, levelWith({{5, 5, "8wS"}}));
    auto& level = play.level();
    ASSERT_TRUE(level.start());
    auto note = engine.world().findComponent<BoardNote>(true);
    ASSERT_TRUE(note);
    const std::string before = level.picture();

    tapOn(hud(), button);
    engine.step();
    EXPECT_TRUE(note->panel->activeInHierarchy());
    EXPECT_EQ(note->text->text, none);
    EXPECT_EQ(note->where->text, BoardNote::kHowToGetBoosters);
    // An empty mega gear must not open its chooser.
    EXPECT_FALSE(engine.world().findComponent<MegaGearBox>());
    EXPECT_EQ(level.picture(), before);
    EXPECT_EQ(level.mode().getCurrentMoves(), 20);
    // The stock stays at 0 instead of falling to -1.
    EXPECT_EQ(stock(PlayerPrefsManager::kGearHammer), 0);
    EXPECT_EQ(stock(PlayerPrefsManager::kMegaGear), 0);
}

// Each pair joins a button on the HUD with the text its note must show.
INSTANTIATE_TEST_SUITE_P(BothBoosters, EmptyBooster,
                         ::testing::Values(std::pair{"GearHammerBtn", BoardNote::kNoHammers},
                                           std::pair{"MegaGearBtn", BoardNote::kNoMegaGears}),
                         [](const auto& test) { return std::string(test.param.first); });

// ---- the mega gear's chooser --------------------------------------------------------------------------

TEST_F(Boosters, TheChoosersNumberClearsThoseGearsOfEveryKindWithoutAMove) {
    PlayerPrefsManager::setMegaGearCount(2);
    // Three sevens of different kinds, plain, solid and frozen, and an eight that must be left
    // alone.
    AssistedPlay play(engine, levelWith({{0, 0, "7k"}, {5, 5, "7oS"}, {6, 1, "7wF"}, {2, 6, "8k"}}));
    auto& level = play.level();
    ASSERT_TRUE(level.start());
    // Kept to prove later that these very gears, not equal ones, are still in their cells.
    const auto solid = level.gear(5, 5);
    const auto eight = level.gear(2, 6);
    EventRecorder events(level.mode());

    tapOn(hud(), "MegaGearBtn");
    auto chooser = engine.world().findComponent<MegaGearBox>();
    ASSERT_TRUE(chooser);
    // The mega gear is spent when the chooser opens, before a number is picked: 2 becomes 1.
    EXPECT_EQ(stock("MegaGear"), 1);
    engine.step();
    EXPECT_FALSE(level.mode().canClick) << "the board waits while the chooser is open";
    // The search starts at the chooser's own object, so a widget of the same name elsewhere cannot
    // be hit.
    tapOn(chooser->object(), "Number7");

    // The handle turns false once the component is gone, so it must not be dereferenced from here
    // on.
    EXPECT_FALSE(chooser);
    EXPECT_EQ(events.only({"removed"}), (std::vector<std::string>{"removed 0,0", "removed 6,1"}));
    // 10 + 10 for the two removals and 10 for the hit that the solid seven survives.
    EXPECT_EQ(level.mode().getCurrentScore(), 30) << "two removals and a hit on the solid seven";
    EXPECT_EQ(level.objective()->countOfGearType(GearType::FROZEN_GEAR), 4);
    ASSERT_TRUE(level.settle());
    // The gaps are in columns 0 and 1, so the refill does not shift the gears in columns 5 and 6.
    EXPECT_EQ(level.gear(5, 5), solid);
    EXPECT_EQ(level.gear(2, 6), eight);
    EXPECT_EQ(level.mode().getCurrentMoves(), 20);
    EXPECT_TRUE(level.mode().canClick);
    EXPECT_EQ(play.violations(), "");
}

}  // namespace
