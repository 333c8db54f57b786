#pragma once

#include <memory>
#include <vector>

#include "board/GearComposition.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

class BoardController;
class Gear;
class GearData;

// Base of the gear generators. The ordinary-gear generators give the level's special gears a chance at every
// gear they make; the special-kind generators make one gear of their kind on request.
class GearGenerator {
public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    using GearList = std::vector<std::shared_ptr<Gear>>;

    virtual ~GearGenerator() = default;

    // Gears made by the ordinary-gear operation so far, special ones included.
    int totalGearsGenerated = 0;

    // A gear number of -1 and no sprite mean a random number and colour. The base class makes nothing.
    virtual std::shared_ptr<Gear> generateGear(BoardController& boardController, int gearNumber,
                                               SpritePtr sprite);

    // Fills the whole board, row by row from the bottom left, without slides.
    void init(BoardController& boardController);
    // Places new gears on the cells from (row, column) up to but not including (row, column) of to.
    void generateGears(BoardController& boardController, engine::Vec2 from, engine::Vec2 to);
    // New gears for the caller to place, in the order made.
    GearList generateGears(BoardController& boardController, int numGears);

    // The special-gear draw: a new special gear, or absent.
    std::shared_ptr<Gear> generateSpecialGear(BoardController& boardController);
    // One gear of the entry's kind (absent for a kind that is not special); the entry's count drops by one.
    std::shared_ptr<Gear> generateSpecialGear(GearData& gearData, BoardController& boardController);

    void setSprites(std::vector<SpritePtr> sprites) { gearSprites = std::move(sprites); }
    const std::vector<SpritePtr>& getGearSprites() const { return gearSprites; }
    void setCompositionSource(GearCompositionSource source) { compositionSource = std::move(source); }

protected:
    // The ordinary-gear operation shared by the three level-type generators: draw, count, then make.
    template <class Make>
    std::shared_ptr<Gear> generateOrdinary(BoardController& boardController, Make make);

private:
    std::vector<SpritePtr> gearSprites;
    GearCompositionSource compositionSource;
};

template <class Make>
std::shared_ptr<Gear> GearGenerator::generateOrdinary(BoardController& boardController, Make make) {
    auto special = generateSpecialGear(boardController);
    ++totalGearsGenerated;
    if (special) {
        return special;
    }
    return make();
}
