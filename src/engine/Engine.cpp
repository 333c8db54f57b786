#include "engine/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Backend.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/DataFolderLock.h"
#include "engine/FocusNavigator.h"
#include "engine/Input.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/TouchDispatcher.h"
#include "engine/World.h"

namespace engine {

namespace {
Engine* currentEngine = nullptr;
}  // namespace

Engine::Engine(EngineConfig config) : Engine(std::move(config), std::make_unique<HeadlessBackend>()) {}

Engine::Engine(EngineConfig config, std::unique_ptr<Backend> backend)
    : config_(std::move(config)),
      backend_(backend ? std::move(backend) : std::make_unique<HeadlessBackend>()) {
    if (currentEngine != nullptr) {
        throw std::logic_error("only one engine may exist at a time");
    }
    currentEngine = this;
    log_.setEcho(config_.echoLog);
    time_ = std::make_unique<Time>();
    random_ = std::make_unique<Random>(config_.seed);
    clock_ =
        std::make_unique<SystemClock>(TimeSpan::fromSeconds(static_cast<double>(config_.clockOffsetSeconds)));
    input_ = std::make_unique<Input>();
    // The lock comes first: a copy that does not hold it must not so much as tidy the folder.
    folderLock_ = std::make_unique<DataFolderLock>(config_.dataDir);
    storage_ = std::make_unique<Storage>(config_.dataDir, log_, folderLock_->access());
    prefs_ = std::make_unique<PreferenceStore>(config_.dataDir / "preferences.sqlite3", log_,
                                               folderLock_->access());
    world_ = std::make_unique<World>(log_, *time_);
    resources_ = std::make_unique<Resources>(*world_, log_, config_.assetsDir);
    scenes_ = std::make_unique<Scenes>(*world_, log_);
    touches_ = std::make_unique<TouchDispatcher>();
    focus_ = std::make_unique<FocusNavigator>();

    // The main camera belongs to the engine and outlives every scene; scenes set where it looks.
    auto camera = world_->createObject("Main Camera");
    camera->setPosition({0, 0, -10});
    camera->setSurvivesSceneLoad(true);
    camera->addComponent<Camera>().screenSize = backend_->screenSize();
}

Engine::~Engine() {
    // Game code's destruction calls may still use the engine's services.
    scenes_.reset();
    world_.reset();
    currentEngine = nullptr;
}

Engine& Engine::current() {
    if (currentEngine == nullptr) {
        throw std::logic_error("no engine is running");
    }
    return *currentEngine;
}

bool Engine::exists() {
    return currentEngine != nullptr;
}

void Engine::setClock(std::unique_ptr<Clock> clock) {
    clock_ = std::move(clock);
}

void Engine::setAppPaused(bool paused) {
    if (paused == appPaused_) {
        return;
    }
    appPaused_ = paused;
    world_->notifyAppPause(paused);
}

// The order of one frame. Everything the game does happens in one of these phases, on this thread:
//  1. The backend moves the platform's events (and the replay script its lines) into the input queue.
//  2. Game time advances by the frame's duration.
//  3. Components created since the last frame get onStart.
//  4. Input: pointer events go to widgets and touch areas, then the held calls; keys become readable and
//     move or press the key focus.
//  5. Starts again, for components created by input handlers.
//  6. onUpdate of every live component, in the order they were enabled.
//  7. Delayed and repeating calls that are due.
//  8. Routines waiting for the next frame, for game time or for a condition.
//  9. Rendering (of the last step only, when a late frame plays several at once).
// 10. Routines waiting for the end of the frame.
// 11. Objects and components destroyed during the frame get onDisable and onDestroy and are freed.
// 12. A scene load asked for during the frame takes effect.
// 13. Preference writes that the disk refused are tried again, now and then.
// While the app is paused (in the background) a frame is only phases 1 and 4 and the drawing: game time, the
// frame count and everything that runs on them stand still, and the platform's input still arrives (the
// touch that going away ended lets go of its widget).
void Engine::step() {
    stepDrawing(true);
}

void Engine::advance(int steps) {
    for (int i = 0; i < steps; ++i) {
        stepDrawing(i == steps - 1);
    }
}

void Engine::stepDrawing(bool draw) {
    const float duration = backend_->beginFrame(*this);
    if (appPaused_) {
        dispatchInput();
        if (draw) {
            backend_->render(*world_);
        }
        return;
    }
    queueScriptedInput();
    time_->beginFrame(duration);
    world_->runPendingStarts();
    dispatchInput();
    world_->runPendingStarts();
    world_->update();
    world_->runDelayedCalls();
    world_->runRoutines();
    if (draw) {
        backend_->render(*world_);
    }
    world_->runEndOfFrameRoutines();
    world_->flushDestroyed();
    scenes_->applyPendingLoad();
    prefs_->retryPendingWrites();
    time_->endFrame();
}

void Engine::run(int frames) {
    // Frames of the game: those spent in the background do not count.
    const long last = time_->frameCount() + frames;
    while ((frames < 0 || time_->frameCount() < last) && !quitRequested_) {
        long due = backend_->stepsDue();
        if (script_) {
            due = 1;  // the script's lines are frames: each one is played and drawn
        }
        if (frames >= 0 && !appPaused_) {
            due = std::min(due, last - time_->frameCount());
        }
        advance(static_cast<int>(due));
    }
}

void Engine::queueScriptedInput() {
    if (!script_) {
        return;
    }
    for (const auto& event : script_->eventsAt(time_->frameCount())) {
        if (event.kind == InputScript::Event::Kind::Key) {
            input_->queueKey(event.key);
            continue;
        }
        if (event.kind == InputScript::Event::Kind::Wheel) {
            input_->queueWheel({{}, event.clicks, event.point});
            continue;
        }
        PointerEvent pointer;
        pointer.type = event.kind == InputScript::Event::Kind::Press  ? PointerEvent::Type::Press
                       : event.kind == InputScript::Event::Kind::Move ? PointerEvent::Type::Move
                                                                      : PointerEvent::Type::Release;
        pointer.scene = event.point;
        input_->queuePointer(pointer);
    }
}

void Engine::dispatchInput() {
    const long frame = time_->frameCount();
    const std::vector<Key> keys = input_->beginFrameKeys();
    for (Key key : keys) {
        if (recording_) {
            InputScript::Event event;
            event.frame = frame;
            event.kind = InputScript::Event::Kind::Key;
            event.key = key;
            recorded_.add(event);
        }
    }
    auto camera = Camera::main(*world_);
    if (auto* main = camera.get()) {
        main->screenSize = backend_->screenSize();
    }
    for (const PointerEvent& pointer : input_->takePointerEvents()) {
        if (pointer.type == PointerEvent::Type::Press) {
            focus_->pointerPressed();
        }
        const Vec2 point = touches_->dispatch(*world_, *input_, camera.get(), pointer, frame);
        if (recording_) {
            InputScript::Event event;
            event.frame = frame;
            event.kind = pointer.type == PointerEvent::Type::Press  ? InputScript::Event::Kind::Press
                         : pointer.type == PointerEvent::Type::Move ? InputScript::Event::Kind::Move
                                                                    : InputScript::Event::Kind::Release;
            event.point = point;
            recorded_.add(event);
        }
    }
    for (const WheelEvent& wheel : input_->takeWheelEvents()) {
        const Vec2 point = touches_->wheel(*world_, camera.get(), wheel);
        if (recording_) {
            InputScript::Event event;
            event.frame = frame;
            event.kind = InputScript::Event::Kind::Wheel;
            event.point = point;
            event.clicks = wheel.clicks;
            recorded_.add(event);
        }
    }
    touches_->sendHeld(*world_, frame);
    focus_->handleKeys(*world_, camera.get(), keys);
}

}  // namespace engine
