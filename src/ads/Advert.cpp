/*
 * Numbers an advert's loads so that a late answer can be told from the current one. loadAd counts
 * attempt_ up and hands it to the client, whose answer comes back through finishLoading; destroy
 * counts it up too.
 */
#include "ads/Advert.h"

#include <utility>

#include "ads/AdClient.h"

Advert::Advert(engine::Ref<AdClient> client, std::string unitId)
    : client_(std::move(client)), unitId_(std::move(unitId)) {}

AdClient* Advert::client() const {
    return client_.get();
}

void Advert::loadAd(const AdRequest& request) {
    if (destroyed_ || state_ == State::Showing) {
        return;
    }
    request_ = request;
    state_ = State::Loading;
    ++attempt_;
    AdClient* host = client_.get();
    if (host == nullptr) {
        // Without a client nothing can run later; the failure is the only answer there can be.
        state_ = State::Failed;
        onAdFailedToLoad.raise(*this, {"The advertising client is gone"});
        return;
    }
    host->stopRoutine(loading_);
    loading_ = host->startLoad(shared_from_this(), attempt_);
}

void Advert::destroy() {
    if (destroyed_) {
        return;
    }
    destroyed_ = true;
    ++attempt_;  // a load that is still under way ends unheard
    if (AdClient* host = client_.get()) {
        host->stopRoutine(loading_);
    }
    onDestroyed();
}

void Advert::finishLoading(int attempt, const std::optional<std::string>& failure) {
    // Calling loadAd twice makes attempt_ 2, so a late answer for load 1 changes nothing.
    if (destroyed_ || attempt != attempt_ || state_ != State::Loading) {
        return;
    }
    if (failure) {
        state_ = State::Failed;
        onAdFailedToLoad.raise(*this, {*failure});
        return;
    }
    state_ = State::Loaded;
    // The hook runs before the event, so listeners already find a banner's strip in place.
    onLoaded();
    onAdLoaded.raise(*this, {});
}
