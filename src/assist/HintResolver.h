#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "assist/TimeCounterScheduler.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "gameplay/IHintResolver.h"

class Gear;
class ObjectiveGamePlayMode;
class ResolverDataHolder;

// Offers the player a possible move after an idle spell: every completed move forgets the last suggestion
// and restarts a countdown; when it runs out, the suggestion the move finder made meanwhile goes to the
// game-play mode to be highlighted.
class HintResolver : public IHintResolver {
public:
    using GearList = std::vector<std::shared_ptr<Gear>>;

    static constexpr float kDefaultThresholdTime = 5.0f;

    HintResolver(std::shared_ptr<ResolverDataHolder> dataHolder, engine::Ref<ObjectiveGamePlayMode> mode,
                 float thresholdTime = kDefaultThresholdTime);
    ~HintResolver() override;
    // The holder's and the mode's events call back into this object.
    HintResolver(const HintResolver&) = delete;
    HintResolver& operator=(const HintResolver&) = delete;

    // As the constructor, and the resolver then lives as long as its countdown's scene object, which is a
    // child of the game-play mode's object: it goes with the level, also when the level ends without its
    // completion event.
    static std::shared_ptr<HintResolver> create(std::shared_ptr<ResolverDataHolder> dataHolder,
                                                engine::Ref<ObjectiveGamePlayMode> mode,
                                                float thresholdTime = kDefaultThresholdTime);

    void init();

    // IHintResolver
    void startResolving() override;
    void stopResolving() override;
    void reset() override;
    void stopCounting() override;

    void receiveHints(engine::Vec2 gearA, engine::Vec2 gearB);
    // The gears now standing in the two suggested cells (empty cells skipped); absent without a suggestion.
    std::optional<GearList> getHintGears() const;
    void calculateHint();
    void gameCompleted(bool isCompleted);
    void removeHooks();

    bool isHintFound() const { return hintFound; }
    engine::Vec2 getGearACoordinates() const { return gearACoordinates; }
    engine::Vec2 getGearBCoordinates() const { return gearBCoordinates; }
    float getHintThresholdTime() const { return hintThresholdTime; }
    const engine::Ref<TimeCounterScheduler>& getCounterScheduler() const { return counterScheduler; }

private:
    // Everything the resolver holds in the world let go: listeners, countdown and its object.
    void tearDown();
    void unsubscribe();

    std::shared_ptr<ResolverDataHolder> holder;
    engine::Ref<ObjectiveGamePlayMode> gamePlayMode;
    std::weak_ptr<ObjectiveGamePlayMode> subscribedTo;
    bool subscribedToHolder = false;
    engine::Vec2 gearACoordinates;
    engine::Vec2 gearBCoordinates;
    bool hintFound = false;
    engine::Ref<TimeCounterScheduler> counterScheduler;
    float hintThresholdTime;
};
