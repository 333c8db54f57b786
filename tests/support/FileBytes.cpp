/*
 * Reads and writes whole files through binary streams and lists a folder's entry names.
 */
#include "support/FileBytes.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace testing_support {

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    // A file that cannot be opened gives an empty string, the same as an empty file.
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator yields entries in no specified order; sorting lets a test compare against
    // a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace testing_support
