#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"

class Advert;

// The advertising client: no ad network is reached; it serves the game's own house adverts (the templates
// "HouseInterstitial" and "HouseBanner") once a load delay of game time has passed, and fails every load with
// a message while it is offline or not initialised. Adverts made for it run their loads on its object.
class AdClient : public engine::Component {
public:
    struct Settings {
        bool online = true;
        float loadDelaySeconds = 1.0f;
    };

    static constexpr std::string_view kInterstitialTemplate = "HouseInterstitial";
    static constexpr std::string_view kBannerTemplate = "HouseBanner";

    static constexpr std::string_view kNotInitialised = "The advertising client is not initialised";
    static constexpr std::string_view kOffline = "Network error: the device is offline";
    static constexpr std::string_view kNoUnit = "No ad unit identifier was given";

    // Pauses the app while an advert is in front on iOS; kept for the platforms that honour it.
    void setiOSAppPauseOnBackground(bool pause) { iOSAppPauseOnBackground_ = pause; }
    bool iOSAppPauseOnBackground() const { return iOSAppPauseOnBackground_; }

    void initialize(std::string applicationId, Settings settings);
    bool initialized() const { return initialized_; }
    const std::string& applicationId() const { return applicationId_; }
    const Settings& settings() const { return settings_; }
    // Goes offline or online; loads already under way end as the client stands when they end.
    void setOnline(bool online) { settings_.online = online; }

    // Runs one load of the advert; its outcome reaches the advert after the load delay.
    engine::RoutineHandle startLoad(const std::shared_ptr<Advert>& advert, int attempt);

private:
    engine::Routine load(std::weak_ptr<Advert> advert, int attempt);
    std::optional<std::string> failureFor(const Advert& advert) const;

    bool iOSAppPauseOnBackground_ = false;
    bool initialized_ = false;
    std::string applicationId_;
    Settings settings_;
};
