#pragma once

#include <optional>
#include <string>
#include <string_view>

// The advertising configuration, read from the text resource "ads": the application identifier given to the
// client, the two unit identifiers, and the client's own settings (whether it is online, how long a load
// takes in game seconds).
struct AdConfig {
    static constexpr std::string_view kResourceName = "ads";

    std::string applicationId;
    std::string interstitialUnitId;
    std::string bannerUnitId;
    bool online = true;
    float loadDelaySeconds = 1.0f;

    // Absent, with the reason in error, when the text is not such a configuration.
    static std::optional<AdConfig> parse(std::string_view text, std::string& error);
};
