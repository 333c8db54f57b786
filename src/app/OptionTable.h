#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What is wrong with an option's value, or nothing when it was taken.
using OptionProblem = std::optional<std::string>;

// One option of the command line: its name, whether a value follows it, and what it does with that value.
struct OptionRule {
    std::string name;
    bool takesValue = false;
    // Stores the value (empty for a flag); answers the whole error line when the value cannot be used.
    std::function<OptionProblem(const std::string& value)> take;
};

// Every option of the program goes through one table: a flag sets a bool, a value option reads the next
// argument. Bad values are refused in the same words everywhere: "NAME takes ..., not "VALUE"".
class OptionTable {
public:
    void add(OptionRule rule);
    void flag(const std::string& name, bool& target);
    // A file or folder; an empty one is refused.
    void path(const std::string& name, std::filesystem::path& target);
    // A whole number in [min, max]; `takes` says what, as in "takes a level number from 1 to 30".
    void number(const std::string& name, int& target, int min, int max, const std::string& takes);
    // A value read by `read`; when it answers false the line says "NAME takes <takes>, not "VALUE"".
    void value(const std::string& name, const std::string& takes,
               std::function<bool(const std::string&)> read);

    // Reads the arguments in order; false with one line in error on an unknown option, a missing value or a
    // refused one.
    bool read(const std::vector<std::string>& arguments, std::string& error) const;

private:
    const OptionRule* find(const std::string& name) const;

    std::vector<OptionRule> rules_;
};

// Reads a whole decimal number that fills the text exactly (no sign for unsigned types, no spaces).
bool parseWholeNumber(const std::string& text, int& value);
bool parseWholeNumber(const std::string& text, std::int64_t& value);
bool parseWholeNumber(const std::string& text, std::uint64_t& value);

}  // namespace app
