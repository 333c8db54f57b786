/*
 * Opens the game's screens in a test engine and fails when a text leaves its box or the screen, or
 * lies on another text. One test first builds small scenes of labels to prove that layoutFaults
 * reports each of these faults. A parameterised test then takes Screen records: it opens the
 * target, runs it for the given seconds, calls the optional play function and measures what the
 * world then holds. Play functions that look up a component need a target that has already put it
 * in the world, so target and function must be chosen together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/HomeScene.h"
#include "app/OpenTargets.h"
#include "app/TileDemoScenes.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/ScrollView.h"
#include "engine/World.h"
#include "engine/sdl/TextMetrics.h"
#include "levels/LevelMap.h"
#include "levels/LifeCounter.h"
#include "levels/ObjectivesPanel.h"
#include "math/Choices.h"
#include "math/MathBoardUI.h"
#include "sdl/LayoutCheck.h"
#include "support/TestEngine.h"
#include "ui/BoardNote.h"
#include "ui/CascadePraise.h"
#include "ui/GameCompletedUIHandler.h"
#include "ui/GuidedLevel.h"
#include "ui/HelpScreen.h"

using testing_support::TestEngine;

namespace {

// Built on the first call and kept until the program ends, so the tests here measure with the same
// object.
engine::TextMetrics& metrics() {
    static engine::TextMetrics shared;
    return shared;
}

// Each fault starts on a new line, so a list reads well after gtest's own message; an empty list
// gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) {
        all += "\n  " + line;
    }
    return all;
}

// The returned label belongs to the new child object. Callers keep the reference to edit the text
// or alignment between measurements, and must drop it once that object is destroyed.
engine::Label& addLabel(TestEngine& test, engine::SceneObject& canvas, const std::string& name,
                        engine::Vec2 at, engine::Vec2 size, const std::string& text) {
    auto object = canvas.createChild(name);
    object->setPosition({at.x, at.y, 0});
    auto& label = object->addComponent<engine::Label>();
    label.size = size;
    label.text = text;
    label.fontSize = 0.3f;
    (void)test;
    return label;
}

// The check itself: a text made too long for its box, a text pushed off the screen and two texts on top of
// each other are each found; an opaque panel between two texts hides the one beneath.
TEST(LayoutCheck, FindsTextTooLongOffScreenOrOverlapping) {
    TestEngine test;
    auto canvas = test.world().createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    auto& fits = addLabel(test, *canvas, "Fits", {0, 3}, {3, 0.5f}, "Score: 0");
    // Comparing with an empty vector, not asking empty(), makes gtest print the unexpected faults
    // when this fails.
    EXPECT_EQ(sdl_tests::layoutFaults(test.world(), metrics()), std::vector<std::string>{});

    fits.text = "Score: 0 and a good deal more besides";
    auto faults = sdl_tests::layoutFaults(test.world(), metrics());
    // Must be an ASSERT: with no fault found, faults[0] below would read past the end of the
    // vector.
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_NE(faults[0].find("leaves its box"), std::string::npos) << faults[0];

    // The short text goes back first, so that the one fault expected next can come only from the
    // new label.
    fits.text = "Score: 0";
    auto& edge = addLabel(test, *canvas, "Edge", {3.0f, 0}, {1, 0.5f}, "Time");
    edge.alignment = engine::Label::Alignment::Left;
    faults = sdl_tests::layoutFaults(test.world(), metrics());
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_NE(faults[0].find("leaves the screen"), std::string::npos) << faults[0];

    // Only 0.3 to the side of the first label and at the same height, so the two texts must
    // collide. Both are now on the screen, which leaves the overlap as the single fault.
    edge.object().setPosition({0.3f, 3, 0});
    edge.alignment = engine::Label::Alignment::Center;
    faults = sdl_tests::layoutFaults(test.world(), metrics());
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_NE(faults[0].find("overlap"), std::string::npos) << faults[0];

    // A panel drawn after the first text and before the second hides the first; a see-through one does not.
    edge.object().destroy();
    auto overlay = test.world().createObject("Overlay");
    overlay->addComponent<engine::Canvas>().sortingOrder = 5;
    auto& panel = overlay->createChild("Panel")->addComponent<engine::Image>();
    // Centred on the first label and larger than its 3 by 0.5 box, so the panel covers that text
    // wholly.
    panel.size = {4, 2};
    panel.object().setPosition({0, 3, 0});
    addLabel(test, *overlay->createChild("Content"), "Title", {0, 3}, {3, 0.5f}, "Paused");
    test.step();
    EXPECT_EQ(sdl_tests::layoutFaults(test.world(), metrics()), std::vector<std::string>{});
    // Nothing but the alpha changes: at 0.9 the panel no longer counts as opaque, and the pair
    // accepted a moment ago is reported.
    panel.color.a = 0.9f;
    faults = sdl_tests::layoutFaults(test.world(), metrics());
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_NE(faults[0].find("overlap"), std::string::npos) << faults[0];
}

struct Screen {
    // Also the last part of the test's name, so it must be unique within its suite and hold only
    // letters and digits.
    const char* name;
    const char* target;  // the --open target
    float seconds;       // how long the screen runs before the look
    // What the player does on it before the look; may be empty.
    std::function<void(TestEngine&)> play;
};

// Lets gtest print a parameter by its name instead of its raw bytes. It has to stay in the
// namespace of Screen to be found.
std::ostream& operator<<(std::ostream& out, const Screen& screen) {
    return out << screen.name;
}

class ScreenLayout : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreenLayout, EveryTextInsideItsBoxAndApart) {
    TestEngine test(7);
    app::registerHomeScene(test.engine());
    app::registerTileDemoScenes(test.engine());
    test.engine().scenes().loadNow(app::kHomeSceneIndex);
    auto target = app::findOpenTarget(GetParam().target);
    // An unknown target name stops the test here, before the result is dereferenced.
    ASSERT_TRUE(target);
    target->open(test.engine());
    test.stepSeconds(GetParam().seconds);
    // Entries written with {} hold an empty std::function, and calling that would throw.
    if (GetParam().play) {
        // A failed ASSERT inside play returns from that function only: the test is marked failed,
        // but the measurement below still runs.
        GetParam().play(test);
    }
    const auto faults = sdl_tests::layoutFaults(test.world(), metrics());
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// Adds a template on top of whatever the target opened, without closing it, so texts of both
// layers are measured together.
void openOver(TestEngine& test, const char* templateName) {
    test.engine().resources().instantiate(templateName);
    test.stepSeconds(1);
}

// Pages count from 0, so the entry help1 asks for page 0.
void helpPage(TestEngine& test, int page) {
    auto help = test.world().findComponent<HelpScreen>();
    ASSERT_TRUE(help);
    // With three pages, for example, the entry help4 asks for page 3 and is reported as skipped,
    // not failed.
    if (page >= help->pageCount()) {
        GTEST_SKIP() << "the help has " << help->pageCount() << " pages";
    }
    help->enableIndex(page);
    test.stepSeconds(0.5f);
}

// The list's content moved so far that its last row shows at the bottom of the viewport.
void scrollAchievements(TestEngine& test, bool toEnd) {
    auto view = test.world().findComponent<engine::ScrollView>();
    ASSERT_TRUE(view && view->content);
    // Rows further down have a smaller y, so the minimum finds the last one; a list without rows
    // leaves it at 0.
    float lowest = 0;
    for (auto& row : view->content->children()) {
        lowest = std::min(lowest, row->localPosition().y);
    }
    const float start = view->contentPosition().y;
    // With the last row at -10 and a viewport 6 high the travel is 10 - 6 + 1 = 5, the 1 being
    // room for the row itself. A last row at -3 gives -2, which is raised to 0, so a short list
    // stays put.
    const float travel = std::max(0.0f, -lowest - view->size.y + 1.0f);
    view->setContentPosition({0, toEnd ? start + travel : start});
    test.step();
}

void answerQuiz(TestEngine& test, bool right) {
    auto ui = test.world().findComponent<MathBoardUI>();
    ASSERT_TRUE(ui);
    for (auto& choice : ui->choices) {
        if (choice && choice->isCorrect() == right) {
            choice->clickAnswer();
            // Several choices can be wrong, but only the first match is clicked, so one question
            // gets one answer.
            break;
        }
    }
    test.step();
}

// The widest question the quiz can ask: an equation with a factor, a two-digit term and a negative result.
void showLongestQuestion(TestEngine& test) {
    auto ui = test.world().findComponent<MathBoardUI>();
    ASSERT_TRUE(ui);
    // Given directly, since waiting for the quiz to ask it would depend on chance. The equation
    // holds for x = 0, as 9*0 - 79 = -79, and 0 is among the three numbers offered.
    ui->displayQuestion("9*x - 79 = -79. Find x.", 0, {0, -5, 5});
    test.step();
}

void failWithoutLives(TestEngine& test) {
    // The lives go only after the failed screen has opened and run, so the following second
    // measures that open screen with none left.
    LifeCounter::getInstance()->setLives(0);
    test.stepSeconds(1);
}

void completeObjectiveLevel(TestEngine& test) {
    auto handler = test.world().findComponent<GameCompletedUIHandler>();
    ASSERT_TRUE(handler);
    // Calls show again on the handler the target already opened, to measure the same screen in
    // OBJECTIVE_MODE.
    handler->show(123456, 4, LevelMode::OBJECTIVE_MODE);
    test.stepSeconds(1);
}

void openSettings(TestEngine& test) {
    auto map = test.world().findComponent<LevelMap>(true);
    ASSERT_TRUE(map);
    auto panel = map->object().findChild("SettingsPanel");
    ASSERT_TRUE(panel);
    // No click is simulated: the panel is activated by hand and then openSettings runs on the map.
    panel->setActive(true);
    map->openSettings();
    test.stepSeconds(0.5f);
}

// Takes the style as an argument, so both notes are measured whatever control style is set.
void showBoardNote(TestEngine& test, Control style) {
    auto note = test.world().findComponent<BoardNote>(true);
    ASSERT_TRUE(note);
    note->show(style);
    test.step();
}

// Screens that need a further step after opening, or another moment to look. One entry can be run
// alone by its full name, such as Variants/ScreenLayout.EveryTextInsideItsBoxAndApart/help1.
INSTANTIATE_TEST_SUITE_P(
    Variants, ScreenLayout,
    ::testing::Values(
        Screen{"help1", "help", 1, [](TestEngine& run) { helpPage(run, 0); }},
        Screen{"help2", "help", 1, [](TestEngine& run) { helpPage(run, 1); }},
        Screen{"help3", "help", 1, [](TestEngine& run) { helpPage(run, 2); }},
        Screen{"help4", "help", 1, [](TestEngine& run) { helpPage(run, 3); }},
        Screen{"helpOverPause", "pause", 1,
               [](TestEngine& run) {
                   // Must come first, because helpPage looks for the HelpScreen that this puts in
                   // the world.
                   openOver(run, "HelpScreen");
                   helpPage(run, 2);
               }},
        Screen{"quizRight", "quiz", 2, [](TestEngine& run) { answerQuiz(run, true); }},
        Screen{"quizWrong", "quiz", 2, [](TestEngine& run) { answerQuiz(run, false); }},
        Screen{"quizLongestQuestion", "quiz", 2, showLongestQuestion},
        Screen{"quizLastAnswerOverTheNext", "quiz", 2,
               [](TestEngine& run) {
                   // The same click as in quizWrong, measured half a second later instead of after
                   // a single step.
                   answerQuiz(run, false);
                   run.stepSeconds(0.5f);
               }},
        Screen{"quizWon", "main", 1, [](TestEngine& run) { openOver(run, "MathBoardComplete"); }},
        Screen{"quizLost", "main", 1, [](TestEngine& run) { openOver(run, "MathBoardLost"); }},
        Screen{"failedWithoutLives", "failed", 2, failWithoutLives},
        Screen{"completedCounting", "completed", 1.4f, {}},
        Screen{"completedObjective", "completed", 2, completeObjectiveLevel},
        Screen{"settings", "main", 1, openSettings},
        // The guided first levels of the three types: the sentence over the top rows, the fingertip.
        Screen{"guidedLevel11", "level=11", 6,
               [](TestEngine& run) { ASSERT_TRUE(run.world().findComponent<GuidedLevel>()->showing()); }},
        Screen{"guidedLevel21", "level=21", 6,
               [](TestEngine& run) { ASSERT_TRUE(run.world().findComponent<GuidedLevel>()->showing()); }},
        Screen{"cascadePraise", "level=1", 6,
               [](TestEngine& run) {
                   auto praise = run.world().findComponent<CascadePraise>(true);
                   ASSERT_TRUE(praise && praise->word);
                   // Word and panel are set by hand, so no cascade has to be played on the board
                   // to see them.
                   praise->word->text = CascadePraise::wordFor(4);
                   praise->panel->setActive(true);
                   run.step();
               }},
        Screen{"objectivesOnTheMap", "map", 1,
               [](TestEngine& run) {
                   auto map = run.world().findComponent<LevelMap>(true);
                   ASSERT_TRUE(map);
                   map->openLevel(4);
                   run.step();
                   // Without these two checks the entry could pass on the bare map, with no panel
                   // or no words to measure.
                   ASSERT_TRUE(map->objectivesPanel->object().activeInHierarchy());
                   ASSERT_FALSE(map->objectivesPanel->objectiveWords->text.empty());
               }},
        Screen{"mapHeldNotice", "map", 1,
               [](TestEngine& run) {
                   auto map = run.world().findComponent<LevelMap>(true);
                   ASSERT_TRUE(map);
                   map->openPopup("Map held here");
                   // Written after openPopup, so nothing that call puts in the detail can replace
                   // this text.
                   map->popupPanel->findChild("PopupDetail")->getComponent<engine::Label>()->text =
                       "It scrolls again after Home or Escape.";
                   run.step();
               }},
        Screen{"boardNoteTouch", "level=1", 6, [](TestEngine& run) { showBoardNote(run, Control::TOUCH); }},
        Screen{"boardNoteDrag", "level=1", 6, [](TestEngine& run) { showBoardNote(run, Control::DRAG); }},
        Screen{"achievementsTop", "achievements", 1, [](TestEngine& run) { scrollAchievements(run, false); }},
        Screen{"achievementsEnd", "achievements", 1, [](TestEngine& run) { scrollAchievements(run, true); }}),
    [](const auto& shown) { return std::string(shown.param.name); });

// Targets measured just as they open, with no play function. The suite's own prefix keeps these
// names apart from those in Variants.
INSTANTIATE_TEST_SUITE_P(
    OpenTargets, ScreenLayout,
    ::testing::Values(Screen{"main", "main", 1, {}}, Screen{"map", "map", 1, {}},
                      Screen{"level1", "level=1", 6, {}}, Screen{"level8", "level=8", 6, {}},
                      Screen{"level10", "level=10", 6, {}}, Screen{"level20", "level=20", 6, {}},
                      Screen{"level30", "level=30", 6, {}}, Screen{"pause", "pause", 2, {}},
                      Screen{"completed", "completed", 2, {}}, Screen{"failed", "failed", 2, {}},
                      Screen{"chooser", "chooser", 6, {}}, Screen{"advert", "advert", 7, {}},
                      Screen{"quiz", "quiz", 2, {}}, Screen{"achievements", "achievements", 1, {}},
                      Screen{"help", "help", 1, {}}, Screen{"tiles", "tiles", 2, {}}),
    [](const auto& shown) { return std::string(shown.param.name); });

}  // namespace
