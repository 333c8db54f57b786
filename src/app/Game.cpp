#include "app/Game.h"

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "app/BoardPreview.h"
#include "app/DemoScene.h"
#include "app/HomeScene.h"
#include "app/LevelCheckCommand.h"
#include "app/LevelStart.h"
#include "app/OpenTargets.h"
#include "app/SavingNotice.h"
#include "app/TileDemoScenes.h"
#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/InputScript.h"
#include "engine/Persistence.h"
#include "engine/PreferenceStore.h"
#include "engine/Scenes.h"
#include "engine/Storage.h"
#include "engine/sdl/SdlBackend.h"

namespace app {

namespace {

std::optional<engine::InputScript> readReplay(const std::filesystem::path& file) {
    // A folder or a device reads as nothing, or never ends: neither is a script.
    std::error_code kindError;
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
    text << in.rdbuf();
    std::string error;
    auto script = engine::InputScript::parse(text.str(), error);
    if (!script) {
        std::cerr << "gearwork: " << file.string() << ": " << error << '\n';
    }
    return script;
}

bool writeRecording(const std::filesystem::path& file, const engine::InputScript& script,
                    std::uint64_t seed) {
    std::ofstream out(file, std::ios::trunc);
    out << "# recorded with --seed " << seed << ": replay with --replay FILE --seed " << seed << '\n';
    out << script.format();
    out.flush();
    if (!out) {
        std::cerr << "gearwork: cannot write the recording to " << file << '\n';
        return false;
    }
    return true;
}

// The data folder must be usable before anything is played, or progress would silently not be kept.
bool prepareDataDir(const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error || !std::filesystem::is_directory(dir)) {
        std::cerr << "gearwork: the data folder " << dir << " cannot be created"
                  << (error ? ": " + error.message() : std::string()) << '\n';
        return false;
    }
    const auto probe = dir / ".write-test";
    {
        std::ofstream out(probe, std::ios::trunc);
        out << "ok";
        if (!out) {
            std::cerr << "gearwork: the data folder " << dir << " is not writable\n";
            return false;
        }
    }
    std::filesystem::remove(probe, error);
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
    const std::uint64_t drawn = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    return drawn ^ (ticks * 0x9E3779B97F4A7C15ULL);
}

}  // namespace

int runGame(const Options& options) {
    if (!options.checkLevelsFile.empty()) {
        return checkLevelFile(options.checkLevelsFile, std::cout, std::cerr);
    }

    std::optional<engine::InputScript> replay;
    if (!options.replayFile.empty()) {
        replay = readReplay(options.replayFile);
        if (!replay) {
            return 2;
        }
    }

    engine::persistence::restore(options.dataDir);
    if (!prepareDataDir(options.dataDir)) {
        return 2;
    }

    std::unique_ptr<engine::Backend> backend;
    std::string error;
    const bool screenshot = !options.screenshotFile.empty();
    if (options.headless) {
        // Headless frames draw nothing, unless a screenshot asks for them to be drawn off-screen.
        backend =
            screenshot ? engine::createOffscreenBackend(error) : std::make_unique<engine::HeadlessBackend>();
    } else {
        backend = engine::createWindowBackend(error);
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
        return 1;
    }

    engine::EngineConfig config;
    config.dataDir = options.dataDir;
    config.assetsDir = GEARWORK_ASSETS_DIR;
    const bool window = !backend->headless();
    config.seed = chooseSeed(options, window);
    config.clockOffsetSeconds = options.clockOffsetSeconds;
    config.echoLog = options.log;
    engine::Engine engine(config, std::move(backend));
    const std::string seedLine = "seed " + std::to_string(config.seed) +
                                 " (play these boards again with --seed " + std::to_string(config.seed) + ")";
    engine.log().info(seedLine);
    // A player's report needs the seed, and without --log the engine log stays in memory.
    if (window && !options.log) {
        std::cerr << "gearwork: " << seedLine << '\n';
    }
    SavingNotice::addTo(engine);

    if (replay) {
        engine.setInputScript(std::move(*replay));
    }
    if (!options.recordFile.empty()) {
        engine.startRecording();
    }

    registerHomeScene(engine);
    registerDemoScene(engine);
    registerTileDemoScenes(engine);
    if (options.level != 0) {
        if (!startLevel(engine, options.level, options.control)) {
            std::cerr << "gearwork: level " << options.level << " cannot be started (see --log)\n";
            return 1;
        }
    } else if (options.boardPreview != 0) {
        registerBoardPreview(engine, options.boardPreview);
        engine.scenes().loadNow("BoardPreview");
    } else {
        engine.scenes().loadNow(kHomeSceneIndex);
        if (auto target = findOpenTarget(options.open)) {
            target->open(engine);
        }
    }
    engine.run(options.frames);
    if (options.summary) {
        std::cout << levelSummary(engine) << std::endl;
    }

    int status = 0;
    if (!options.screenshotFile.empty() && !engine.backend().screenshot(options.screenshotFile)) {
        std::cerr << "gearwork: could not write the screenshot " << options.screenshotFile << '\n';
        status = 1;
    }
    if (!options.recordFile.empty() && !writeRecording(options.recordFile, engine.recorded(), config.seed)) {
        status = 1;
    }
    // The player was told on screen; a script running the game learns it from the status.
    if (!engine.prefs().saveBeforeClosing()) {
        std::cerr << "gearwork: the progress of this run could not be saved to " << engine.prefs().file()
                  << " (see --log)\n";
        status = 1;
    }
    return status;
}

}  // namespace app
