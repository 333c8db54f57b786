#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assist/BoardRead.h"
#include "assist/FlatMap.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class Board;
class Gear;
class ObjectiveGamePlayMode;

// The move finder: the level's gears indexed by matching key, kept current from the game-play mode's gear
// events one gear at a time, and the suggestions (two cells) made from a promising list of same-key gears.
class ResolverDataHolder {
public:
    using GearPtr = std::shared_ptr<Gear>;
    using GearList = std::vector<GearPtr>;
    // Keys in text order: the order in which the reshuffle resolver examines them.
    using GearMap = FlatMap<std::string, GearList>;
    // A suggestion: bring the gear of cell B into cell A. Cells carry the row in x and the column in y.
    using HintsCalculated = engine::Event<engine::Vec2, engine::Vec2>;

    explicit ResolverDataHolder(engine::Ref<ObjectiveGamePlayMode> mode);
    ~ResolverDataHolder();
    // The game-play mode's events call back into this object.
    ResolverDataHolder(const ResolverDataHolder&) = delete;
    ResolverDataHolder& operator=(const ResolverDataHolder&) = delete;

    void init();
    // Subscribes only when the holder has no live game-play mode yet.
    void setGameplayMode(engine::Ref<ObjectiveGamePlayMode> mode);
    const engine::Ref<ObjectiveGamePlayMode>& getGameplayMode() const { return gamePlayMode; }

    GearMap& getMap() { return map; }
    const GearMap& getMap() const { return map; }

    template <class... Handler>
    void subscribeHints(Handler&&... hintsCalculated) {
        onCalculatedHints.add(std::forward<Handler>(hintsCalculated)...);
    }
    template <class... Handler>
    void unsubscribeHints(Handler&&... hintsCalculated) {
        onCalculatedHints.remove(std::forward<Handler>(hintsCalculated)...);
    }

    void addGear(GearPtr gear);
    void removeGear(GearPtr gear);

    // From one key's list sorted by degree, highest first, whose first gear stands in a group of two or more:
    // a free neighbour of that group, to be filled with the list's last gear.
    void calculateHints(const GearList& sortedGears);
    // The same, inside a search already walking this level's board with the walker: the group is walked
    // and the free cell looked for on that board, without looking the board up again.
    void calculateHints(const GearList& sortedGears, BoardRead& searchWalker);
    // From two lone same-key gears two cells apart: the cell between them, to be filled with a third gear of
    // the list.
    void calculateHints(const GearList& sortedGears, const GearPtr& A, const GearPtr& B);
    // The first gear right of, above, left of or below the gear that is not in existingNeighbours.
    GearPtr getNeighbour(const Gear& gear, const GearList& existingNeighbours) const;

    void gameCompleted(bool isCompleted);
    void onDestroy();

    HintsCalculated onCalculatedHints;

private:
    void unsubscribe();
    // The gear of the first neighbour cell on the board, in getNeighbour's order, that the predicate does not
    // exclude; nullptr when there is none.
    template <class Excluded>
    static const GearPtr* firstNeighbour(const Board* board, const Gear& gear, Excluded excluded);
    void suggestFreeNeighbour(const GearList& sortedGears, BoardRead& searchWalker, const Board* board);

    engine::Ref<ObjectiveGamePlayMode> gamePlayMode;
    // The mode whose events hold this object, kept apart from gamePlayMode so that the listeners are taken
    // back from the right one, also while it is being destroyed.
    std::weak_ptr<ObjectiveGamePlayMode> subscribedTo;
    GearMap map;
    BoardRead walker;
};
