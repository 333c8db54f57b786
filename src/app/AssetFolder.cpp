/*
 * Finds the game's data by trying a list of folders for the level file. The search and the error
 * message use the same list, so the message names the places that were really tried.
 */
#include "app/AssetFolder.h"

#include <system_error>

namespace app {

namespace {

// The level file is the one asset every run reads: a folder without it is not the game's.
constexpr const char* kMarkerFile = "levelConfig.json";

std::filesystem::path executableFolder() {
    // Linux gives the running program's path through this link. On failure the path is empty, and
    // the caller then skips both folders that depend on it.
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

}  // namespace

std::vector<std::filesystem::path> assetsDirCandidates() {
    std::vector<std::filesystem::path> candidates;
    if (const auto folder = executableFolder(); !folder.empty()) {
        candidates.push_back(folder / "assets");
        candidates.push_back((folder / GEARWORK_DATA_FROM_BINARY).lexically_normal());
    }
    candidates.emplace_back(GEARWORK_INSTALLED_DATA_DIR);
    return candidates;
}

std::optional<std::filesystem::path> findAssetsDir() {
    for (const auto& candidate : assetsDirCandidates()) {
        std::error_code error;
        // With the error code a missing or unreadable folder counts as a miss instead of throwing.
        if (std::filesystem::is_regular_file(candidate / kMarkerFile, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::string missingAssetsMessage() {
    std::string places;
    for (const auto& candidate : assetsDirCandidates()) {
        places += "\n  " + candidate.string();
    }
    return std::string("the game's data (") + kMarkerFile + ") is in none of these folders:" + places +
           "\nreinstall the game, or run it from its build folder";
}

}  // namespace app
