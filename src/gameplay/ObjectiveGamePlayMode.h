#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "board/ConnectedGearInfo.h"
#include "board/Control.h"
#include "board/GearComposition.h"
#include "board/GearShiftInfo.h"
#include "board/IGamePlayMode.h"
#include "board/LevelMode.h"
#include "boardmodel/BoardModel.h"
#include "boardmodel/CellSet.h"
#include "boardmodel/LevelType.h"
#include "boardmodel/MoveOutcome.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "gameplay/IHintResolver.h"
#include "gameplay/IReshuffleResolver.h"
#include "gameplay/Objective.h"
#include "gameplay/SecondsClock.h"

class BoardController;
class FrozenGear;
class Gear;

// One level in play: set-up, events, clock, moves, matches, cascades and the level's end. It runs the rules
// and raises events; what the player sees of them (the HUD, the result screens) and what a level's end
// stores (progress, lives, achievements) belong to whoever listens, the level session.
class ObjectiveGamePlayMode : public engine::Component, public IGamePlayMode {
public:
    using GearPtr = std::shared_ptr<Gear>;
    using GearList = std::vector<GearPtr>;
    // The columns of a removal, in the order in which each first occurs in the removed list.
    using ColumnMap = std::vector<std::pair<int, ConnectedGearInfo>>;

    // The callback lists, one type per kind of notice.
    using GearAdded = engine::Event<GearPtr>;
    using GearRemoved = engine::Event<GearPtr>;
    using MatchCompleted = engine::Event<>;
    using ScoreUpdated = engine::Event<int>;
    using TimerUpdated = engine::Event<int>;
    using MoveUpdated = engine::Event<int>;
    using GameCompleted = engine::Event<bool>;
    using GearChange = engine::Event<GearPtr>;
    using ChangeExpression = engine::Event<>;
    using LevelOpened = engine::Event<>;
    using SetUp = engine::Event<>;
    using ObjectiveTested = engine::Event<const Objective&>;
    using PointsScored = engine::Event<engine::Vec3, int>;
    using Closing = engine::Event<>;

    // How the level stands; a level ends once, whichever checkpoint gets there first.
    enum class LevelOutcome { PLAYING, COMPLETED, FAILED };

    GearAdded onAddingGear;
    GearRemoved onRemovingGear;
    MatchCompleted onMatchCompleted;
    ScoreUpdated onScoreUpdated;
    TimerUpdated onTimerUpdated;
    MoveUpdated onMoveUpdated;
    GameCompleted onGameCompleted;
    GearChange beforeGearChanged;
    GearChange afterGearChanged;
    ChangeExpression sad;
    ChangeExpression happy;
    ChangeExpression excited;

    // The level's own course, for the session that shows it. Raised once the first board is filled and its
    // gears announced (the HUD and the robot come then), once the level is set up (its clock runs, its limits
    // can be shown), on every objective test (the objectives panel follows it), where a removal scored
    // points, once the level has ended (after the bonus, with getOutcome and getFinalScore set) and when the
    // mode goes away with its board.
    LevelOpened onLevelOpened;
    SetUp onSetUp;
    ObjectiveTested onObjectiveTested;
    PointsScored onPointsScored;
    engine::Event<LevelOutcome> onLevelEnded;
    Closing onClosing;

    engine::Ref<BoardController> boardController;

    // Set-up, in the order the launcher calls it. The resolvers are held weakly: they live on scene objects.
    void setHintResolver(std::shared_ptr<IHintResolver> resolver) { hintResolver = resolver; }
    void setReshuffleResolver(std::shared_ptr<IReshuffleResolver> resolver) { reshuffleResolver = resolver; }
    void setObjective(std::shared_ptr<Objective> levelObjective, Control control);
    // Where the board's generator learns the level's special gears; without one it makes none.
    void setGearCompositionSource(GearCompositionSource source) { compositionSource = std::move(source); }
    // The clock whose ticks count the level's seconds; without one the level's time stands still.
    void setSecondsClock(engine::Ref<SecondsClock> clock) { secondsClock = std::move(clock); }
    // Whether the level is an objective level (set up at once, scanned whole) or a target level.
    void setLevelMode(LevelMode mode) { levelMode = mode; }
    // What the level's gears match by; the board it makes answers by the same. Without one, the board's own
    // (the level being played).
    void setLevelType(LevelType type) { levelType = type; }
    LevelMode getLevelMode() const { return levelMode; }
    // Whether idle hints are to be shown now (the player's setting); without it they are not.
    void setHintsWanted(std::function<bool()> wanted) { hintsWanted = std::move(wanted); }

