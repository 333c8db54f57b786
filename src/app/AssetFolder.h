#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The folders that may hold the game's data (the level file, the adverts' settings), in the order they are
// tried: "assets" next to the executable, as the build tree has it; the installed data folder found from the
// executable's own folder, so that an installed tree still works once moved; the data folder of the prefix
// the game was built for.
std::vector<std::filesystem::path> assetsDirCandidates();
// The first candidate that holds the level file; absent when none does.
std::optional<std::filesystem::path> findAssetsDir();
// Says where the data was looked for, for the player who runs a game without it.
std::string missingAssetsMessage();

}  // namespace app
