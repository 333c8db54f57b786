#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/AdEventArgs.h"
#include "ads/AdRequest.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class AdClient;

// What interstitials and banners share: a unit identifier, the load cycle run by the advertising client in
// game time, and the five events. Events are raised on the main thread, never inside the call that caused
// them. An advert that was destroyed loads no more.
class Advert : public std::enable_shared_from_this<Advert> {
public:
    enum class State { Idle, Loading, Loaded, Failed, Showing, Done };

    virtual ~Advert() = default;
    Advert(const Advert&) = delete;
    Advert& operator=(const Advert&) = delete;

    engine::Event<Advert&, const AdEventArgs&> onAdLoaded;
    engine::Event<Advert&, const AdFailedToLoadEventArgs&> onAdFailedToLoad;
    engine::Event<Advert&, const AdEventArgs&> onAdOpening;
    engine::Event<Advert&, const AdEventArgs&> onAdClosed;
    engine::Event<Advert&, const AdEventArgs&> onAdLeavingApplication;

    const std::string& unitId() const { return unitId_; }
    State state() const { return state_; }
    bool isDestroyed() const { return destroyed_; }
    // The request of the latest load.
    const std::optional<AdRequest>& request() const { return request_; }

    // Starts loading (again); a load still under way is dropped.
    void loadAd(const AdRequest& request);
    // Stops any load and releases what the advert shows, as each kind says.
    void destroy();

protected:
    Advert(engine::Ref<AdClient> client, std::string unitId);

    AdClient* client() const;
    void setState(State state) { state_ = state; }
    virtual void onLoaded() {}
    virtual void onDestroyed() {}

private:
    friend class AdClient;
    // From the client, once the load delay is over: absent failure means loaded.
    void finishLoading(int attempt, const std::optional<std::string>& failure);

    engine::Ref<AdClient> client_;
    std::string unitId_;
    State state_ = State::Idle;
    bool destroyed_ = false;
    int attempt_ = 0;
    engine::RoutineHandle loading_;
    std::optional<AdRequest> request_;
};
