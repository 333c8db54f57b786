#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

// The screens that --open NAME starts the game on. Each action runs once the home scene has loaded; add a
// screen by adding a line to the table in OpenTargets.cpp.
struct OpenTarget {
    std::string name;
    std::string description;
    std::function<void(engine::Engine&)> open;
};

std::vector<OpenTarget> openTargets();
// Absent for a name that is not in the table.
std::optional<OpenTarget> findOpenTarget(std::string_view name);
// "math, tiles": the names, for messages and the usage text.
std::string openTargetNames();

}  // namespace app
