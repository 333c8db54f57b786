#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/Control.h"
#include "board/IGearEvents.h"
#include "boardmodel/GearType.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

class BoardController;
class GearView;

// A piece on the board: its number and colour, its cell, its link to the board controller and to its view,
// the neighbour walks that find matching groups (answered by the board model's walks on the board the gear
// stands on), and the rules the kinds override. Gears are shared
// (std::shared_ptr): the grid, the game-play lists, the move finder and the gear's own view may all hold one.
// The view is held weakly, so a gear never keeps its view alive; the view holds its gear.
//
// The move finder reads the cell, number, colour, kind and controller of every gear of the board on each
// search: those fields come first and a gear starts a cache line, so that a search loads one line per gear.
class alignas(64) Gear : public IGearEvents, public std::enable_shared_from_this<Gear> {
private:
    int number = 0;
    int row = 0;
    int column = 0;
    int degree = 0;

protected:
    GearType gearType = GearType::NORMAL_GEAR;
    int spriteIndex = 0;

public:
    engine::Ref<BoardController> boardController;

    using GearList = std::vector<std::shared_ptr<Gear>>;
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    ~Gear() override = default;
    Gear(const Gear&) = delete;
    Gear& operator=(const Gear&) = delete;

    // A plain gear for tests of the shared rules: no view, matching everything. No plain gear stands on a
    // board.
    static std::shared_ptr<Gear> create(engine::Ref<BoardController> controller, int gearNumber,
                                        SpritePtr sprite);

    // IGearEvents
    void onSelected() override;
    void onUnselected() override {}
    void shiftDown(int numSteps) override;
    void onShiftCompleted() override;
    void onDestroyed(bool noMovesLeft) override;
    void traverse(GearList& list) override;
    bool doesMatch(const Gear& gear) const override;

    // Comparer: -1 when x is strictly nearer to this gear than y, else 1 (never 0).
    virtual int Compare(const std::shared_ptr<Gear>& x, const std::shared_ptr<Gear>& y) const;

    virtual void setGearView(engine::Ref<GearView> view);
    virtual int getGearScore() const { return gearScore; }
    // Whether a removal takes the gear now; destroyedFromMegaGear is true for a mega gear or the gear hammer.
    virtual bool canGearBeDestoyed(bool destroyedFromMegaGear);
    // After every completed move, for the kinds that count moves.
    virtual void onMoveCompleted() {}
    // The keys the move finder files the gear under; absent when it is not to be filed.
    virtual std::optional<std::vector<std::string>> hashCode() const;

    GearType getGearType() const { return gearType; }
    const engine::Ref<GearView>& getGearView() const { return gearView; }
    int getSpriteIndex() const { return spriteIndex; }
    const SpritePtr& getSprite() const { return gearSprite; }
    int getNumber() const { return number; }
    int getRow() const { return row; }
    int getColumn() const { return column; }
    int getDegree() const { return degree; }
    void setDegree(int value) { degree = value; }
    // Field only: neither the sprite index nor the view changes.
    void setSprite(SpritePtr sprite) { gearSprite = std::move(sprite); }
    // Field only: the view keeps showing the old number until told.
    void setNumber(int value) { number = value; }

    // The cell as (row, column).
    engine::Vec2 getPosition() const;
    // Moves the gear (and its view, at once) to a cell; the grid is not touched.
    void setPosition(engine::Vec2 position);
    // For a gear entering the board from above: false (and the view destroyed) when the cell holds a live
    // gear.
    // Enters the cell from above the board. enteringBelow: how many gears enter the same column below this
    // one at the same time; the gear starts that many cells higher, so a column refilled at once comes in as
    // a stack rather than with its gears on top of each other (the slide takes as long either way).
    bool setInitialPosition(engine::Vec2 position, int enteringBelow = 0);
    void moveToOriginalPosition();
    void scale(float factor);
    std::shared_ptr<Gear> getNearestGear(engine::Vec3 position) const;
    Control getGameControl() const;
    // Whether the board this gear stands on takes the player's picks now.
    bool boardAcceptsPicks() const;

    void selectGear();
    void unselectGear();

    // True when both gears have the same number and the same sprite: identical gears, which form mega gears.
    bool doesMatchForMegaGear(const Gear& gear) const;

    // Neighbour 0 above, 1 right, 2 below, 3 left; absent outside the board or for an empty cell.
    std::shared_ptr<Gear> getGear(int index) const;
    GearList getAdjacentGears() const;
    // The neighbours a frozen gear can spread into: those that are not frozen.
    GearList getAdjacentFrozenGears() const;

    void traverseOptimised(GearList& matchedList, GearList& pureMatchList);
    // Consumes the pool of gears; records the rows holding horizontal links and the columns holding vertical
    // ones.
    void traverseWithCount(GearList& gears, std::set<int>& rows, std::set<int>& columns);

    float getDistance(const Gear& gear) const;
    // Inline: the move finder compares neighbouring gears of every key on each search.
    int getDiff(const Gear& gear) const { return std::abs(row - gear.row) + std::abs(column - gear.column); }

protected:
    // Only the kinds' create functions make gears, so that every gear is shared before its view points at it.
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    Gear(ConstructionKey, engine::Ref<BoardController> controller, int gearNumber, SpritePtr sprite);

protected:
    // Makes the view from the kind's template and links it both ways; absent when the template is missing.
    template <class View>
    engine::Ref<View> attachView(const char* templateName);
    engine::Ref<GearView> instantiateView(const char* templateName);
    void setGearsParent();
    void setGearType(GearType type) { gearType = type; }
    // Replaces the colour: index, sprite and view.
    void changeSpriteIndex(int index);

    engine::Ref<GearView> gearView;
    int gearScore = 10;

private:
    SpritePtr gearSprite;
};

// The sprite index a sprite stands for: its name (after the last '/') read as a decimal integer, 0 when it is
// not one.
int spriteNumber(const engine::Sprite* sprite);
// The colour sprite "Gears/<index>".
Gear::SpritePtr loadGearSprite(int index);

template <class View>
engine::Ref<View> Gear::attachView(const char* templateName) {
    auto view = instantiateView(templateName);
    return view.template as<View>();
}
