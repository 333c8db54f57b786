#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/DataFolderLock.h"
#include "engine/InputScript.h"
#include "engine/Log.h"
#include "engine/Motion.h"

namespace engine {

class Backend;
class Clock;
class FocusNavigator;
class Input;
class PreferenceStore;
class Random;
class Resources;
class Scenes;
class Storage;
class Time;
class TouchDispatcher;
class World;

struct EngineConfig {
    std::filesystem::path dataDir;    // preferences and save files; created when missing
    std::filesystem::path assetsDir;  // text resources such as the level file
    std::uint64_t seed = 0;           // the engine's random numbers
    std::int64_t clockOffsetSeconds = 0;
    bool echoLog = false;
};

// The engine: owns the scene graph, the frame clock, input, resources, the preference store and the other
// services, and runs the frame loop. There is one engine at a time; game code reaches it through current().
class Engine {
public:
    explicit Engine(EngineConfig config);  // headless
    Engine(EngineConfig config, std::unique_ptr<Backend> backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    // One frame of the game loop; the order of its phases is written down in Engine.cpp.
    void step();
    // Several frame steps at once, as a late frame needs: only the last one is drawn.
    void advance(int steps);
    // Frame steps until the backend asks to quit or the count is reached (negative: no limit), as many at a
    // time as the backend says are due; a replay plays one step per turn.
    void run(int frames);
    void requestQuit() { quitRequested_ = true; }
    // The app went to the background (the window lost the focus or was minimised) or came back. While it is
    // away no game time passes: frames only take the platform's events and redraw, as a phone app that is not
    // in front stands still. Components hear of both moments through onAppPause.
    void setAppPaused(bool paused);
    bool appPaused() const { return appPaused_; }
    bool quitRequested() const { return quitRequested_; }

    const EngineConfig& config() const { return config_; }
    Log& log() { return log_; }
    World& world() { return *world_; }
    Time& time() { return *time_; }
    Random& random() { return *random_; }
    Clock& clock() { return *clock_; }
    void setClock(std::unique_ptr<Clock> clock);
    Input& input() { return *input_; }
    Resources& resources() { return *resources_; }
    Scenes& scenes() { return *scenes_; }
    PreferenceStore& prefs() { return *prefs_; }
    Storage& storage() { return *storage_; }
    // False when another copy of the game writes the data folder: this one then saves nothing.
    bool writesDataFolder() const { return folderLock_->held(); }
    Backend& backend() { return *backend_; }
    // The key focus over buttons, lists and gears.
    FocusNavigator& focus() { return *focus_; }
    Motion& motion() { return motion_; }

    // Input read from a script, frame by frame (frame 0 is the first frame of the run).
    void setInputScript(InputScript script) { script_ = std::move(script); }
    // Everything dispatched from now on is written down, in the script's own form.
    void startRecording() { recording_ = true; }
    const InputScript& recorded() const { return recorded_; }

private:
    EngineConfig config_;
    Log log_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Time> time_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Resources> resources_;
    // Released last, once the stores have saved what they hold.
    std::unique_ptr<DataFolderLock> folderLock_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Scenes> scenes_;
    std::unique_ptr<TouchDispatcher> touches_;
    std::unique_ptr<FocusNavigator> focus_;
    std::optional<InputScript> script_;
    Motion motion_;
    InputScript recorded_;
    bool recording_ = false;
    bool quitRequested_ = false;
    bool appPaused_ = false;

    void stepDrawing(bool draw);
    void dispatchInput();
    void queueScriptedInput();
};

// Short forms for game code.
inline Log& log() {
    return Engine::current().log();
}
inline void logLine(std::string_view text) {
    Engine::current().log().info(text);
}
inline void logWarning(std::string_view text) {
    Engine::current().log().warning(text);
}
inline void logError(std::string_view text) {
    Engine::current().log().error(text);
}

}  // namespace engine
