#pragma once

#include "engine/Ref.h"

class AchievementManager;
class AdsManager;
class LifeCounter;
class SecondsClock;

// The run-scoped services a level is handed: the seconds clock, the lives, the achievements and the adverts.
// Each is the run's single instance (the home scene puts them up and they survive scene loads); the level
// session reads them in one place (currentRun) and hands them to the mode, the HUD and the result screens.
// Any may be absent: a level then goes without what it gives (its time stands still, no life is taken,
// nothing is earned, no advert shows).
struct RunServices {
    engine::Ref<SecondsClock> clock;
    engine::Ref<LifeCounter> lives;
    engine::Ref<AchievementManager> achievements;
    engine::Ref<AdsManager> adverts;
};
