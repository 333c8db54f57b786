#include "ads/InterstitialAd.h"

#include <memory>

#include "ads/AdCard.h"
#include "ads/AdClient.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

bool InterstitialAd::show() {
    if (!isLoaded()) {
        return false;
    }
    auto root = engine::Engine::current().resources().instantiate(AdClient::kInterstitialTemplate);
    if (!root) {
        setState(State::Done);
        return false;
    }
    auto card = root->getComponentInChildren<AdCard>(true);
    if (!card) {
        engine::logError("the house advert has no AdCard to close it; it is not shown");
        root->destroy();
        setState(State::Done);
        return false;
    }
    // The card belongs to no scene: it stays until the player closes it.
    root->setSurvivesSceneLoad(true);
    // The card keeps the advert alive until it is closed, even if its owner lets it go meanwhile.
    auto self = std::static_pointer_cast<InterstitialAd>(shared_from_this());
    card->setOnClose([self] { self->cardClosed(); });
    card_ = root;
    setState(State::Showing);
    onAdOpening.raise(*this, {});
    return true;
}

void InterstitialAd::cardClosed() {
    card_.reset();
    setState(State::Done);
    onAdClosed.raise(*this, {});
}
