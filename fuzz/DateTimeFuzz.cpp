// libFuzzer entry of the date-time text reader and the date arithmetic.
#include <cstdio>
#include <cstdlib>

#include "DateTimeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const std::string bad = fuzzing::checkDateTime(data, size); !bad.empty()) {
        std::fprintf(stderr, "date-time text reader: %s\n", bad.c_str());
        std::abort();
    }
    return 0;
}
