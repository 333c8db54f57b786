/*
 * Drives the head marker over the level map and keeps two life labels current. Starting a walk
 * hands a coroutine to the engine and keeps its handle, which is what isWalking() reads. The
 * coroutine moves the head a little each frame from waypoint to waypoint and finally asks the map
 * to open the level reached. The labels are refreshed separately every update from the shared life
 * counter.
 */
#include "levels/MoveLevelHead.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "levels/LevelMap.h"
#include "levels/LifeCounter.h"

void MoveLevelHead::transalteHead(int levelNo, engine::Ref<LevelMap> levelMap) {
    walk_ = startRoutine(moveHeadOnTransform(levelNo, std::move(levelMap)));
}

float MoveLevelHead::mapUnit() const {
    // The head hangs in the map, so the map's scale turns its units into scene units.
    auto* marker = head.get();
    auto parent = marker != nullptr ? marker->parent() : engine::Ref<engine::SceneObject>();
    const float scale = parent ? std::abs(parent->worldScale().y) : 1.0f;
    // A scale of zero would make both step and tolerance zero, so the walk could never finish; 1
    // is used instead.
    return scale > 0 ? scale : 1.0f;
}

engine::Routine MoveLevelHead::moveHeadOnTransform(int k, engine::Ref<LevelMap> levelMap) {
    if (k < 0 || k >= static_cast<int>(transitions.size()) || !transitions[k] || !head) {
        engine::logWarning("level head: there is no path " + std::to_string(k));
        co_return;
    }
    auto path = transitions[k];
    auto waypoints = path->children();
    if (!waypoints.empty()) {
        head->setPosition(waypoints.front()->position());
    }
    for (auto& waypoint : waypoints) {
        // Head and waypoint are tested again after every frame, since either may vanish while the
        // routine is suspended. At map scale 0.5 the head covers 125 scene units per second and
        // arrives within 0.05.
        while (head && waypoint &&
               engine::Vec3::distance(head->position(), waypoint->position()) >
                   kArrivalDistance * mapUnit()) {
            const float step = engine::Engine::current().time().deltaTime() * kSpeed * mapUnit();
            head->setPosition(engine::Vec3::moveTowards(head->position(), waypoint->position(), step));
            co_await engine::wait::nextFrame();
        }
    }
    // Path 0 opens level 2 and path 28 opens level 30; later paths only move the head.
    if (k <= 28) {
        if (auto* map = levelMap.get()) {
            map->openLevel(k + 2);
        }
    }
}

void MoveLevelHead::onUpdate() {
    if (auto* label = lives.get()) {
        auto counter = LifeCounter::getInstance();
        label->text = "Lives: " + std::to_string(counter ? counter->lives() : 0);
    }
    if (auto* label = nextLife.get()) {
        auto counter = LifeCounter::getInstance();
        const bool missing = counter && counter->lives() < LifeCounter::maxLives;
        label->text = missing ? "Next life in " + counter->showLifeTimeInMin() : std::string();
    }
}
