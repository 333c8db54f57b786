/*
 * Registers the two result screens as templates, each with a builder that fills an empty root when
 * the screen is made. A builder adds the canvas, the jingle and the backdrop, then the handler
 * component, and then creates the widgets and gives the handler refs to those it has to reach
 * later. Button clicks go straight to the handler's methods. The art has to be registered before a
 * builder runs, because the widgets look their sprites up by name as they are created.
 */
#include "app/ResultTemplates.h"

#include "app/ScreenWidgets.h"
#include "art/ResultArt.h"
#include "engine/AudioSource.h"
#include "engine/Canvas.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "ui/CompletedCelebration.h"
#include "ui/GameCompletedUIHandler.h"
#include "ui/GameOverUIHandler.h"

namespace app {

namespace {

// Above the HUD and the board-type notice, below the pause and help screens.
constexpr int kResultCanvasOrder = 20;

// The source sits on the screen's root, so it lives and goes with the screen.
void addJingle(engine::SceneObject& root, engine::Resources& resources, const char* clip) {
    auto& jingle = root.addComponent<engine::AudioSource>();
    jingle.clip = resources.clip(clip);
    jingle.volume = 0.7f;
}

// Two components share this screen: the handler has the texts and the buttons' actions, and the
// celebration has the stars and the counted score. Both hold refs to widgets made here, so a
// widget that is renamed or moved keeps working, but one that is removed must also leave the
// component that refers to it.
void buildGameCompletedUI(engine::SceneObject& root, engine::Resources& resources) {
    root.addComponent<engine::Canvas>().sortingOrder = kResultCanvasOrder;
    addJingle(root, resources, "Result/Win");
    screens::backdrop(root, resources);
    auto& handler = root.addComponent<GameCompletedUIHandler>();

    screens::label(root, "Title", {0, 3.15f}, 0.46f, {4.4f, 0.6f}, "Level Complete!").bold = true;
    // Every completed level earns all three stars; the middle one stands a little higher.
    auto& celebration = root.addComponent<CompletedCelebration>();
    // Listed from left to right. The middle star is 1.2 units wide against 0.95 and stands 0.25
    // higher, at 2.3 against 2.05.
    celebration.stars = {
        screens::image(root, resources, "Star1", "Result/Star", {-1.15f, 2.05f}, {0.95f, 0.95f}).objectRef(),
        screens::image(root, resources, "Star2", "Result/Star", {0, 2.3f}, {1.2f, 1.2f}).objectRef(),
        screens::image(root, resources, "Star3", "Result/Star", {1.15f, 2.05f}, {0.95f, 0.95f}).objectRef()};

    handler.levelText =
        screens::label(root, "LevelText", {0, 1.2f}, 0.36f, {4.2f, 0.5f}, "Level").ref<engine::Label>();
    handler.levelScoreText =
        screens::label(root, "LevelScoreText", {0, 0.6f}, 0.34f, {4.2f, 0.5f}, "Score - ")
            .ref<engine::Label>();
    // Lies exactly over LevelScoreText, with the same position, font size and box, and starts
    // empty so that the two texts do not print over each other. Move or resize both together.
    celebration.countedScore =
        screens::label(root, "CountedScore", {0, 0.6f}, 0.34f, {4.2f, 0.5f}, "").ref<engine::Label>();
    // Both components refer to this one label: the handler through its Label, to set the text, and
    // the celebration through its object.
    auto& bonus = screens::label(root, "BonusText", {0, 0.15f}, 0.24f, {4.2f, 0.36f});
    bonus.color = engine::Color::fromBytes(255, 214, 64);
    handler.bonusText = bonus.ref<engine::Label>();
    celebration.bonusLine = bonus.objectRef();
    handler.highScoreText =
        screens::label(root, "HighScoreText", {0, -0.3f}, 0.26f, {4.2f, 0.4f}, "High Score - ")
            .ref<engine::Label>();
    handler.nextTarget =
        screens::label(root, "NextTarget", {0, -0.7f}, 0.22f, {4.2f, 0.32f}).ref<engine::Label>();

    // The handler also keeps this button's object, beyond the click; Retry and Home are needed
    // only for their clicks, so no ref to them is stored.
    auto& next = screens::button(root, resources, "NextLevelBtn", {0, -1.45f}, {3.4f, 0.8f}, "Next Level",
                                 "Result/IconNext", screens::mainColour());
    next.onClick.add(&handler, &GameCompletedUIHandler::nextLevel);
    handler.nextLevelButton = next.objectRef();
    // Retry and Home share a row: at 1.65 wide and centred on -0.9 and 0.9, they span -1.725 to
    // -0.075 and 0.075 to 1.725. That leaves a gap of 0.15 and makes the row about as wide as the
    // 3.4 button above it.
    auto& retry = screens::button(root, resources, "RetryBtn", {-0.9f, -2.5f}, {1.65f, 0.75f}, "Retry",
                                  "Result/IconRetry", screens::quietColour());
    retry.onClick.add(&handler, &GameCompletedUIHandler::retryLevel);
    auto& home = screens::button(root, resources, "HomeBtn", {0.9f, -2.5f}, {1.65f, 0.75f}, "Home",
                                 "Result/IconHome", screens::quietColour());
    home.onClick.add(&handler, &GameCompletedUIHandler::goHome);
}

// Follows the layout of the completed screen, with the same title height, main button and bottom
// row, so a change of position in one usually belongs in the other.
void buildGameOverUI(engine::SceneObject& root, engine::Resources& resources) {
    root.addComponent<engine::Canvas>().sortingOrder = kResultCanvasOrder;
    addJingle(root, resources, "Result/Lose");
    screens::backdrop(root, resources);
    auto& handler = root.addComponent<GameOverUIHandler>();

    screens::label(root, "Title", {0, 3.15f}, 0.46f, {4.4f, 0.6f}, "Level Failed").bold = true;
    screens::image(root, resources, "BrokenHeart", "Result/BrokenHeart", {0, 2.2f}, {1.2f, 1.2f});

    handler.levelText =
        screens::label(root, "LevelText", {0, 1.35f}, 0.36f, {4.2f, 0.5f}, "Level").ref<engine::Label>();
    handler.finalScoreText =
        screens::label(root, "FinalScoreText", {0, 0.8f}, 0.3f, {4.2f, 0.45f}).ref<engine::Label>();
    handler.remainingLivesText =
        screens::label(root, "RemainingLivesText", {0, 0.3f}, 0.28f, {4.2f, 0.4f}, "Remaining Lives: ")
            .ref<engine::Label>();
    handler.nextLifeIn =
        screens::label(root, "NextLifeIn", {0, -0.15f}, 0.24f, {4.2f, 0.36f}, "Next Life In: ")
            .ref<engine::Label>();
    auto& bar = screens::image(root, resources, "NextLifeBar", "Result/Bar", {0, -0.6f}, {3.4f, 0.32f});
    // A child of the bar with the same size and no offset, so it covers the bar exactly and moves
    // with it. Despite its name it is an Image, and progress is shown through its fillAmount.
    auto& fill =
        screens::image(bar.object(), resources, "NextLifeSlider", "Result/BarFill", {0, 0}, {3.4f, 0.32f});
    // Starts empty and grows from the left: a fillAmount of 0.5 covers the left 1.7 of the 3.4
    // units.
    fill.fillAmount = 0;
    fill.fillOrigin = engine::Image::FillOrigin::Left;
    handler.nextLifeSlider = fill.ref<engine::Image>();

    auto& miniGame = screens::button(root, resources, "PlayMiniGameBtn", {0, -1.45f}, {3.4f, 0.8f},
                                     "Math Quiz", "Result/IconMath", screens::mainColour());
    miniGame.onClick.add(&handler, &GameOverUIHandler::openMathGameBoard);
    handler.playMiniGameBtn = miniGame.ref<engine::Button>();
    // In the main colour here, unlike on the completed screen, where Next Level is the suggested
    // action and Retry is quiet.
    auto& retry = screens::button(root, resources, "RetryBtn", {-0.9f, -2.5f}, {1.65f, 0.75f}, "Retry",
                                  "Result/IconRetry", screens::mainColour());
    retry.onClick.add(&handler, &GameOverUIHandler::retryLevel);
    handler.retryButton = retry.ref<engine::Button>();
    auto& home = screens::button(root, resources, "HomeBtn", {0.9f, -2.5f}, {1.65f, 0.75f}, "Home",
                                 "Result/IconHome", screens::quietColour());
    home.onClick.add(&handler, &GameOverUIHandler::goHome);
}

}  // namespace

// The panel sprite stands for the whole set of result art: if it is present, nothing is
// registered, so it should not be added without the others.
void registerResultTemplates(engine::Resources& resources) {
    if (!resources.hasSprite("Result/Panel")) {
        registerResultArt(resources);
    }
    // The builders run later and hold resources by reference, so it must outlive each use of these
    // templates.
    resources.addTemplate("GameCompletedUI",
                          [&resources](engine::SceneObject& root) { buildGameCompletedUI(root, resources); });
    resources.addTemplate("GameOverUI",
                          [&resources](engine::SceneObject& root) { buildGameOverUI(root, resources); });
}

}  // namespace app
