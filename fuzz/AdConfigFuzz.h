#pragma once

// What the reader of "ads.json" must hold to on any text: no crash; a refusal with one printable line; and a
// configuration it accepts has identifiers that are not empty and a load delay the client can wait out.
// Shared by the fuzzer and the corpus replay test.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "ads/AdConfig.h"

namespace fuzzing {

// Empty when the reader behaved; otherwise what went wrong.
inline std::string checkAdConfig(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto config = AdConfig::parse(text, error);
    if (!config) {
        if (error.empty() || error.find('\n') != std::string::npos) {
            return "a configuration refused without a one-line reason";
        }
        return {};
    }
    if (config->applicationId.empty() || config->interstitialUnitId.empty() || config->bannerUnitId.empty()) {
        return "a configuration read with an empty identifier";
    }
    if (!std::isfinite(config->loadDelaySeconds) || config->loadDelaySeconds < 0 ||
        config->loadDelaySeconds > 600) {
        return "a configuration read with a load delay of " + std::to_string(config->loadDelaySeconds);
    }
    // What it read, written out again, reads as the same configuration.
    const nlohmann::json written{{"applicationId", config->applicationId},
                                 {"interstitialUnitId", config->interstitialUnitId},
                                 {"bannerUnitId", config->bannerUnitId},
                                 {"online", config->online},
                                 {"loadDelaySeconds", config->loadDelaySeconds}};
    std::string againError;
    const auto again = AdConfig::parse(written.dump(), againError);
    if (!again || again->applicationId != config->applicationId ||
        again->interstitialUnitId != config->interstitialUnitId ||
        again->bannerUnitId != config->bannerUnitId || again->online != config->online ||
        again->loadDelaySeconds != config->loadDelaySeconds) {
        return "a configuration that does not read back the same after writing it";
    }
    return {};
}

}  // namespace fuzzing
