#include "levels/LevelParser.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "boardmodel/GearType.h"
#include "levels/DuplicateKeys.h"
#include "levels/LevelFileCheck.h"

using Json = nlohmann::ordered_json;

namespace {

// The kinds a level may name are this closed range of GearType values. A kind added outside it is
// refused until the bounds move, and the message in gearKind spells the range out too.
constexpr int kFirstGearType = static_cast<int>(GearType::NORMAL_GEAR);
constexpr int kLastGearType = static_cast<int>(GearType::MEGA_GEAR);
constexpr int kMostCount = std::numeric_limits<int>::max();

// Depth of brackets outside strings, found before parsing so that nothing recurses over a deep file.
bool nestedTooDeep(std::string_view text) {
    // Counts open brackets only; whether they pair up is left to the JSON parser. With kMaxDepth
    // at 32, the 33rd bracket open at once ends the scan.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash cannot end the string: in "a\"[" the middle quote is
            // passed over, so the bracket is still text and is not counted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > LevelParser::kMaxDepth) {
                return true;
            }
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

bool isWholeNumberText(std::string_view text) {
    // A lone minus leaves no digits and is refused, as are "+5", "1.0" and "1e3"; leading zeros,
    // as in "007", pass.
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// The JSON reader turns a whole number too long for 64 bits into a floating-point one, which would tell a
// level designer that 99999999999999999999 is "1e+20". Such a number is kept as the digits it was written
// with: every number of a level is read from its text, and a text of digits reads as the number itself.
class WholeNumbersAsWritten : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    using json_sax_dom_parser::json_sax_dom_parser;

    bool number_float(double value, const std::string& written) {
        if (!isWholeNumberText(written)) {
            return json_sax_dom_parser::number_float(value, written);
        }
        // string() takes a changeable reference, hence the copy. The value is stored as a JSON
        // string, which LevelReader::number accepts like a number and then reports as out of
        // range.
        std::string digits = written;
        return string(digits);
    }
};

// The two failures are kept apart because LevelReader::number words them differently.
enum class ParsedInt { Ok, NotWhole, OutOfRange };

// A signed 32-bit decimal integer, the whole text: an optional minus and digits.
ParsedInt parseInt(std::string_view text, int& value) {
    if (!isWholeNumberText(text)) {
        return ParsedInt::NotWhole;
    }
    // Parsed in 64 bits so that a value just past the 32-bit range can be seen: 2147483648 fits in
    // wide and fails the comparison, while a text too long even for 64 bits sets the error code.
    // The caller's value is written only on Ok.
    long long wide = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), wide);
    if (error == std::errc::result_out_of_range || wide < std::numeric_limits<std::int32_t>::min() ||
        wide > std::numeric_limits<std::int32_t>::max()) {
        return ParsedInt::OutOfRange;
    }
    if (error != std::errc() || end != text.data() + text.size()) {
        return ParsedInt::NotWhole;
    }
    value = static_cast<int>(wide);
    return ParsedInt::Ok;
}

// Reads the parts of one level and notes what is wrong with them.
class LevelReader {
public:
    // The list is held by reference and must outlive the reader.
    LevelReader(int levelNumber, std::vector<LevelProblem>& found) : level(levelNumber), problems(found) {}

    void report(std::string key, std::string what) {
        problems.push_back({level, std::move(key), std::move(what)});
    }

    // A number is a JSON integer or a string of the same digits; minimum and maximum are the sound values.
    std::optional<int> number(const Json& value, const std::string& key, int minimum, int maximum,
                              const std::string& rule) {
        // Both accepted forms become text and share one parser. 5.0 is dumped as "5.0" and refused
        // as not whole, and so is the string " 5" with its space.
        std::string text;
        if (value.is_number_integer() || value.is_number_float()) {
            text = value.dump();
        } else if (value.is_string()) {
            text = value.get<std::string>();
        } else {
            report(key, std::string("must be a whole number, not ") + value.type_name());
            return std::nullopt;
        }
        int parsed = 0;
        switch (parseInt(text, parsed)) {
            case ParsedInt::NotWhole:
                report(key, "\"" + shownText(text) + "\" is not a whole number");
                return std::nullopt;
            case ParsedInt::OutOfRange:
                report(key, shownText(text) + " is out of range");
                return std::nullopt;
            case ParsedInt::Ok:
                break;
        }
        // The bounds are inclusive. Moves of -2 give "must be -1 (no limit) to 100000, not -2".
        if (parsed < minimum || parsed > maximum) {
            report(key, "must be " + rule + ", not " + std::to_string(parsed));
            return std::nullopt;
        }
        return parsed;
    }

