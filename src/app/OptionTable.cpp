/*
 * Matches command line arguments by exact name against a list of rules and stores what they carry.
 * Flags, paths and numbers all become one kind of rule, whose callback writes through a reference
 * into the caller's variable, so those variables must outlive the table. Rules are added first;
 * read then walks the arguments once and stops at the first problem, leaving the values stored
 * before it in place.
 */
#include "app/OptionTable.h"

#include <charconv>
#include <stdexcept>
#include <utility>

#include "engine/ShownText.h"

namespace app {

namespace {

template <class T>
bool parseInteger(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use: "12x" gives 12 with ptr at the x, so
    // it is refused, though value has already changed.
    return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

bool parseWholeNumber(const std::string& text, int& value) {
    return parseInteger(text, value);
}
bool parseWholeNumber(const std::string& text, std::int64_t& value) {
    return parseInteger(text, value);
}
bool parseWholeNumber(const std::string& text, std::uint64_t& value) {
    return parseInteger(text, value);
}

void OptionTable::add(OptionRule rule) {
    // find answers the first match, so a second rule of the same name could never be reached.
    if (find(rule.name) != nullptr) {
        throw std::logic_error("the option " + rule.name + " is in the table twice");
    }
    rules_.push_back(std::move(rule));
}

void OptionTable::flag(const std::string& name, bool& target) {
    add({name, false, [&target](const std::string&) -> OptionProblem {
             target = true;
             return std::nullopt;
         }});
}

void OptionTable::path(const std::string& name, std::filesystem::path& target) {
    add({name, true, [name, &target](const std::string& value) -> OptionProblem {
             if (value.empty()) {
                 return name + " must not be empty";
             }
             target = value;
             return std::nullopt;
         }});
}

void OptionTable::number(const std::string& name, int& target, int min, int max, const std::string& takes) {
    value(name, takes, [&target, min, max](const std::string& text) {
        // Parsed into a local, so a refused text leaves the target at its earlier value.
        int number = 0;
        if (!parseWholeNumber(text, number) || number < min || number > max) {
            return false;
        }
        target = number;
        return true;
    });
}

void OptionTable::value(const std::string& name, const std::string& takes,
                        std::function<bool(const std::string&)> read) {
    add({name, true, [name, takes, read = std::move(read)](const std::string& text) -> OptionProblem {
             if (!read(text)) {
                 return name + " takes " + takes + ", not \"" + engine::shownText(text) + "\"";
             }
             return std::nullopt;
         }});
}

bool OptionTable::read(const std::vector<std::string>& arguments, std::string& error) const {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const OptionRule* rule = find(arguments[i]);
        if (rule == nullptr) {
            error = "unknown option \"" + engine::shownText(arguments[i]) + "\" (see --help)";
            return false;
        }
        if (rule->takesValue && i + 1 >= arguments.size()) {
            error = arguments[i] + " needs a value";
            return false;
        }
        const std::string noValue;
        // The ++i steps over the value, so it is not looked up as an option itself, even when it
        // starts with dashes.
        if (auto problem = rule->take(rule->takesValue ? arguments[++i] : noValue)) {
            error = *problem;
            return false;
        }
    }
    return true;
}

const OptionRule* OptionTable::find(const std::string& name) const {
    for (const auto& rule : rules_) {
        if (rule.name == name) {
            return &rule;
        }
    }
    return nullptr;
}

}  // namespace app