    // IGamePlayMode
    void initGamePlay() override;
    void onGearSelected(BoardController& controller, GearPtr gear) override;
    void doneShifting(GearPtr gear) override;
    void startInitialScan() override;
    Control getControl() override;
    Control getGameControl() override { return gameControl; }
    void addScore(int scoreToAdd) override;
    void addFrozenGear(GearPtr frozenGear) override;
    int getMegaGearThreshold() override { return megaGearThreshold; }
    void addNewGear(GearPtr newGearCreated) override;
    void forceReScan() override;
    void triggerBeforeChange(GearPtr gear) override { beforeGearChanged.raise(std::move(gear)); }
    void triggerAfterChange(GearPtr gear) override { afterGearChanged.raise(std::move(gear)); }

    // Queries.
    const std::shared_ptr<Objective>& getObjective() const { return objective; }
    int getCurrentTimer() const { return currentTimer; }
    int getCurrentMoves() const { return currentMoveCounter; }
    int getCurrentScore() const { return currentScore; }
    int getMoveScore() const { return moveScore; }
    int getThresholdMatchCount() const { return thresholdMatchCount; }
    int getBoardSize() const { return boardSize; }
    void setBoardSize(int size) { boardSize = size; }
    const GearList& getSelectedGears() const { return selectedGears; }
    bool getIsAnimating() const { return isAnimating; }
    LevelOutcome getOutcome() const { return outcome; }
    // The score handed to the completed screen, bonus included; 0 until the level is won.
    int getFinalScore() const { return finalScore; }
    // The end-of-level bonus within the final score: the moves or seconds left, turned into points.
    int getEndBonus() const { return endBonus; }

    // Counters.
    void increaseTimer();
    void decreaseMoveCounter();

    // Level end. The two loads add the bonus (a won level) and raise onLevelEnded; the session opens the
    // screen.
    void checkObjective();
    void loadGameCompletedUI(int score);
    void loadGameOverUI();

    // Hints.
    void showHints(GearList gears);
    void stopHintAnimation();

    // The rules the board model judges this level's moves by: its type and the group sizes.
    MatchRules matchRules() const {
        return {levelType.value_or(LevelType::NUMBER_MATCH), thresholdMatchCount, megaGearThreshold};
    }
    LevelType getLevelType() const { return levelType.value_or(LevelType::NUMBER_MATCH); }

    // Match resolution. Which gears a swap, a scan or a booster takes, which resist and how the columns fall
    // is the board model's answer; these play it onto the gears and their views.
    static void markDegrees(const GearList& gears, int megaGearCount);
    void processMatchFound(GearList matchingGears, bool destroyedFromMegaGear);
    static ColumnMap convertToMap(const GearList& gears);
    void broadCastEventForGearRemoval(const GearList& gearsToRemove);
    void broadCastEventForGearAddition(const GearList& gearsToAdd);
    void removeFromObjective(const GearList& gearsToRemove);

    // Scans.
    void scanGears(GearList gears, bool triggeredManually);

    // Special gears, boosters and the reshuffle. processMegaGear turns `fused` (a gear of the swapped group
    // `gears`, which it leaves) into a mega gear in its cell; 1 when it did, 0 without a gear.
    int processMegaGear(GearList& gears, const GearPtr& fused);
    void useMegaGear(int gearNum);
    void useGearHammer();
    void checkFrozeGear();
    void processReshuffle();
    void reshuffle() { processReshuffle(); }

