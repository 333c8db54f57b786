#include "app/LevelCheckCommand.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>

#include "levels/LevelFileCheck.h"
#include "levels/LevelParser.h"

namespace app {

int checkLevelFile(const std::filesystem::path& file, std::ostream& out, std::ostream& errors) {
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
    const std::string text = content.str();
    const auto problems = LevelFileCheck::check(text);
    const auto warnings =
        std::count_if(problems.begin(), problems.end(), [](const auto& p) { return p.warning; });
    for (const auto& problem : problems) {
        out << file.string() << ": " << problem.toText() << '\n';
    }
    if (static_cast<std::size_t>(warnings) != problems.size()) {
        return 1;
    }
    out << file.string() << ": " << (LevelFileCheck::kLastLevel - LevelFileCheck::kFirstLevel + 1)
        << " levels, no problems";
    if (warnings > 0) {
        out << ", " << warnings << (warnings == 1 ? " warning" : " warnings");
    }
    out << '\n';
    return 0;
}

}  // namespace app
