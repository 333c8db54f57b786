// libFuzzer entry of the achievements file reader.
#include <cstdio>
#include <cstdlib>

#include "AchievementsFileFuzz.h"

// libFuzzer takes a crash as a finding, so a broken rule is printed first and then turned into an
// abort.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const std::string bad = fuzzing::checkAchievementsFile(data, size); !bad.empty()) {
        std::fprintf(stderr, "achievements file reader: %s\n", bad.c_str());
        std::abort();
    }
    return 0;
}
