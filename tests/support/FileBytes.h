#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A file's bytes exactly as they lie on disk, for tests that damage a save or check what was kept of it.
std::string readBytes(const std::filesystem::path& file);
// Replaces the file's content with the bytes.
void writeBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace testing_support
