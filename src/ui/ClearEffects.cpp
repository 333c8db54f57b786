/*
 * Draws short-lived flashes over the cells that gears were removed from. Removal events only
 * collect cells and note whether a mega gear was among them; the next onUpdate passes the batch to
 * showFrame, which picks rings or sweeps. Each flash is an image on a child object of its own, and
 * the same onUpdate ages it, fades it and finally destroys it.
 */
#include "ui/ClearEffects.h"

#include <algorithm>

#include "board/Gear.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "ui/BoardCells.h"

namespace {

constexpr int kSize = 8;
constexpr float kCell = 0.6f;

engine::Vec2 cellCentre(int row, int column) {
    const engine::Vec3 centre = boardCellCentre(row, column);
    return {centre.x, centre.y};
}

}  // namespace

void ClearEffects::onStart() {
    mode = world().findComponent<ObjectiveGamePlayMode>();
    if (auto* level = mode.get()) {
        level->onRemovingGear.add(this, &ClearEffects::onGearRemoved);
    }
}

void ClearEffects::onDestroy() {
    if (auto* level = mode.get()) {
        level->onRemovingGear.remove(this, &ClearEffects::onGearRemoved);
    }
}

void ClearEffects::onGearRemoved(std::shared_ptr<Gear> gear) {
    if (!gear) {
        return;
    }
    // The cell is copied out here, so the gear need not be kept until the batch is drawn.
    removedCells.emplace_back(gear->getRow(), gear->getColumn());
    megaFired = megaFired || gear->getGearType() == GearType::MEGA_GEAR;
}

void ClearEffects::onUpdate() {
    if (!removedCells.empty()) {
        showFrame();
    }
    const float dt = world().time().deltaTime();
    for (auto& flash : flashes) {
        // Ages before the image is looked up, so that a flash whose image is already gone still
        // runs out and leaves the list.
        flash.age += dt;
        auto* image = flash.image.get();
        if (image == nullptr) {
            continue;
        }
        const float t = std::clamp(flash.age / kSeconds, 0.0f, 1.0f);
        if (flash.sweep) {
            image->fillAmount = std::min(1.0f, t * 2.5f);  // sweeps across in the first two fifths
        }
        // Replaces the alpha set in addFlash already in the frame the flash is made. It falls
        // evenly from 0.7 to 0, and is 0.35 after a quarter of a second.
        image->color.a = 0.7f * (1 - t);
    }
    // Entry and image object go together; dropping only the entry would leave the image in the
    // scene with nothing to fade it.
    std::erase_if(flashes, [](const Flash& flash) {
        if (flash.age < kSeconds) {
            return false;
        }
        if (auto* image = flash.image.get()) {
            image->object().destroy();
        }
        return true;
    });
}

void ClearEffects::showFrame() {
    // A whole row or column gone in one frame was swept by a dual match (or reached by a mega gear).
    std::array<int, kSize> inRow{};
    std::array<int, kSize> inColumn{};
    for (const auto& [row, column] : removedCells) {
        // Cells off the board are left out of the counts, which keeps both array indexes in range.
        if (row >= 0 && row < kSize && column >= 0 && column < kSize) {
            ++inRow[static_cast<std::size_t>(row)];
            ++inColumn[static_cast<std::size_t>(column)];
        }
    }
    // One mega gear in the batch turns the whole batch into rings, one for each removed cell, and
    // no line is swept even if it is full.
    if (megaFired) {
        for (const auto& [row, column] : removedCells) {
            addFlash(cellCentre(row, column), {0.7f, 0.7f}, false, engine::Image::FillOrigin::Left);
            ++rings;
        }
    } else {
        for (int line = 0; line < kSize; ++line) {
            // Row and column of the same number are tested apart, so one batch can sweep several
            // lines, crossing ones included. A strip is 0.6 * 8 = 4.8 long and takes its place
            // across from the line's first cell.
            if (inRow[static_cast<std::size_t>(line)] >= kSize) {
                addFlash({0.02f, cellCentre(line, 0).y}, {kCell * kSize, 0.5f}, true,
                         engine::Image::FillOrigin::Left);
                ++sweeps;
            }
            if (inColumn[static_cast<std::size_t>(line)] >= kSize) {
                addFlash({cellCentre(0, line).x, -0.44f}, {0.5f, kCell * kSize}, true,
                         engine::Image::FillOrigin::Bottom);
                ++sweeps;
            }
        }
    }
    // Emptied after each showing, so that removals from two batches cannot add up to a full line.
    removedCells.clear();
    megaFired = false;
}

void ClearEffects::addFlash(engine::Vec2 at, engine::Vec2 size, bool sweep,
                            engine::Image::FillOrigin origin) {
    auto flashObject = object().createChild(sweep ? "Sweep" : "Reach");
    flashObject->setPosition({at.x, at.y, 0});
    auto& image = flashObject->addComponent<engine::Image>();
    image.size = size;
    if (!sweep) {
        image.sprite = engine::Engine::current().resources().sprite("Gears/Selected");
        image.color = engine::Color::fromBytes(255, 214, 64, 180);
    } else {
        image.color = engine::Color{1, 0.95f, 0.7f, 0.7f};
        image.fillOrigin = origin;
        // Starts empty and is widened by onUpdate, from the left for a row and from the bottom for
        // a column; it is full after 0.2 seconds.
        image.fillAmount = 0;
    }
    flashes.push_back({image.ref<engine::Image>(), 0, sweep});
}
