#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "assist/BoardRead.h"
#include "assist/TimeCounterScheduler.h"
#include "engine/Ref.h"
#include "gameplay/IReshuffleResolver.h"

class Gear;
class ObjectiveGamePlayMode;
class ResolverDataHolder;

// Shortly after every completed move, decides from the move finder's index whether the board still offers a
// move, and has the game-play mode reshuffle a board that does not. The key that proves a move has the move
// finder announce it, which is the suggestion the hint resolver later shows.
class ReshuffleResolver : public IReshuffleResolver {
public:
    using GearPtr = std::shared_ptr<Gear>;
    using GearList = std::vector<GearPtr>;

    static constexpr float kDefaultThresholdTime = 0.7f;

    ReshuffleResolver(std::shared_ptr<ResolverDataHolder> dataHolder, engine::Ref<ObjectiveGamePlayMode> mode,
                      float thresholdTime = kDefaultThresholdTime);
    ~ReshuffleResolver() override;
    // The mode's events call back into this object.
    ReshuffleResolver(const ReshuffleResolver&) = delete;
    ReshuffleResolver& operator=(const ReshuffleResolver&) = delete;

    // As the constructor, and the resolver then lives as long as its countdown's scene object, a child of the
    // game-play mode's object: it goes with the level, also when the level ends without its completion event.
    static std::shared_ptr<ReshuffleResolver> create(std::shared_ptr<ResolverDataHolder> dataHolder,
                                                     engine::Ref<ObjectiveGamePlayMode> mode,
                                                     float thresholdTime = kDefaultThresholdTime);

    void init();
    void reset();
    void checkForReshuffling();
    // IReshuffleResolver: true when the index proves no move.
    bool needsReshuffling() override;

    // Writes on every gear of the list the size of the matching group it stands in, each group walked once.
    void recalculateDegree(const GearList& gears);
    // Two gears, following each other in the list, at most two cells apart; the list's gears all stand alone.
    std::optional<std::pair<GearPtr, GearPtr>> hasOverlap(GearList list);
    // The gears of the list outside the source's matching group, in order.
    GearList getSubList(const GearList& list, const GearPtr& source);

    void startCounting();
    void stopCounting();
    void gameCompleted(bool isCompleted);

    float getReshuffleThresholdTime() const { return reshuffleThresholdTime; }
    const engine::Ref<TimeCounterScheduler>& getCounterScheduler() const { return counterScheduler; }

private:
    // The steps of the search, on a walker already begun for it.
    // One key's turn: true when its gears prove a move, which they then have the move finder suggest.
    bool proveMove(GearList& gears, int threshold, std::size_t needed);
    void suggestFromGroup(const GearList& sortedGears);
    void measureDegrees(const GearList& gears);
    std::optional<std::pair<const GearPtr*, const GearPtr*>> findOverlap(const GearList& list);
    // Whether some group walked before took the gear in; cell is the walker's cellOf for it.
    bool alreadyTaken(const Gear& gear, int cell) const;
    // Marks the gears of a group walked by the gears themselves as taken in.
    void take(const BoardRead::Group& group);

    void tearDown();
    void unsubscribe();

    std::shared_ptr<ResolverDataHolder> holder;
    engine::Ref<ObjectiveGamePlayMode> gamePlayMode;
    std::weak_ptr<ObjectiveGamePlayMode> subscribedTo;
    engine::Ref<TimeCounterScheduler> counterScheduler;
    float reshuffleThresholdTime;

    // Working lists of the search, kept between searches so that a search does not allocate.
    BoardRead walker;
    // The gears some group already took in: those of the board read as cells, the others as gears.
    std::uint64_t takenCells = 0;
    std::vector<Gear*> takenOffRead;
};
