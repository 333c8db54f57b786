#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace engine {

// The game's private storage folder: whole files read and written by plain name, each write atomic, so a
// save file is either the old one or the new one, never half of each.
class Storage {
public:
    // Creates the folder when it is missing; a folder that cannot be made is reported, and every later write
    // then fails with its own report.
    Storage(std::filesystem::path directory, Log& log);

    const std::filesystem::path& directory() const { return directory_; }

    // File names are plain names inside the folder; others (with a path separator, ".", "..", empty) are
    // refused with a log line, so outside input cannot reach other paths.
    bool exists(std::string_view fileName) const;
    // The whole content; absent when the file is missing, unreadable or the name is refused.
    std::optional<std::string> readFile(std::string_view fileName) const;
    // Creates or replaces the file; on failure the old file stays as it was.
    bool writeFile(std::string_view fileName, std::string_view bytes);

private:
    std::optional<std::filesystem::path> pathOf(std::string_view fileName) const;
    void removeStaleTemporaries();

    std::filesystem::path directory_;
    Log& log_;
};

}  // namespace engine
