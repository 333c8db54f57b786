// libFuzzer entry of the level file reader.
#include <cstdio>
#include <cstdlib>

#include "LevelFileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const std::string bad = fuzzing::checkLevelFile(data, size); !bad.empty()) {
        std::fprintf(stderr, "level file reader: %s\n", bad.c_str());
        std::abort();
    }
    return 0;
}
