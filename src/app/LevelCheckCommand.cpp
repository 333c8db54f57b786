#include "app/LevelCheckCommand.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "levels/LevelDesignCheck.h"
#include "levels/LevelFileCheck.h"
#include "levels/LevelParser.h"

namespace app {

namespace {

// Levels that play badly beside their neighbours, or cannot be won, are warnings too: a designer may mean
// them. A level the check refuses has to be mended first, so it gets none.
void addDesignWarnings(const std::string& text, std::vector<LevelProblem>& problems) {
    std::set<int> refused;
    for (const auto& problem : problems) {
        if (!problem.warning) {
            refused.insert(problem.level);
        }
    }
    for (auto& warning : LevelDesignCheck::warnings(text)) {
        if (!refused.contains(warning.level)) {
            problems.push_back(std::move(warning));
        }
    }
}

// Reads the file and prints its problems and warnings on out as "FILE: problem" lines. Answers 0 for a
// playable file, whose text is left in text and its warnings counted, 1 for problems and 2 when the file
// cannot be read.
int readAndCheck(const std::filesystem::path& file, std::ostream& out, std::ostream& errors,
                 std::string& text, int& warningCount) {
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
    auto problems = LevelFileCheck::check(text);
    addDesignWarnings(text, problems);
    const auto warnings =
        std::count_if(problems.begin(), problems.end(), [](const auto& p) { return p.warning; });
    for (const auto& problem : problems) {
        out << file.string() << ": " << problem.toText() << '\n';
    }
    if (static_cast<std::size_t>(warnings) != problems.size()) {
        return 1;
    }
    warningCount = static_cast<int>(warnings);
    return 0;
}

}  // namespace

int checkLevelFile(const std::filesystem::path& file, std::ostream& out, std::ostream& errors) {
    std::string text;
    int warnings = 0;
    const int status = readAndCheck(file, out, errors, text, warnings);
    if (status == 0) {
        out << file.string() << ": " << (LevelFileCheck::kLastLevel - LevelFileCheck::kFirstLevel + 1)
            << " levels, no problems";
        if (warnings > 0) {
            out << ", " << warnings << (warnings == 1 ? " warning" : " warnings");
        }
        out << '\n';
    }
    return status;
}

std::optional<std::string> readLevelFileToPlay(const std::filesystem::path& file, std::ostream& errors) {
    std::string text;
    int warnings = 0;
    if (readAndCheck(file, errors, errors, text, warnings) != 0) {
        return std::nullopt;
    }
    return text;
}

}  // namespace app
