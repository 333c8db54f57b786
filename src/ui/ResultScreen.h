#pragma once

#include "engine/Ref.h"

namespace engine {
class SceneObject;
}
class AchievementManager;
class AdsManager;
class LifeCounter;

// The run's services that a result screen works with, handed by the level session that opens it: the lives
// (the failed screen shows them and waits for the next), the achievements (the completed screen's stars) and
// the adverts. A screen without one goes without what it gives.
struct ResultServices {
    engine::Ref<LifeCounter> lives;
    engine::Ref<AchievementManager> achievements;
    engine::Ref<AdsManager> adverts;
};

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
