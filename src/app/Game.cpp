/*
 * Takes the parsed options through a whole run and turns the outcome into the process's exit
 * status. Input that can fail cheaply (level file, replay, data folder, assets) is checked first,
 * so a bad option ends the run before a window opens. Then the backend is made and moved into the
 * engine, the engine is furnished with seed, level text, notices, replay and recording, and only
 * then is the first scene opened. The main loop takes ownership of the engine and hands it back to
 * the finishing step, which writes the results and settles the status.
 */
#include "app/Game.h"

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "app/AssetFolder.h"
#include "app/BoardPreview.h"
#include "app/DemoScene.h"
#include "app/HomeScene.h"
#include "app/LevelCheckCommand.h"
#include "app/LevelStart.h"
#include "app/OpenTargets.h"
#include "app/PauseWhenAway.h"
#include "app/PlayerChoicesKeeper.h"
#include "app/SavingNotice.h"
#include "app/TileDemoScenes.h"
#include "engine/Backend.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/InputScript.h"
#include "engine/MainLoop.h"
#include "engine/OutputFile.h"
#include "engine/Persistence.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/Storage.h"
#include "engine/sdl/SdlBackend.h"
#include "levels/LevelSetup.h"
#include "levels/PlayerChoices.h"

namespace app {

namespace {

// Absent means the reason has already been printed, so the caller only has to stop. Parse errors
// are reported here too, with the file's name in front of them.
std::optional<engine::InputScript> readReplay(const std::filesystem::path& file) {
    // A folder or a device reads as nothing, or never ends: neither is a script.
    std::error_code kindError;
    // The error_code overload reports trouble as false instead of throwing, so an unreadable path
    // ends in the message below.
    if (!std::filesystem::is_regular_file(file, kindError)) {
        std::cerr << "gearwork: the replay file " << file
                  << (std::filesystem::exists(file, kindError) ? " is not a regular file" : " does not exist")
                  << '\n';
        return std::nullopt;
    }
    std::ifstream in(file);
    if (!in) {
        std::cerr << "gearwork: cannot read the replay file " << file << '\n';
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file puts the text stream in a failed state but leaves its string empty, so the
    // parser still gets to judge it.
    text << in.rdbuf();
    std::string error;
    auto script = engine::InputScript::parse(text.str(), error);
    if (!script) {
        std::cerr << "gearwork: " << file.string() << ": " << error << '\n';
    }
    return script;
}

// The seed goes into the heading because the script holds input only: replayed on other boards,
// the same presses would do something else.
bool writeRecording(const std::filesystem::path& file, const engine::InputScript& script,
                    std::uint64_t seed) {
    const std::string text = "# recorded with --seed " + std::to_string(seed) +
                             ": replay with --replay FILE --seed " + std::to_string(seed) + "\n" +
                             script.format();
    if (const std::string problem = engine::writeOutputFile(file, text); !problem.empty()) {
        std::cerr << "gearwork: cannot write the recording to " << file << " (" << problem << ")\n";
        return false;
    }
    return true;
}

// A window run without --seed plays new boards every launch; headless runs and replays keep seed 0 so that
// tests and recordings come out the same every time.
std::uint64_t chooseSeed(const Options& options, bool window) {
    if (options.seedGiven || !window || !options.replayFile.empty()) {
        return options.seed;
    }
    std::random_device device;
    const auto ticks =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Two draws fill the two halves of the seed. The cast has to come before the shift, since
    // shifting a 32-bit value by 32 is undefined.
    const std::uint64_t drawn = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    // The clock keeps launches apart even where random_device repeats itself. The multiplier is
    // odd, so the product, which wraps at 64 bits, still differs for different tick counts.
    return drawn ^ (ticks * 0x9E3779B97F4A7C15ULL);
}

// The window, or the headless frames, or an off-screen drawing for the screenshot; absent after saying why.
std::unique_ptr<engine::Backend> makeBackend(const Options& options) {
    std::unique_ptr<engine::Backend> backend;
    std::string error;
    const bool screenshot = !options.screenshotFile.empty();
    if (options.headless) {
        // Headless frames draw nothing, unless a screenshot asks for them to be drawn off-screen.
        backend =
            screenshot ? engine::createOffscreenBackend(error) : std::make_unique<engine::HeadlessBackend>();
    } else {
        backend = engine::createWindowBackend(error);
        // A screenshot does not need a real window, so a machine without a display falls back to
        // drawing off-screen. Without a screenshot the failure stands.
        if (!backend && screenshot) {
            backend = engine::createOffscreenBackend(error);
        }
    }
    if (!backend) {
        if (screenshot) {
            std::cerr << "gearwork: cannot draw off-screen for the screenshot (" << error << ")\n";
        } else {
            std::cerr
                << "gearwork: cannot open a window (" << error
                << "); run with --headless (and --frames N) to play without one, or with --screenshot FILE "
                   "--frames N to draw off-screen\n";
        }
    }
    return backend;
}

// The level of --level, the preview of --board-preview, or the home scene and the screen of --open.
bool openFirstScene(engine::Engine& engine, const Options& options) {
    // Registered before the branches, because loadNow can only find a scene that has been added.
    registerHomeScene(engine);
    registerDemoScene(engine);
    registerTileDemoScenes(engine);
    // Zero stands for not given. A level wins over a board preview, and both win over the screen
    // of --open, which is then ignored.
    if (options.level != 0) {
        std::string why;
        if (!startLevel(engine, options.level, options.control, LifeRule::NeedsALife, &why)) {
            std::cerr << "gearwork: level " << options.level << " cannot be started: " << why << '\n';
            return false;
        }
    } else if (options.boardPreview != 0) {
        registerBoardPreview(engine, options.boardPreview);
        engine.scenes().loadNow("BoardPreview");
    } else {
        // The home scene loads first, as the target opens on top of it. A name that matches no
        // target leaves the plain home screen.
        engine.scenes().loadNow(kHomeSceneIndex);
        if (auto target = findOpenTarget(options.open)) {
            target->open(engine);
        }
    }
    return true;
}

// What the run leaves behind once its frames are over: the summary line, the screenshot, the recording.
int finishRun(engine::Engine& engine, const Options& options) {
    // A failure sets the status to 1 but does not stop the later steps, so a failed screenshot
    // still leaves the recording written and the saves checked.
    if (options.summary) {
        std::cout << levelSummary(engine) << std::endl;
    }
    int status = 0;
    if (!options.screenshotFile.empty() && !engine.backend().screenshot(options.screenshotFile)) {
        std::cerr << "gearwork: could not write the screenshot " << options.screenshotFile << '\n';
        status = 1;
    }
    if (!options.recordFile.empty() &&
        !writeRecording(options.recordFile, engine.recorded(), engine.config().seed)) {
        status = 1;
    }
    // The player was told on screen; a script running the game learns it from the status.
    if (!engine.prefs().saveBeforeClosing()) {
        std::cerr << "gearwork: the progress of this run could not be saved to " << engine.prefs().file()
                  << " (see --log)\n";
        status = 1;
    } else if (engine.storage().lastWriteFailed()) {
        // Reached only when the preferences were saved, so a run prints at most one of the two
        // save messages.
        std::cerr << "gearwork: a save file of this run could not be written in "
                  << engine.storage().directory() << " (see --log)\n";
        status = 1;
    }
    return status;
}

}  // namespace

// Answers 2 when a level file, replay or data folder cannot be used, and 1 when the assets, the
// backend or the first scene fail. Otherwise the main loop's result is the answer, apart from a
// level check, which returns its own.
int runGame(const Options& options) {
    if (!options.checkLevelsFile.empty()) {
        return checkLevelFile(options.checkLevelsFile, std::cout, std::cerr);
    }
    std::optional<std::string> levelText;
    // The assignment inside the condition runs only when a file was named, so an empty levelText
    // further down means that the option was not used.
    if (!options.levelFile.empty() && !(levelText = readLevelFileToPlay(options.levelFile, std::cerr))) {
        return 2;
    }
    std::optional<engine::InputScript> replay;
    if (!options.replayFile.empty() && !(replay = readReplay(options.replayFile))) {
        return 2;
    }
    engine::persistence::restore(options.dataDir);
    if (const std::string problem = engine::prepareDataFolder(options.dataDir); !problem.empty()) {
        std::cerr << "gearwork: " << problem << '\n';
        return 2;
    }
    const auto assetsDir = findAssetsDir();
    if (!assetsDir) {
        std::cerr << "gearwork: " << missingAssetsMessage() << '\n';
        return 1;
    }
    auto backend = makeBackend(options);
    if (!backend) {
        return 1;
    }

    engine::EngineConfig config;
    config.dataDir = options.dataDir;
    config.assetsDir = *assetsDir;
    // Asked of the backend and not of the options, because a window run may have fallen back to
    // off-screen drawing. It has to be read before the backend is moved into the engine.
    const bool window = !backend->headless();
    config.seed = chooseSeed(options, window);
    config.clockOffsetSeconds = options.clockOffsetSeconds;
    config.echoLog = options.log;
    auto running = std::make_unique<engine::Engine>(config, std::move(backend));
    // Moving the unique_ptr later does not move the engine itself, so this reference holds until
    // the main loop takes over. After that the loop decides how long the engine lives.
    engine::Engine& engine = *running;
    // The player sees it on screen too (the saving notice); a script or a second terminal learns it here.
    if (!engine.writesDataFolder()) {
        std::cerr << SavingNotice::folderInUseLine(config.dataDir) << '\n';
    }
    const std::string seedLine = "seed " + std::to_string(config.seed) +
                                 " (play these boards again with --seed " + std::to_string(config.seed) + ")";
    engine.log().info(seedLine);
    // A player's report needs the seed, and without --log the engine log stays in memory.
    if (window && !options.log) {
        std::cerr << "gearwork: " << seedLine << '\n';
    }
    if (levelText) {
        // Has to happen before the first scene opens, since --level reads its level right there.
        // The text takes the place of the level file under the name that level loading asks for.
        engine.resources().setText(LevelSetup::kLevelFile, std::move(*levelText));
    }
    SavingNotice::addTo(engine);
    // Tests whether the option was given, not its value: an explicit "off" is applied too, and no
    // option leaves the setting alone.
    if (options.reduceMotion) {
        player_choices::setReduceMotion(*options.reduceMotion);
    }
    PlayerChoicesKeeper::startOn(engine);
    PauseWhenAway::addTo(engine);
    if (replay) {
        // Replay and recording are both in place before the first scene, so neither misses input
        // from the opening frames. They can be used together.
        engine.setInputScript(std::move(*replay));
    }
    if (!options.recordFile.empty()) {
        engine.startRecording();
    }
    // Leaving here destroys the engine without finishRun, so no summary, screenshot or recording
    // is written.
    if (!openFirstScene(engine, options)) {
        return 1;
    }
    return engine::runMainLoop(std::move(running), options.frames,
                               [&options](engine::Engine& ran) { return finishRun(ran, options); });
}

}  // namespace app
