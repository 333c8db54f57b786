// libFuzzer entry of the advertising configuration reader.
#include <cstdio>
#include <cstdlib>

#include "AdConfigFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const std::string bad = fuzzing::checkAdConfig(data, size); !bad.empty()) {
        std::fprintf(stderr, "the advertising configuration reader: %s\n", bad.c_str());
        std::abort();
    }
    // Zero lets libFuzzer keep the input in its corpus, even when the configuration was refused
    // with a proper reason.
    return 0;
}
