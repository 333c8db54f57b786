#pragma once

#include <string>

#include "ads/Advert.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

// A full-screen advert shown on request once it has loaded; the player closes it. Shown once: a new one is
// made for the next show.
class InterstitialAd : public Advert {
public:
    InterstitialAd(engine::Ref<AdClient> client, std::string unitId)
        : Advert(std::move(client), std::move(unitId)) {}

    bool isLoaded() const { return state() == State::Loaded && !isDestroyed(); }
    // Puts the advert's card in front of everything; false (and nothing shown) unless it has loaded.
    bool show();
    // The card while it is shown.
    engine::Ref<engine::SceneObject> card() const { return card_; }

private:
    void cardClosed();

    engine::Ref<engine::SceneObject> card_;
};
