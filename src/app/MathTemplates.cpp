/*
 * Builds the quiz, its win screen and its loss screen in code, along with the looping tune the
 * quiz plays. The builders are registered as templates under fixed names, and opening the quiz
 * instantiates one of them by name, so registration has to come first. While building, each
 * screen's controller component is added to the root and then given refs to the labels it uses or
 * bound to the buttons' clicks. Opening also makes sure the shared services exist before the board
 * receives its clock and lives.
 */
#include "app/MathTemplates.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "art/ToneSynth.h"
#include "assist/TimeCounter.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "levels/LifeCounter.h"
#include "levels/PlayerPrefsManager.h"
#include "math/Choices.h"
#include "math/MathBoardCompleteUI.h"
#include "math/MathBoardLostUI.h"
#include "math/MathBoardUI.h"
#include "math/MathGameBoard.h"

namespace app {

namespace {

// The quiz and its screens stand over the home screen and take every touch meant for it.
constexpr int kCanvasOrder = 40;
const engine::Color kPanel = engine::Color::fromBytes(24, 40, 64);
const engine::Color kButton = engine::Color::fromBytes(242, 170, 60);
const engine::Color kButtonText = engine::Color::fromBytes(40, 28, 16);
const engine::Color kTile = engine::Color::fromBytes(58, 84, 120);

// The label goes on a child of its own, so it can be placed apart from its parent. Callers use the
// returned reference to recolour the text or to take a ref from it.
engine::Label& addLabel(engine::SceneObject& parent, const char* name, const char* text, engine::Vec3 at,
                        float fontSize, engine::Vec2 size = {5.0f, 0.6f}) {
    auto child = parent.createChild(name);
    child->setLocalPosition(at);
    auto& label = child->addComponent<engine::Label>();
    label.text = text;
    label.fontSize = fontSize;
    label.size = size;
    label.bold = true;
    return label;
}

engine::Button& addButton(engine::SceneObject& parent, const char* name, const char* text, engine::Vec3 at,
                          engine::Vec2 size = {3.6f, 0.9f}) {
    auto child = parent.createChild(name);
    child->setLocalPosition(at);
    auto& button = child->addComponent<engine::Button>();
    button.size = size;
    button.color = kButton;
    // The caption sits at the button's centre and gets the button's own size as its box, so a
    // resized button needs no second change here.
    addLabel(*child, "Text", text, {}, 0.42f, size).color = kButtonText;
    return button;
}

// The full-screen panel behind a screen; it also keeps touches from the scene below.
void addScreen(engine::SceneObject& root) {
    root.addComponent<engine::Canvas>().sortingOrder = kCanvasOrder;
    auto& panel = root.addComponent<engine::Image>();
    panel.size = {6.0f, 10.5f};
    panel.color = kPanel;
    panel.blocksPointer = true;
}

void buildQuiz(engine::SceneObject& root) {
    addScreen(root);
    root.addComponent<MathGameBoard>();
    auto& ui = root.addComponent<MathBoardUI>();
    auto& music = root.addComponent<engine::AudioSource>();
    // Looked up by name while the quiz is being built, so the name must match the one
    // registerMusic gives its clip.
    music.clip = engine::Engine::current().resources().clip("MathMusic");
    music.loop = true;
    music.channel = engine::AudioChannel::Music;
    music.playOnAwake = true;
    music.volume = 0.4f;
    // Switched on at the start of the quiz when the player wants music.
    music.setEnabled(false);

    addLabel(root, "Title", "Daily Math", {0, 4.0f, 0}, 0.55f);
    // The texts given here are starting values; the controller gets refs to the labels so that it
    // can reach them later without searching by name.
    ui.timerText =
        addLabel(root, "Time", "Time:60", {-1.4f, 3.1f, 0}, 0.38f, {2.4f, 0.5f}).ref<engine::Label>();
    ui.scoreText =
        addLabel(root, "Score", "Score: 0", {1.4f, 3.1f, 0}, 0.38f, {2.4f, 0.5f}).ref<engine::Label>();
    ui.questionText = addLabel(root, "Question", "", {0, 1.9f, 0}, 0.46f, {5.0f, 0.8f}).ref<engine::Label>();
    ui.feedbackText = addLabel(root, "Feedback", "", {0, 1.05f, 0}, 0.36f, {4.4f, 0.5f}).ref<engine::Label>();
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Choice" + std::to_string(i + 1);
        // The centres fall at 0.1, -1.2 and -2.5. With buttons 0.9 high and 1.3 apart, 0.4 stays
        // free between them, and the last ends at -2.95, clear of the leaving note below.
        auto& button = addButton(root, name.c_str(), "", {0, 0.1f - 1.3f * static_cast<float>(i), 0});
        // The answer component shares the button's object and is the target of its click. Its slot
        // in choices follows the loop, so slot 0 is "Choice1" at the top; a fourth button would
        // need a fourth slot.
        auto& choice = button.object().addComponent<Choices>();
        button.onClick.add(&choice, &Choices::clickAnswer);
        ui.choices[static_cast<std::size_t>(i)] = choice.ref<Choices>();
    }
    // Escape (or Back) takes the player home and today's quiz is spent: said before it happens.
    addLabel(root, "LeavingNote", "Leaving ends today's quiz; the next opens tomorrow.", {0, -3.75f, 0}, 0.2f,
             {5.4f, 0.4f})
        .color = engine::Color::fromBytes(190, 200, 220);
}

// A reward tile: Tile > Badge > Count, the count two levels below the tile that is hidden when nothing is
// won.
engine::Label& addRewardTile(engine::SceneObject& parent, const char* name, const char* caption, float x) {
    auto tile = parent.createChild(name);
    tile->setLocalPosition({x, 0.4f, 0});
    auto& back = tile->addComponent<engine::Image>();
    back.size = {1.5f, 1.5f};
    back.color = kTile;
    addLabel(*tile, "Caption", caption, {0, -0.47f, 0}, 0.2f, {1.4f, 0.36f});
    // The badge draws nothing and is there for its depth. Without it, going two parents up from
    // the count would reach the row holding all the tiles instead of this one tile, and hiding
    // that would hide every reward.
    auto badge = tile->createChild("Badge");
    badge->setLocalPosition({0, 0.2f, 0});
    return addLabel(*badge, "Count", "0", {}, 0.5f, {1.3f, 0.7f});
}

void buildComplete(engine::SceneObject& root) {
    addScreen(root);
    auto& screen = root.addComponent<MathBoardCompleteUI>();
    addLabel(root, "Title", "Well done!", {0, 3.4f, 0}, 0.6f);
    addLabel(root, "Subtitle", "You won a life", {0, 2.5f, 0}, 0.36f);
    auto rewards = root.createChild("Rewards");
    // The life tile has a fixed text and stays out of rewardCount. The tiles are 1.5 wide and 1.7
    // apart, which leaves a gap of 0.2 between neighbours.
    addRewardTile(*rewards, "Life", "Life", -1.7f).text = "+1";
    // The push order sets the meaning of the indexes: 0 is the mega gear and 1 the gear hammer. A
    // tile added between them would shift the second one.
    screen.rewardCount.push_back(addRewardTile(*rewards, "MegaGear", "Mega gear", 0).ref<engine::Label>());
    screen.rewardCount.push_back(
        addRewardTile(*rewards, "GearHammer", "Gear hammer", 1.7f).ref<engine::Label>());
    auto& home = addButton(root, "Home", "Home", {0, -1.8f, 0});
    home.onClick.add(&screen, &MathBoardCompleteUI::goHome);
    auto& retry = addButton(root, "Retry", "Play again", {0, -3.0f, 0});
    retry.onClick.add(&screen, &MathBoardCompleteUI::retry);
}

// Unlike the win screen, this one offers no replay and hands its controller no labels: its texts
// are fixed and the one button leads home.
void buildLost(engine::SceneObject& root) {
    addScreen(root);
    auto& screen = root.addComponent<MathBoardLostUI>();
    addLabel(root, "Title", "Time's up!", {0, 3.0f, 0}, 0.6f);
    addLabel(root, "Encouragement", "Five right answers win a life.", {0, 1.6f, 0}, 0.34f);
    // The text breaks into two lines, hence a box 0.8 high in place of the default 0.6.
    addLabel(root, "Encouragement2", "Practice makes perfect -\ntry again tomorrow!", {0, 0.8f, 0}, 0.3f,
             {5.0f, 0.8f});
    auto& home = addButton(root, "Home", "Home", {0, -1.5f, 0});
    home.onClick.add(&screen, &MathBoardLostUI::goHome);
}

void registerMusic(engine::Resources& resources) {
    // A light, steady tune that loops without a seam: C major arpeggios over two bars.
    const float c5 = 523.25f, d5 = 587.33f, e5 = 659.25f, g5 = 783.99f, a5 = 880.0f, g4 = 392.0f;
    // Fourteen notes, each asked to last 0.18 seconds, come to 2.52 seconds; the closing silence
    // brings the loop to 2.7.
    const float notes[] = {c5, e5, g5, e5, d5, g5, a5, g5, e5, c5, d5, g4, c5, c5};
    const float beat = 0.18f;
    const ToneEnvelope pluck{0.005f, 0.06f, 0.5f, 0.05f};
    auto music = std::make_shared<engine::AudioClip>();
    music->name = "MathMusic";
    music->sampleRate = ToneSynth::kSampleRate;
    for (float note : notes) {
        // A note for which no tone comes back is left out, not replaced by silence, so the later
        // notes move forward and the loop gets shorter.
        if (auto tone = ToneSynth::tone("note", note, beat, pluck, Waveform::Triangle, 0.3f)) {
            music->samples.insert(music->samples.end(), tone->samples.begin(), tone->samples.end());
        }
    }
    // A beat of silence before the tune starts over.
    music->samples.resize(music->samples.size() + static_cast<std::size_t>(beat * ToneSynth::kSampleRate),
                          0.0f);
    resources.addClip(music);
}

// Keeps one object of the services the quiz relies on, for starts without the home scene's own.
void ensureQuizServices(engine::World& world) {
    // All three are looked up before anything is created, and each gap is filled on its own: if
    // just the clock is missing, the new object carries a TimeCounter and nothing else. Services
    // that already exist are never doubled.
    const bool prefs = static_cast<bool>(PlayerPrefsManager::getInstance());
    const bool lives = static_cast<bool>(LifeCounter::getInstance());
    const bool clock = static_cast<bool>(TimeCounter::getInstance());
    if (prefs && lives && clock) {
        // Leaving here avoids putting an empty object into the world.
        return;
    }
    auto services = world.createObject("QuizServices");
    if (!prefs) {
        services->addComponent<PlayerPrefsManager>();
    }
    if (!lives) {
        services->addComponent<LifeCounter>();
    }
    if (!clock) {
        services->addComponent<TimeCounter>();
    }
}

}  // namespace

void registerMathTemplates(engine::Resources& resources) {
    // The clip goes in ahead of the templates because buildQuiz asks the resources for it by name.
    registerMusic(resources);
    resources.addTemplate("MathGameBoard", buildQuiz);
    resources.addTemplate("MathBoardComplete", buildComplete);
    resources.addTemplate("MathBoardLost", buildLost);
}

void openMathQuiz(engine::Engine& engine) {
    // Has to run before the lookups below, which would otherwise find no clock or lives in a start
    // without the home scene.
    ensureQuizServices(engine.world());
    auto quiz = engine.resources().instantiate("MathGameBoard");
    // The quiz counts on the run's clock and pays into its lives: read here, at the top, and handed down.
    if (auto board = quiz ? quiz->getComponent<MathGameBoard>() : engine::Ref<MathGameBoard>()) {
        // Skipped when the template yields no object or the object has no board.
        board->setRun(TimeCounter::getInstance(), LifeCounter::getInstance());
    }
}

}  // namespace app