    std::optional<GearType> gearKind(const std::string& keyText, const std::string& key) {
        int kind = 0;
        if (parseInt(keyText, kind) != ParsedInt::Ok || kind < kFirstGearType || kind > kLastGearType) {
            report(key, "\"" + shownText(keyText) + "\" is not a gear kind (0 to 6)");
            return std::nullopt;
        }
        return static_cast<GearType>(kind);
    }

    // The pointer leads into levelObject, so it is good only while that object lives unchanged.
    // Null means the problem is already reported, and the caller just skips the section.
    const Json* section(const Json& levelObject, const char* name) {
        auto found = levelObject.find(name);
        if (found == levelObject.end()) {
            report(name, "missing");
            return nullptr;
        }
        if (!found->is_object()) {
            report(name, std::string("must be an object, not ") + found->type_name());
            return nullptr;
        }
        return &*found;
    }

    // Each pair of kind and count, for the pairs that are sound.
    template <class Use>
    void kindCounts(const Json& counts, const std::string& sectionName, Use use) {
        for (const auto& [keyText, value] : counts.items()) {
            const std::string key = sectionName + "." + shownText(keyText);
            // Kind and count are both read before either is tested, so a pair with a bad key and a
            // bad count yields two problems in one pass.
            auto kind = gearKind(keyText, key);
            auto count = number(value, key, 0, kMostCount, "0 or more");
            if (kind && count) {
                use(*kind, *count);
            }
        }
    }

private:
    int level;
    std::vector<LevelProblem>& problems;
};

// The level that holds the key (or is the key), and the key's dotted path inside it.
LevelProblem duplicateProblem(const DuplicateKey& duplicate) {
    LevelProblem problem;
    problem.level = LevelFileCheck::levelOfKey(duplicate.path.front());
    for (std::size_t depth = problem.level > 0 ? 1 : 0; depth < duplicate.path.size(); ++depth) {
        problem.key += (problem.key.empty() ? "" : ".") + shownText(duplicate.path[depth]);
    }
    problem.what = "given twice, on lines " + std::to_string(duplicate.firstLine) + " and " +
                   std::to_string(duplicate.secondLine) + "; only one may stand";
    return problem;
}

}  // namespace

LevelProblem LevelParser::tooLarge(std::size_t bytes) {
    return {0, "",
            "too large: " + std::to_string(bytes) + " bytes, at most " + std::to_string(kMaxFileBytes) +
                " are read"};
}

