#pragma once

#include <string>

#include "engine/Ref.h"

class ObjectiveGamePlayMode;
class TimeCounterScheduler;

// The countdown a resolver owns, on a scene object of its own under the game-play mode's object, so that a
// level destroyed by any path takes its countdowns with it.
engine::Ref<TimeCounterScheduler> createResolverCountdown(const engine::Ref<ObjectiveGamePlayMode>& mode,
                                                          std::string name);
// Stops the countdown for good: no handler left to call, and its object destroyed.
void destroyResolverCountdown(engine::Ref<TimeCounterScheduler>& countdown);
