#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/Sprite.h"

namespace engine {

// PNG files of RGBA pixels, as screenshots are written and read back.
// Reads a PNG file into RGBA pixels (a sprite named after the file). Absent, with the reason in error, when
// the file is missing or not an image.
std::optional<Sprite> loadPng(const std::filesystem::path& file, std::string& error);
// Writes RGBA pixels as a PNG file; false, with the reason in error, when it cannot.
bool savePng(const Sprite& image, const std::filesystem::path& file, std::string& error);

}  // namespace engine