std::optional<Json> LevelParser::parseFile(std::string_view text, LevelProblem& problem) {
    problem = {};
    if (text.size() > kMaxFileBytes) {
        problem = tooLarge(text.size());
        return std::nullopt;
    }
    if (nestedTooDeep(text)) {
        problem.what = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    Json file;
    try {
        WholeNumbersAsWritten reader(file);
        Json::sax_parse(text.data(), text.data() + text.size(), &reader);
    } catch (const Json::exception& error) {
        // The library's message starts with its own tag in brackets, which says nothing to a level designer.
        std::string message = error.what();
        if (auto tagEnd = message.find("] "); message.starts_with('[') && tagEnd != std::string::npos) {
            message.erase(0, tagEnd + 2);
        }
        message.resize(std::min<std::size_t>(message.size(), 200));
        // The message quotes the bytes read last, which in a damaged file may be anything: the report stays
        // one printable line.
        for (char& c : message) {
            if (c < ' ' || c > '~') {
                c = '?';
            }
        }
        problem.what = "not valid JSON: " + message;
        return std::nullopt;
    }
    if (!file.is_object()) {
        problem.what = std::string("must hold one JSON object, not ") + file.type_name();
        return std::nullopt;
    }
    // The reader keeps the last of two equal keys: a file that says a thing twice is refused, not guessed.
    if (auto duplicate = findDuplicateKey(text)) {
        problem = duplicateProblem(*duplicate);
        return std::nullopt;
    }
    return file;
}

std::optional<LevelParser::Level> LevelParser::readLevel(const Json& level, int levelNumber,
                                                         std::optional<LevelMode> modeFromCaller,
                                                         std::vector<LevelProblem>& problems) {
    // The list may already hold problems of other levels, so success is judged by whether it grew,
    // not by whether it is empty.
    const std::size_t problemsBefore = problems.size();
    LevelReader reader(levelNumber, problems);
    if (!level.is_object()) {
        reader.report("", std::string("must be an object, not ") + level.type_name());
        return std::nullopt;
    }

    // The caller's mode wins over the level's own. Otherwise only the text "objective" selects
    // per-kind targets; a missing, misspelled or non-text mode falls back to a score level without
    // a problem. is_string() comes first because get would throw on another type.
    LevelMode mode = LevelMode::TARGET_MODE;
    if (modeFromCaller) {
        mode = *modeFromCaller;
    } else if (auto found = level.find("mode");
               found != level.end() && found->is_string() && found->get<std::string>() == "objective") {
        mode = LevelMode::OBJECTIVE_MODE;
    }

    auto data = std::make_shared<LevelData>();
    if (const Json* composition = reader.section(level, "composition")) {
        reader.kindCounts(*composition, "composition", [&](GearType kind, int count) {
            data->addGearData(std::make_shared<GearData>(static_cast<int>(kind), count));
        });
    }

    auto objective = std::make_shared<Objective>();
    if (const Json* constraints = reader.section(level, "constraints")) {
        // A limit left out is no problem: its setter is not called and the data object keeps the
        // value it was created with. A limit that is present but unsound is reported and not set
        // either.
        auto limit = [&](const char* name, auto set, int minimum, int maximum, const std::string& rule) {
            if (auto found = constraints->find(name); found != constraints->end()) {
                if (auto value =
                        reader.number(*found, std::string("constraints.") + name, minimum, maximum, rule)) {
                    set(*value);
                }
            }
        };
        const std::string limitRule = "-1 (no limit) to " + std::to_string(kLongestLimit);
        limit(
            "moves", [&](int value) { objective->setMoves(value); }, Objective::kNoLimit, kLongestLimit,
            limitRule);
        limit(
            "time", [&](int value) { objective->setTimer(value); }, Objective::kNoLimit, kLongestLimit,
            limitRule);
        limit(
            "maxGears", [&](int value) { data->setMaxGearsToGenerate(value); }, 0, kMostCount, "0 or more");
    }

    if (const Json* targets = reader.section(level, "objective")) {
        // The mode decides how the same section is read: as pairs of gear kind and count, or for
        // "score" alone. An empty section is accepted for per-kind targets, while a score level
        // without "score" is refused.
        if (mode == LevelMode::OBJECTIVE_MODE) {
            auto counts = std::make_shared<Objective::GearTargets>();
            reader.kindCounts(*targets, "objective",
                              [&](GearType kind, int count) { (*counts)[kind] = count; });
            objective->setGearSpecificTarget(counts);
        } else if (auto score = targets->find("score"); score == targets->end()) {
            reader.report("objective.score", "missing (a score level needs a score to reach)");
        } else if (auto value = reader.number(*score, "objective.score", 0, kMostCount, "0 or more")) {
            objective->setScoreToReach(*value);
        }
    }
    data->setObjective(objective);

    // Checked only at the end, so that one call names the problems of all three sections; the
    // partly filled data is then dropped.
    if (problems.size() != problemsBefore) {
        return std::nullopt;
    }
    return Level{data, mode};
}
