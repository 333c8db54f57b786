#include "app/LevelCheckCommand.h"

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>

#include "levels/LevelFileCheck.h"
#include "levels/LevelParser.h"

namespace app {

namespace {

// Reads the file and prints its problems on out as "FILE: problem" lines. Answers 0 for a sound file, whose
// text is left in text, 1 for problems and 2 when the file cannot be read.
int readAndCheck(const std::filesystem::path& file, std::ostream& out, std::ostream& errors,
                 std::string& text) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        errors << "gearwork: cannot read the level file " << file << '\n';
        return 2;
    }
    if (const auto size = std::filesystem::file_size(file, error);
        !error && size > LevelParser::kMaxFileBytes) {
        // Refused before it is read into memory.
        out << file.string() << ": " << LevelParser::tooLarge(size).toText() << '\n';
        return 1;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in || error) {
        errors << "gearwork: cannot read the level file " << file << '\n';
        return 2;
    }
    text = content.str();
    const auto problems = LevelFileCheck::check(text);
    for (const auto& problem : problems) {
        out << file.string() << ": " << problem.toText() << '\n';
    }
    return problems.empty() ? 0 : 1;
}

}  // namespace

int checkLevelFile(const std::filesystem::path& file, std::ostream& out, std::ostream& errors) {
    std::string text;
    const int status = readAndCheck(file, out, errors, text);
    if (status == 0) {
        out << file.string() << ": " << (LevelFileCheck::kLastLevel - LevelFileCheck::kFirstLevel + 1)
            << " levels, no problems\n";
    }
    return status;
}

std::optional<std::string> readLevelFileToPlay(const std::filesystem::path& file, std::ostream& errors) {
    std::string text;
    if (readAndCheck(file, errors, errors, text) != 0) {
        return std::nullopt;
    }
    return text;
}

}  // namespace app
