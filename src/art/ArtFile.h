#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "art/ArtSet.h"

namespace app {

// Every family of art by name ("Home", "Gears", ...).
using ArtFamilies = std::map<std::string, ArtSet, std::less<>>;

// The art drawn once at build time, in one file that a start of the game reads in a few milliseconds instead
// of drawing every pixel again. The file is this build's own: it holds the pieces as they are in memory.
bool writeArtFile(const std::filesystem::path& file, const ArtFamilies& families, std::string& error);
// One family from the file (only its part is read); empty, with the reason in error, when the file is absent,
// written by another build, damaged or without that family.
std::optional<ArtSet> readArtFamily(const std::filesystem::path& file, std::string_view family,
                                    std::string& error);
// The families drawn in this process while ArtSet::drawEverything was set.
ArtFamilies& drawnFamilies();

}  // namespace app
