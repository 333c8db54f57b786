// libFuzzer entry of the replay script reader.
#include <cstdio>
#include <cstdlib>

#include "ReplayScriptFuzz.h"

// A non-empty message from the check is printed, and abort then makes libFuzzer record the input
// as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const std::string bad = fuzzing::checkReplayScript(data, size); !bad.empty()) {
        std::fprintf(stderr, "the replay script reader: %s\n", bad.c_str());
        std::abort();
    }
    return 0;
}
