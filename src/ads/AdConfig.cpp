/*
 * Parses the advertising settings from JSON, stopping at the first problem and returning either a
 * complete configuration or a reason. The three identifiers are required; the other two settings
 * may be left out.
 */
#include "ads/AdConfig.h"

#include <nlohmann/json.hpp>

namespace {

constexpr double kLongestLoadSeconds = 600;

bool readIdentifier(const nlohmann::json& root, const char* key, std::string& out, std::string& error) {
    const auto found = root.find(key);
    // The type is tested before get, which would throw on a value that is not a text.
    if (found == root.end() || !found->is_string() || found->get<std::string>().empty()) {
        error = std::string("\"") + key + "\" must be a text that is not empty";
        return false;
    }
    out = found->get<std::string>();
    return true;
}

}  // namespace

std::optional<AdConfig> AdConfig::parse(std::string_view text, std::string& error) {
    // The last argument turns exceptions off: broken JSON gives a discarded value, which the next
    // check catches.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the text is not a JSON object";
        return std::nullopt;
    }
    AdConfig config;
    if (!readIdentifier(root, "applicationId", config.applicationId, error) ||
        !readIdentifier(root, "interstitialUnitId", config.interstitialUnitId, error) ||
        !readIdentifier(root, "bannerUnitId", config.bannerUnitId, error)) {
        return std::nullopt;
    }
    // An absent key keeps the default from AdConfig, but a present one of the wrong type, null
    // included, is an error.
    if (const auto online = root.find("online"); online != root.end()) {
        if (!online->is_boolean()) {
            error = "\"online\" must be true or false";
            return std::nullopt;
        }
        config.online = online->get<bool>();
    }
    if (const auto delay = root.find("loadDelaySeconds"); delay != root.end()) {
        // Both ends are allowed: 0 and 600 pass, -1 and 601 do not.
        if (!delay->is_number() ||
            !(delay->get<double>() >= 0 && delay->get<double>() <= kLongestLoadSeconds)) {
            error = "\"loadDelaySeconds\" must be a number from 0 to 600";
            return std::nullopt;
        }
        config.loadDelaySeconds = static_cast<float>(delay->get<double>());
    }
    return config;
}
