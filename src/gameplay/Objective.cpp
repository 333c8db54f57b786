/*
 * Keeps a level's remaining gear counts and decides whether the level is won or has run out.
 * onGearDestroyed lowers the counts that isSuccessWith later adds up, while isFinishedWith looks
 * only at the limits. The two answers are independent: a level can be won with moves left, or run
 * out without being won.
 */
#include "gameplay/Objective.h"

#include <string>

#include "board/Gear.h"
#include "engine/Engine.h"

namespace {

const char* gearTypeName(GearType type) {
    switch (type) {
        case GearType::NORMAL_GEAR:
            return "NORMAL_GEAR";
        case GearType::SOLID_GEAR:
            return "SOLID_GEAR";
        case GearType::TIMER_GEAR:
            return "TIMER_GEAR";
        case GearType::NUMBER_CHANGE_GEAR:
            return "NUMBER_CHANGE_GEAR";
        case GearType::COLOR_CHANGE_GEAR:
            return "COLOR_CHANGE_GEAR";
        case GearType::FROZEN_GEAR:
            return "FROZEN_GEAR";
        case GearType::MEGA_GEAR:
            return "MEGA_GEAR";
    }
    return "UNKNOWN_GEAR";
}

}  // namespace

void Objective::onGearDestroyed(const Gear& gear) {
    if (!gearSpecificTarget) {
        return;
    }
    auto target = gearSpecificTarget->find(gear.getGearType());
    if (target == gearSpecificTarget->end()) {
        return;
    }
    // Logged before the count is lowered: a target going from 3 to 2 is reported as 3.
    engine::logLine(std::string("remaining for geartype ") + gearTypeName(target->first) + " : " +
                    std::to_string(target->second));
    // Zero and negative targets stay as the level file gave them.
    if (target->second >= 1) {
        --target->second;
    }
}

int Objective::countOfGearType(GearType gearType) const {
    if (!gearSpecificTarget) {
        return 0;
    }
    auto target = gearSpecificTarget->find(gearType);
    return target == gearSpecificTarget->end() ? 0 : target->second;
}

bool Objective::isSuccessWith(int currentScore, int moveScore) const {
    // Once a gear map is set, the score plays no part in winning. Counts of 2 and 0 leave 2 to go;
    // an empty map adds up to 0 and counts as won.
    if (gearSpecificTarget) {
        long long remaining = 0;
        for (const auto& [type, count] : *gearSpecificTarget) {
            remaining += count;
        }
        return remaining == 0;
    }
    // Widened so that a score near the top of the range cannot wrap round to a failure.
    return static_cast<long long>(currentScore) + moveScore >= scoreToReach;
}

bool Objective::isFinishedWith(int movesLeft, int secondsLeft) const {
    // The limit is tested before the counter, since the counter of an unlimited level starts at -1
    // and would otherwise read as exhausted.
    if (movesToComplete != kNoLimit && movesLeft <= 0) {
        engine::logLine("moves exhausted");
        return true;
    }
    if (timeToComplete != kNoLimit && secondsLeft <= 0) {
        engine::logLine("time completed");
        return true;
    }
    return false;
}
