/*
 * Registers the tile-swap demo with the engine: its art, three synthesized sounds, and a tile
 * template and two scenes given as builder functions. A builder creates objects in the world it
 * receives, adds components and connects them by filling in their public fields. Both scene
 * builders begin with the scene changer, which button presses later reach through
 * GameManager::instance. Registration has to come before openTileDemo, which loads the board by
 * its name.
 */
#include "app/TileDemoScenes.h"

#include <string>

#include "art/TileArt.h"
#include "art/ToneSynth.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ParticleEffect.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/SpriteRenderer.h"
#include "engine/TouchArea.h"
#include "engine/World.h"
#include "tiledemo/BoardManager.h"
#include "tiledemo/GUIManager.h"
#include "tiledemo/GameManager.h"
#include "tiledemo/SFXManager.h"
#include "tiledemo/Tile.h"

namespace app {

namespace {

// The link between the board and buildTile: the template is registered under this name and
// BoardManager is given the same string, so both must use the constant.
constexpr const char* kTileTemplate = "DemoTile";
constexpr float kTileSize = 0.64f;
constexpr int kColumns = 8;
constexpr int kRows = 8;
// The fader covers everything, the demo's own screens included.
constexpr int kFaderOrder = 100;

// Scene 0, the gear game's home scene.
constexpr int kGearGameScene = 0;

// Returns the new label so that callers can restyle it or take a ref to it. The box height follows
// the font: size 0.7 gives 0.7 * 1.4 = 0.98.
engine::Label& addLabel(engine::SceneObject& parent, const char* name, const char* text, engine::Vec3 at,
                        float fontSize) {
    auto child = parent.createChild(name);
    child->setLocalPosition(at);
    auto& label = child->addComponent<engine::Label>();
    label.text = text;
    label.fontSize = fontSize;
    label.size = {5.0f, fontSize * 1.4f};
    label.bold = true;
    return label;
}

void buildTile(engine::SceneObject& root) {
    auto& resources = engine::Engine::current().resources();
    root.addComponent<engine::SpriteRenderer>().sprite = resources.sprite(tileSpriteName(1));
    // A little smaller than the spacing, so that neighbouring tiles never share an edge.
    auto& area = root.addComponent<engine::TouchArea>();
    area.size = {kTileSize - 0.02f, kTileSize - 0.02f};
    area.focusable = true;
    // Added after the renderer and the touch area, so both are already on the object when Tile
    // joins it.
    root.addComponent<Tile>();
    auto effect = root.createChild("Effect");
    auto& burst = effect->addComponent<engine::ParticleEffect>();
    burst.particleCount = 10;
    burst.duration = 0.35f;
    effect->setActive(false);
}

// Every demo scene carries the scene changer; the first one to come stays for the whole run.
void addGameManager(engine::World& world) {
    auto root = world.createObject("GameManager");
    auto& manager = root->addComponent<GameManager>();
    auto fader = root->createChild("Fader");
    fader->addComponent<engine::Canvas>().sortingOrder = kFaderOrder;
    auto& image = fader->addComponent<engine::Image>();
    image.size = {12, 12};
    // Black with zero alpha: even once the object is switched on, nothing shows until the alpha is
    // raised.
    image.color = {0, 0, 0, 0};
    fader->setActive(false);
    manager.faderObj = fader;
    manager.faderImg = image.ref<engine::Image>();
}

void buildMenu(engine::World& world) {
    addGameManager(world);
    auto menu = world.createObject("MenuCanvas");
    menu->addComponent<engine::Canvas>();
    addLabel(*menu, "Title", "Tile Swap", {0, 2.4f, 0}, 0.7f);
    addLabel(*menu, "Help", "Pick a tile, then a place where it makes three.", {0, 1.4f, 0}, 0.22f);
    addLabel(*menu, "Back", "Escape brings you back here.", {0, 1.0f, 0}, 0.22f);
    auto play = menu->createChild("Play");
    auto& button = play->addComponent<engine::Button>();
    button.size = {3.0f, 0.9f};
    button.color = engine::Color::fromBytes(242, 170, 60);
    addLabel(*play, "Text", "Play", {}, 0.45f).color = engine::Color::fromBytes(40, 28, 16);
    // Looks the manager up at the press instead of capturing the one built with this scene: an
    // earlier scene's manager may be the one that stayed.
    button.onClick.add(&button, "play", [] {
        if (auto* manager = GameManager::instance.get()) {
            manager->LoadScene(kTileBoardScene);
        }
    });

    // The way back to the gear game. The demo's scene changer goes first: it outlives scene loads and would
    // answer the home screen's back key with the demo's menu.
    auto gears = menu->createChild("GearGame");
    gears->setLocalPosition({0, -1.3f, 0});
    auto& home = gears->addComponent<engine::Button>();
    home.size = {3.6f, 0.8f};
    home.color = engine::Color::fromBytes(70, 90, 130);
    // The default label box is 5 wide, more than this 3.6 wide button, so it is narrowed to 3.2.
    addLabel(*gears, "Text", "Back to the gears", {}, 0.3f).size = {3.2f, 0.5f};
    // Only the destroy depends on a live manager; the home scene is loaded either way.
    home.onClick.add(&home, "gearGame", [] {
        if (auto* manager = GameManager::instance.get()) {
            manager->object().destroy();
        }
        engine::Engine::current().scenes().load(kGearGameScene);
    });
}

void buildTileBoard(engine::World& world) {
    addGameManager(world);
    auto& resources = engine::Engine::current().resources();

    auto board = world.createObject("Board");
    auto& manager = board->addComponent<BoardManager>();
    // Sprite names count from 1 and the list from 0, so sprite 1 lands in characters[0]. The upper
    // bound is inclusive for the same reason.
    for (int i = 1; i <= kTileSpriteCount; ++i) {
        manager.characters.push_back(resources.sprite(tileSpriteName(i)));
    }
    manager.tile = kTileTemplate;
    manager.xSize = kColumns;
    manager.ySize = kRows;
    // Eight columns have seven gaps, so x is -0.64 * 7 / 2 = -2.24. With the first column at the
    // board's origin and the others to its right, the last stands at 2.24 and the grid is centred
    // on x = 0.
    board->setPosition({-kTileSize * (kColumns - 1) / 2.0f, -2.9f, 0});

    auto sounds = world.createObject("SFXManager");
    // One source per clip, all on the same object. The names must match those in registerSounds,
    // and SFXManager is added last so that the three sources exist before it.
    for (const char* clip : {"TileSelect", "TileSwap", "TileClear"}) {
        sounds->addComponent<engine::AudioSource>().clip = resources.clip(clip);
    }
    sounds->addComponent<SFXManager>();

    auto gui = world.createObject("GUI");
    // Above a canvas left at the default order if that is lower than 10, and below the fader's
    // 100, so a fade also covers the score.
    gui->addComponent<engine::Canvas>().sortingOrder = 10;
    auto& labels = gui->addComponent<GUIManager>();
    labels.scoreTxt = addLabel(*gui, "Score", "Score: 0", {-1.4f, 3.4f, 0}, 0.34f).ref<engine::Label>();
    labels.moveCounterTxt = addLabel(*gui, "Moves", "Moves: 0", {1.4f, 3.4f, 0}, 0.34f).ref<engine::Label>();
    auto panel = gui->createChild("GameOverPanel");
    auto& back = panel->addComponent<engine::Image>();
    back.size = {4.6f, 3.6f};
    back.color = engine::Color::fromBytes(20, 24, 36);
    back.blocksPointer = true;
    addLabel(*panel, "Title", "Game Over", {0, 1.0f, 0}, 0.5f);
    labels.yourScoreTxt = addLabel(*panel, "YourScore", "0", {0, 0.1f, 0}, 0.45f).ref<engine::Label>();
    labels.highScoreTxt = addLabel(*panel, "HighScore", "Best: 0", {0, -0.7f, 0}, 0.32f).ref<engine::Label>();
    // Switched off only after its labels are built and their refs stored. GUIManager keeps the
    // panel itself as well, as its handle for showing it.
    panel->setActive(false);
    labels.gameOverPanel = panel;
}

void registerSounds(engine::Resources& resources) {
    const ToneEnvelope blip{0.004f, 0.03f, 0.5f, 0.03f};
    const ToneEnvelope chime{0.005f, 0.08f, 0.4f, 0.15f};
    // Pitch sets the three apart: the clear sound, at 1046.5 Hz, is exactly an octave above the
    // swap's 523.25 Hz, and it also lasts longest.
    resources.addClip(ToneSynth::tone("TileSelect", 880.0f, 0.07f, blip, Waveform::Square, 0.3f));
    resources.addClip(ToneSynth::tone("TileSwap", 523.25f, 0.12f, blip, Waveform::Triangle, 0.45f));
    resources.addClip(ToneSynth::tone("TileClear", 1046.5f, 0.3f, chime, Waveform::Sine, 0.5f));
}

}  // namespace

void registerTileDemoScenes(engine::Engine& engine) {
    auto& resources = engine.resources();
    registerTileArt(resources);
    registerSounds(resources);
    resources.addTemplate(kTileTemplate, buildTile);
    engine.scenes().add(kMenuSceneIndex, GameManager::kMenuScene, buildMenu);
    engine.scenes().add(kTileBoardSceneIndex, kTileBoardScene, buildTileBoard);
}

// Goes straight to the board and skips the menu.
void openTileDemo(engine::Engine& engine) {
    engine.scenes().loadNow(kTileBoardScene);
}

}  // namespace app
