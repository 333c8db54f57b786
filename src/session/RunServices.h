#pragma once

#include "engine/Ref.h"

class AchievementManager;
class AdsManager;
class LifeCounter;
class TimeCounter;

// The run-scoped services a level is handed: the seconds clock, the lives, the achievements and the adverts.
// Each is the run's single instance (the home scene puts them up and they survive scene loads); current() is
// the one place that reads them, at the top, and everything below is given them. Any may be absent: a level
// runs without a clock (its time stands still), without lives, achievements or adverts (nothing is kept).
struct RunServices {
    engine::Ref<TimeCounter> clock;
    engine::Ref<LifeCounter> lives;
    engine::Ref<AchievementManager> achievements;
    engine::Ref<AdsManager> adverts;

    static RunServices current();
};
