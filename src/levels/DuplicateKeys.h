#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A key given twice in one object of a JSON text. The reader keeps only the last of the two, so a level file
// with one would play something other than what its first lines say.
struct DuplicateKey {
    // The keys of the objects that hold it, outermost first, and the key itself last.
    std::vector<std::string> path;
    int firstLine = 0;
    int secondLine = 0;
};

// The first key given twice in one object, in text order; the text must be valid JSON.
std::optional<DuplicateKey> findDuplicateKey(std::string_view text);
