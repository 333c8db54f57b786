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
// screen by adding a line to the table in OpenTargets.cpp. A level is named "level=N" (N from 1 to 30).
struct OpenTarget {
    std::string name;
    std::string description;
    std::function<void(engine::Engine&)> open;
};

// The table, aliases left out.
std::vector<OpenTarget> openTargets();
// Absent for a name that is not in the table, nor an alias, nor "level=N" with a playable N.
std::optional<OpenTarget> findOpenTarget(std::string_view name);
// "main, map, level=N, ...": the names, for messages and the usage text.
std::string openTargetNames();

}  // namespace app
