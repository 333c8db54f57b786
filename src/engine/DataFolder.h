#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The data folder must be usable before anything is played, or progress would silently not be kept: it is
// created when missing and a small file is written into it and removed again. Empty when the folder is
// ready (a full disk counts as ready: the game plays on and says it cannot save), else the reason, fit for
// one line.
std::string prepareDataFolder(const std::filesystem::path& folder);

}  // namespace engine
