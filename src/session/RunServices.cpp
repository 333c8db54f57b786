/*
 * Fills a RunServices from the four single instances, listed in the order the struct declares its
 * fields.
 */
#include "session/RunServices.h"

#include "achievements/AchievementManager.h"
#include "ads/AdsManager.h"
#include "assist/TimeCounter.h"
#include "levels/LifeCounter.h"

RunServices RunServices::current() {
    return RunServices{TimeCounter::getInstance(), LifeCounter::getInstance(),
                       AchievementManager::getInstance(), AdsManager::getInstance()};
}
