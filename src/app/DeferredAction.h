#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class World;
}

namespace app {

// Runs one action once a condition holds, from the frames after it is made, then removes its own object.
// The screens that --open starts on need the level or the home screen to have started first.
class DeferredAction : public engine::Component {
public:
    std::function<bool()> ready;
    std::function<void()> action;

    // A new object carrying the action; it does not survive a scene load.
    static void schedule(engine::World& world, std::string name, std::function<bool()> ready,
                         std::function<void()> action);

protected:
    void onStart() override;

private:
    engine::Routine waitAndRun();
};

}  // namespace app
