// libFuzzer entry of the preference store's open and load.
#include <cstdio>
#include <cstdlib>

#include "PreferenceStoreFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const std::string bad = fuzzing::checkPreferenceStore(data, size); !bad.empty()) {
        std::fprintf(stderr, "the preference store's open and load: %s\n", bad.c_str());
        std::abort();
    }
    return 0;
}
