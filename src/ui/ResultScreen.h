#pragma once

#include "engine/Ref.h"

namespace engine {
class SceneObject;
}
class AdsManager;

// What the two result screens do alike when they open: their jingle is heard only with sound on, and they
// give the adverts a chance to show an interstitial.
class ResultScreen {
public:
    ResultScreen() = delete;

    // Enables the screen's audio source exactly when the sound setting is 1.
    static void enableJingle(engine::SceneObject& screen);
    static void playJingle(engine::SceneObject& screen);
    // Asks the adverts for an interstitial; without adverts in the game there is nothing to ask.
    static void askForInterstitial(const engine::Ref<AdsManager>& adverts);
};
