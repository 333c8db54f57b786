#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// The file of the game's font (DejaVu Sans), regular or bold, as fontconfig finds it on this machine: the
// closest face it has when DejaVu Sans itself is missing. Absent when fontconfig finds no font at all.
std::optional<std::filesystem::path> findFontFile(bool bold);

}  // namespace engine
