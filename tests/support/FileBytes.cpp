/*
 * Reads and replaces whole files in binary mode, so line endings are not translated; a file that
 * cannot be opened reads as an empty string.
 */
#include "support/FileBytes.h"

#include <fstream>
#include <iterator>

namespace testing_support {

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace testing_support
