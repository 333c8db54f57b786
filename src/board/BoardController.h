#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "board/Board.h"
#include "board/Control.h"
#include "board/GearComposition.h"
#include "board/IBoardEvents.h"
#include "boardmodel/BoardModel.h"
#include "boardmodel/GearType.h"
#include "boardmodel/LevelType.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

class Gear;
class GearGenerator;
class IGamePlayMode;

// Owns one board while a level is played: fills, clears, refills and queries the grid, puts special gears
// into given cells, and passes what the gears report on to the game-play mode.
class BoardController : public engine::Component, public IBoardEvents {
public:
    using GearList = std::vector<std::shared_ptr<Gear>>;
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    BoardController();
    BoardController(std::shared_ptr<IGamePlayMode> gamePlayMode, std::shared_ptr<Board> board);
    ~BoardController() override;

    // The mode is held weakly: it owns the level, the board only reports to it.
    void setGamePlayMode(std::shared_ptr<IGamePlayMode> gamePlayMode);
    void setBoard(std::shared_ptr<Board> board);
    const std::shared_ptr<Board>& getBoard() const { return board; }
    const std::shared_ptr<Board>& GetBoard() const { return board; }
    // Where the ordinary-gear generator learns the level's composition (none: no special gears).
    void setGearCompositionSource(GearCompositionSource source);
    // The level type whose rules the board's gears answer by and whose generator fills it; until the mode
    // sets one, the level being played.
    void setLevelType(LevelType type) { levelType = type; }
    LevelType getLevelType() const;
    // The gears of the grid as plain values, for the board's rules to judge.
    BoardModel readModel() const;

    // Chooses the generator, makes "GearsParent" when there is none, and fills the whole board.
    void init();
    // The first two steps of init: the generator and "GearsParent", with the board left as it is.
    void prepareBoard();
    void getGearGenerator();
    GearGenerator* currentGearGenerator() const { return gearGenerator.get(); }
    void setGearsParent(engine::SceneObject& gearViewObject);
    engine::Ref<engine::SceneObject> getGearsParent() const { return gearsParent; }
    void destroyBoard();

    std::shared_ptr<Gear> GetGear(int row, int column) const;
    void setGear(int row, int column, std::shared_ptr<Gear> gear);
    bool hasGear(int row, int column) const;

    // Queries, row by row from row 0 and column by column from 0.
    GearList getAllGears() const;
    GearList getAllNormalGears() const;
    GearList selectGears(int gearNumber) const;
    GearList selectGears(const SpritePtr& gearSprite) const;
    GearList selectFrozenGears() const;
    // Asking is a hit on every solid gear: the intact ones are cracked and listed.
    GearList selectSolidGears();

    void selectGearsThatCanBeDestroyed(GearList& gearsToRemove, bool destroyedFromMegaGear);

    // IBoardEvents
    void onGearSelected(std::shared_ptr<Gear> gear) override;
    void clearGears(const GearList& gearsToRemove, bool noMovesLeft) override;
    GearList shiftGears(int column, int rowAbove, int shiftSize) override;
    GearList createGears(int column, int numGears) override;
    void playHintAnimation(const std::shared_ptr<Gear>& gear) override;
    int getMegaGearThreshold() override;
    void clearAll() override;

    void stopHintAnimation(const std::shared_ptr<Gear>& gear);

    // Makes a solid, frozen or mega gear enter the (emptied) cell; answers it, or absent when it was dropped.
    // A new solid gear is followed by a rescan of the whole board.
    std::shared_ptr<Gear> generateSpecialGear(GearType gearType, int gearNumber, int row, int col,
                                              SpritePtr gearSprite);
    // The same without the rescan, for a caller that must announce the new gear before the rescan can match
    // and move it.
    std::shared_ptr<Gear> placeSpecialGear(GearType gearType, int gearNumber, int row, int col,
                                           SpritePtr gearSprite);

    // Forwarded to the game-play mode.
    void addScore(int scoreToAdd);
    void AddNewGearInShiftedGearsList(std::shared_ptr<Gear> newGear);
    void AddFrozenGearsInList(std::shared_ptr<Gear> frozenGear);
    void forceReScan();
    void triggerBeforeChange(std::shared_ptr<Gear> gear);
    void triggerAfterChange(std::shared_ptr<Gear> gear);
    void onGearShifted(std::shared_ptr<Gear> gear);
    Control getGameControl();
    // Whether the level's game-play mode takes the player's picks now; never without a mode.
    bool acceptsPicks() const;
    Control getControl();

    // A gesture that the level's control style does not use: a drag under TOUCH, a tap under DRAG. The
    // argument is the style in force; what the player is told is the listener's.
    engine::Event<Control> onGestureIgnored;

private:
    std::shared_ptr<IGamePlayMode> mode() const { return gamePlayMode.lock(); }
    template <class Predicate>
    GearList collect(Predicate predicate) const;

    std::weak_ptr<IGamePlayMode> gamePlayMode;
    std::shared_ptr<Board> board;
    std::unique_ptr<GearGenerator> gearGenerator;
    GearCompositionSource compositionSource;
    std::optional<LevelType> levelType;
    engine::Ref<engine::SceneObject> gearsParent;
};