    // The named subscribe pairs. Each takes a listener object and member function, or an owner, a name and a
    // callable, as the event itself does.
    template <class... Handler>
    void subscribeForGearAdditionEvent(Handler&&... handler) {
        onAddingGear.add(std::forward<Handler>(handler)...);
    }
    template <class... Handler>
    void unsubscribeForGearAdditionEvent(Handler&&... handler) {
        onAddingGear.remove(std::forward<Handler>(handler)...);
    }
    template <class... Handler>
    void subscribeForGearRemovalEvent(Handler&&... handler) {
        onRemovingGear.add(std::forward<Handler>(handler)...);
    }
    template <class... Handler>
    void unsubscribeForGearRemovalEvent(Handler&&... handler) {
        onRemovingGear.remove(std::forward<Handler>(handler)...);
    }
    template <class... Handler>
    void subscribeForMatchCompletionEvent(Handler&&... handler) {
        onMatchCompleted.add(std::forward<Handler>(handler)...);
    }
    template <class... Handler>
    void unsubscribeForMatchCompletionEvent(Handler&&... handler) {
        onMatchCompleted.remove(std::forward<Handler>(handler)...);
    }
    template <class... Handler>
    void subscribeForScoreUpdation(Handler&&... scoreUpdated) {
        onScoreUpdated.add(std::forward<Handler>(scoreUpdated)...);
    }
    template <class... Handler>
    void unsubscribeForScoreUpdation(Handler&&... scoreUpdated) {
        onScoreUpdated.remove(std::forward<Handler>(scoreUpdated)...);
    }
    template <class... Handler>
    void subscribeForTimerUpdation(Handler&&... timerUpdated) {
        onTimerUpdated.add(std::forward<Handler>(timerUpdated)...);
    }
    template <class... Handler>
    void unsubscribeForTimerUpdation(Handler&&... timerUpdated) {
        onTimerUpdated.remove(std::forward<Handler>(timerUpdated)...);
    }
    template <class... Handler>
    void subscribeForMoveUpdation(Handler&&... moveUpdated) {
        onMoveUpdated.add(std::forward<Handler>(moveUpdated)...);
    }
    template <class... Handler>
    void unsubscribeForMoveUpdation(Handler&&... moveUpdated) {
        onMoveUpdated.remove(std::forward<Handler>(moveUpdated)...);
    }
    template <class... Handler>
    void subscribeForGameCompletion(Handler&&... gameCompleted) {
        onGameCompleted.add(std::forward<Handler>(gameCompleted)...);
    }
    template <class... Handler>
    void unSubscribeForGameCompletion(Handler&&... gameCompleted) {
        onGameCompleted.remove(std::forward<Handler>(gameCompleted)...);
    }
    template <class C>
    void subscribeForGearChange(C* listener, void (C::*beforeChange)(GearPtr),
                                void (C::*afterChange)(GearPtr)) {
        beforeGearChanged.add(listener, beforeChange);
        afterGearChanged.add(listener, afterChange);
    }
    template <class C>
    void unsubscribeForGearChange(C* listener, void (C::*beforeChange)(GearPtr),
                                  void (C::*afterChange)(GearPtr)) {
        beforeGearChanged.remove(listener, beforeChange);
        afterGearChanged.remove(listener, afterChange);
    }
    template <class C>
    void subscribeForExpressionChange(C* listener, void (C::*_sad)(), void (C::*_happy)(),
                                      void (C::*_excited)()) {
        sad.add(listener, _sad);
        happy.add(listener, _happy);
        excited.add(listener, _excited);
    }

protected:
    void onStart() override;
    void onDestroy() override;

private:
    void startSetup();
    engine::Routine initialScan();
    engine::Routine moveCompleted();
    // The close of a resolution on a quiet board: input back, listeners told, the objective tested.
    void finishResolution(bool triggeredManually);
    void endOfScanObjectiveTest();
    // Takes a removal off the board column by column, lets the gears above fall and refills each column.
    void removeAndRefill(ColumnMap& columns, bool withoutScore);
    // The model's judgement of a removal played onto the board: hits, expressions, then the columns.
    void playRemoval(const MoveOutcome& removal);
    // How the gears above a column's removed ones fall, on a reading of the board taken before the removal
    // began.
    std::vector<GearShiftInfo> shiftsOf(const BoardModel& board, int col,
                                        ConnectedGearInfo& connectedGearInfo);
    // "+N" rises where the gears stood.
    void showPoints(const GearList& removed);
    // Puts a swapped gear on a cell, in the gear and in the grid.
    static void placeGear(BoardController& controller, const GearPtr& gear, engine::Vec2 cell);
    // Takes a pick: true once it is the second gear of a swap.
    bool pickGear(BoardController& controller, const GearPtr& gear);
    // The mega gear a swapped gear's run made (the cell, or -1), then the degrees of its group.
    void playSwappedGroup(const CellSet& group, int megaGearCell);
    // Puts a swap that makes no group back, and lets go of the picks.
    void undoSwap(BoardController& controller, const GearPtr& first, const GearPtr& second,
                  engine::Vec2 firstCell, engine::Vec2 secondCell);
    // Removes what a standing swap takes, dual matches included, and counts the move.
    void resolveSwap(const GearPtr& second, const GearPtr& first, const MoveOutcome& swap);
    // The board's gears as the model's values, and the way back from its cells to the gears.
    BoardModel boardModel() const;
    GearPtr gearAt(int cell) const;
    GearList gearsAt(const CellSet& cells) const;
    // The cell a gear stands in, or -1 when the grid does not hold it there.
    int cellOf(const GearPtr& gear) const;
    void endLevel(LevelOutcome result);

    std::shared_ptr<Objective> objective;
    int boardSize = 0;
    int currentTimer = 0;
    int currentMoveCounter = 0;
    int thresholdMatchCount = 0;
    int megaGearThreshold = 0;
    std::optional<LevelType> levelType;
    int currentScore = 0;
    int moveScore = 0;
    GearList selectedGears;
    GearList shiftedOrNewGears;
    GearList animatingGears;
    std::vector<std::shared_ptr<FrozenGear>> frozenGearsOnBoard;
    Control gameControl = Control::TOUCH;
    LevelMode levelMode = LevelMode::TARGET_MODE;
    std::optional<GearList> hintGears;
    bool isAnimating = false;
    std::weak_ptr<IHintResolver> hintResolver;
    std::weak_ptr<IReshuffleResolver> reshuffleResolver;
    LevelOutcome outcome = LevelOutcome::PLAYING;
    // A reshuffle met a board of special gears only; the next one that finds it so does nothing.
    bool reshuffleReplacedNothing = false;
    int finalScore = 0;
    int endBonus = 0;
    GearCompositionSource compositionSource;
    engine::Ref<SecondsClock> secondsClock;
    std::function<bool()> hintsWanted;
};
