// libFuzzer entry of a level played from its level file.
#include <cstdio>
#include <cstdlib>

#include "LevelPlayFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const std::string bad = fuzzing::checkLevelPlay(data, size); !bad.empty()) {
        std::fprintf(stderr, "a level played from its level file: %s\n", bad.c_str());
        std::abort();
    }
    return 0;
}
