#include "app/OpenTargets.h"

#include "app/MathTemplates.h"
#include "app/TileDemoScenes.h"

namespace app {

std::vector<OpenTarget> openTargets() {
    return {
        {"math", "the daily math quiz over the home scene", openMathQuiz},
        {"tiles", "the tile-swap demo board", openTileDemo},
    };
}

std::optional<OpenTarget> findOpenTarget(std::string_view name) {
    for (auto& target : openTargets()) {
        if (target.name == name) {
            return target;
        }
    }
    return std::nullopt;
}

std::string openTargetNames() {
    std::string names;
    for (const auto& target : openTargets()) {
        names += (names.empty() ? "" : ", ") + target.name;
    }
    return names;
}

}  // namespace app
