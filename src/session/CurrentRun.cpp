/*
 * Bundles the four getInstance results into one RunServices, read anew on each call rather than
 * cached.
 */
#include "session/CurrentRun.h"

#include "achievements/AchievementManager.h"
#include "ads/AdsManager.h"
#include "assist/TimeCounter.h"
#include "levels/LifeCounter.h"

RunServices currentRun() {
    return RunServices{TimeCounter::getInstance(), LifeCounter::getInstance(),
                       AchievementManager::getInstance(), AdsManager::getInstance()};
}
