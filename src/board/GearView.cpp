/*
 * Shows a gear in the scene, turns presses, drags, releases and key picks into onSelected calls,
 * and moves the view with frame-by-frame routines. Touch events first ask the gear whether the
 * board takes picks; a press sets canMove, which the later held and release events need. Slides,
 * returns, undone swaps and the removal go through startMotion, which records them for
 * isAnimating, while the hint pulse has its own handle. myOriginalPos is the rest position that a
 * return and an undone swap end at, so placing and landing both update it.
 */
#include "board/GearView.h"

#include <algorithm>
#include <array>
#include <utility>

#include "art/GearArt.h"
#include "board/BoardController.h"
#include "board/Gear.h"
#include "board/IGamePlayMode.h"
#include "boardmodel/GearType.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {

float frameTime() {
    return engine::Engine::current().time().deltaTime();
}

}  // namespace

void GearView::onCreate() {
    gearRenderer = object().getComponent<engine::SpriteRenderer>();
    gearCollider = object().getComponent<engine::TouchArea>();
    defineOperation("onMoveCompleted", [this] {
        // A gear whose removal has begun has left the board: it must not count moves or change any more.
        if (!removing) {
            onMoveCompleted();
        }
    });
}

void GearView::onStart() {
    if (auto* outline = gearNumberOutlne.get()) {
        // An outline on the view's own object is switched off as a component only; deactivating
        // that object would hide the whole gear.
        if (&outline->object() == &object()) {
            outline->setEnabled(false);
        } else {
            outline->object().setActive(false);
        }
    }
    myOriginalPos = object().position();
}

engine::SpriteRenderer* GearView::renderer() {
    // Looks again while the reference is empty, so callers need not wait for onCreate to have
    // filled it.
    if (!gearRenderer) {
        gearRenderer = object().getComponent<engine::SpriteRenderer>();
    }
    return gearRenderer.get();
}

void GearView::setController(std::shared_ptr<Gear> controlledGear) {
    gear = std::move(controlledGear);
}

void GearView::setGearNumber(int number) {
    // Without a label from the template, the first child with a label on or below it supplies one,
    // and the reference is kept for later calls.
    if (!gearNumber) {
        for (auto& child : object().children()) {
            if (auto label = child->getComponentInChildren<engine::Label>(true)) {
                gearNumber = label;
                break;
            }
        }
    }
    const std::string text = std::to_string(number);
    if (auto* label = gearNumber.get()) {
        label->text = text;
    }
    if (auto* outline = gearNumberOutlne.get()) {
        outline->text = text;
    }
}

// The number is black or white according to the sprite's number, and the outline takes the
// opposite. No label is searched for here: when the template sets none, setGearNumber has to run
// first for the colour to reach it.
void GearView::setSprite(const std::shared_ptr<const engine::Sprite>& sprite) {
    if (auto* shown = renderer()) {
        shown->sprite = sprite;
    }
    const bool darkNumber = app::gearNumberIsDark(spriteNumber(sprite.get()));
    if (auto* label = gearNumber.get()) {
        label->color = darkNumber ? engine::Color::black() : engine::Color::white();
    }
    if (auto* outline = gearNumberOutlne.get()) {
        outline->color = darkNumber ? engine::Color::white() : engine::Color::black();
    }
}

// Row 0, column 0 lies at (minX, minY) and each step adds 0.6. Row 2, column 3 gives x = -2.08 +
// 1.8 = -0.28 and y = -2.54 + 1.2 = -1.34; row 7, column 7 lands on (maxX, maxY).
engine::Vec3 GearView::cellCentre(int row, int col) const {
    return {minX + addFactor * static_cast<float>(col), minY + addFactor * static_cast<float>(row), 0};
}

void GearView::nameAfterCell(int row, int col) {
    object().setName(std::to_string(row) + "," + std::to_string(col));
}

void GearView::setPosition(int row, int col) {
    nameAfterCell(row, col);
    object().setPosition(cellCentre(row, col));
    myOriginalPos = object().position();
}

// The occupancy check needs both a gear and its controller and is skipped without them. After
// false the object has been destroyed, so the caller must not go on placing this view.
bool GearView::setInitialPosition(int row, int col, int enteringBelow) {
    auto* controller = gear ? gear->boardController.get() : nullptr;
    if (controller != nullptr && controller->hasGear(row, col)) {
        engine::logLine("destroyed new gear");
        object().destroy();
        return false;
    }
    nameAfterCell(row, col);
    // New gears enter from the height of a ninth row, or above the gears that enter below them.
    const float startRow = 8.0f + static_cast<float>(std::max(0, enteringBelow));
    // With enteringBelow 0 the start height is -2.54 + 0.6 * 8 = 2.26; with 2 it is row 10, at
    // 3.46. The rest position is not set until the slide lands.
    object().setPosition({minX + addFactor * static_cast<float>(col), minY + addFactor * startRow, 0});
    startMotion(slideDown(row, col, 0.5f));
    return true;
}

// Takes the target cell, not a number of steps. The name changes at once, while the position
// follows over half a second.
void GearView::shiftDown(int row, int col) {
    nameAfterCell(row, col);
    startMotion(slideDown(row, col, 0.5f));
}

void GearView::moveToOriginalPosition() {
    startMotion(moveToPosition());
}

void GearView::showUndoneSwap(int otherRow, int otherCol) {
    constexpr float kSecondsEachWay = 0.12f;
    startMotion(goAndReturn(cellCentre(otherRow, otherCol), kSecondsEachWay));
    // startMotion appends the routine it has started, so the last handle is this swap's; keeping
    // it lets the next motion stop it.
    undoneSwap = motions.empty() ? engine::RoutineHandle{} : motions.back();
}

void GearView::destroyGear() {
    // Set before the shrinking starts, so that after-move notices arriving during the half second
    // are already ignored.
    removing = true;
    // A pulse left running would fight the shrinking.
    if (hintRoutine.running()) {
        // Stopped directly rather than through stopAnimation, which would reset the scale; the
        // shrinking starts from the size the pulse had reached.
        stopRoutine(hintRoutine);
    }
    startMotion(scaleDown(0.5f, engine::Vec3::zero()));
}

void GearView::selectGear() {
    stopAnimation();
    if (auto* ring = selectionRing.get()) {
        ring->object().setActive(true);
    }
}

void GearView::unselectGear() {
    // Ends a drag in progress: held and release events do nothing until the next accepted press.
    canMove = false;
    if (auto* ring = selectionRing.get()) {
        ring->object().setActive(false);
    }
}

bool GearView::showsSelection() const {
    auto* ring = selectionRing.get();
    return ring != nullptr && ring->object().activeInHierarchy();
}

void GearView::playScaleInOutAnimation() {
    // Remembered before the pulse changes the scale, so that stopAnimation can put this size back.
    defaultScale = object().localScale();
    hintRoutine = startRoutine(startScaleInOutAnimation(1.5f));
}

void GearView::stopAnimation() {
    // If no pulse was ever started, defaultScale is still one and not the size of this view, so
    // the scale must be left alone.
    if (!hintRoutine.valid()) {
        return;
    }
    stopRoutine(hintRoutine);
    object().setLocalScale(defaultScale);
}

bool GearView::isAnimating() const {
    return std::any_of(motions.begin(), motions.end(), [](const auto& handle) { return handle.running(); });
}

void GearView::startMotion(engine::Routine routine) {
    // A fall, a return or the removal takes the view from wherever the undone swap has it.
    if (undoneSwap.running()) {
        stopRoutine(undoneSwap);
    }
    // Finished handles are dropped here, so the list does not grow with every motion. Apart from
    // an undone swap, motions still running are left to run.
    std::erase_if(motions, [](const auto& handle) { return !handle.running(); });
    auto handle = startRoutine(std::move(routine));
    if (handle.running()) {
        motions.push_back(handle);
    }
}

void GearView::onTouchDown() {
    if (!gear || !gear->boardAcceptsPicks()) {
        return;
    }
    // Measured at depth 0, as the release point is, so that the two can be compared. Without a
    // camera the view's own position stands in.
    pressPoint = pointerAt(0.0f).value_or(object().position());
    auto self = gear;  // the selection may replace this view's gear on the board
    self->onSelected();
    // Set after onSelected, because an unselectGear call during the selection would clear it
    // again.
    canMove = true;
}

void GearView::onTouchHeld() {
    if (!gear || !gear->boardAcceptsPicks() || !canMove || gear->getGameControl() != Control::DRAG) {
        return;
    }
    // Lifted in front of the other gears while dragged.
    followTouch(-3.0f);
}

void GearView::onTouchUp() {
    if (!gear || !gear->boardAcceptsPicks() || !canMove) {
        return;
    }
    auto self = gear;  // the selection may replace this view's gear on the board
    if (self->getGameControl() != Control::DRAG) {
        // Under touch control a release picks nothing: a tap was one selection, made by the press.
        if (letGoOverAnotherGear(*self)) {
            tellGestureIgnored(*self, Control::TOUCH);
        }
        return;
    }
    canMove = false;
    // Read before the view moves and not clamped to the board, so the distance to pressPoint is
    // the pointer's real travel. followTouch then brings the view back to depth 0 and inside the
    // board before the nearest gear is looked up.
    const engine::Vec3 letGo = pointerAt(0.0f).value_or(object().position());
    followTouch(0.0f);
    auto nearest = self->getNearestGear(object().position());
    // A let-go on the pressed gear's own cell is the repeated pick that gives the gear back; the player who
    // tapped is told that this style swaps by dragging.
    if (nearest == self && engine::Vec3::distance(letGo, pressPoint) < addFactor * 0.5f) {
        tellGestureIgnored(*self, Control::DRAG);
    }
    if (nearest) {
        // The press made the first pick; this is the second, on the gear nearest to where the
        // dragged one was dropped.
        nearest->onSelected();
    }
}

// Touches neither canMove nor pressPoint, so a key pick never begins a drag. The result is true
// even when the pick is ignored.
bool GearView::onKeyPick() {
    if (!gear || !gear->boardAcceptsPicks()) {
        return true;
    }
    auto self = gear;  // the selection may replace this view's gear on the board
    self->onSelected();
    return true;
}

bool GearView::letGoOverAnotherGear(Gear& self) const {
    const auto letGo = pointerAt(0.0f);
    // A press on a mega gear fires it; where the finger goes after that means nothing.
    if (self.getGearType() == GearType::MEGA_GEAR || !letGo ||
        engine::Vec3::distance(*letGo, pressPoint) < addFactor * 0.5f) {
        return false;
    }
    // Half a cell is added because the limits are centres of the edge cells: x may run from -2.38
    // to 2.42 and y from -2.84 to 1.96. Beyond that the release is off the board, though a nearest
    // gear might still be found.
    const float margin = addFactor * 0.5f;
    if (letGo->x < minX - margin || letGo->x > maxX + margin || letGo->y < minY - margin ||
        letGo->y > maxY + margin) {
        return false;
    }
    auto nearest = self.getNearestGear(*letGo);
    return nearest && nearest.get() != &self;
}

void GearView::tellGestureIgnored(Gear& self, Control style) {
    if (auto* controller = self.boardController.get()) {
        controller->onGestureIgnored.raise(style);
    }
}

std::optional<engine::Vec3> GearView::pointerAt(float depth) const {
    auto camera = engine::Camera::main(world());
    auto* main = camera.get();
    if (main == nullptr) {
        return std::nullopt;
    }
    const engine::Vec3 here = object().position();
    // The camera turns the wanted scene depth into a screen depth, which the pointer's two screen
    // coordinates lack; with it the pointer can be converted back to a scene point.
    const float screenDepth = main->worldToScreen({here.x, here.y, depth}).z;
    const engine::Vec2 pointer = engine::Engine::current().input().pointerScreen();
    return main->screenToWorld({pointer.x, pointer.y, screenDepth});
}

void GearView::followTouch(float depth) {
    if (auto pointer = pointerAt(depth)) {
        object().setPosition(gearConstraints(*pointer));
    }
}

// Keeps a dragged view between the centres of the edge cells: a pointer at x = 3 leaves it at
// 2.12. The depth passes through unchanged.
engine::Vec3 GearView::gearConstraints(engine::Vec3 position) const {
    return {std::clamp(position.x, minX, maxX), std::clamp(position.y, minY, maxY), position.z};
}

engine::Routine GearView::moveToPosition() {
    constexpr float kSpeed = 25.0f;  // scene units per second
    float distance = engine::Vec3::distance(object().position(), myOriginalPos);
    // The rest position is read afresh each frame, so a change during the return is followed. From
    // one cell away at 60 frames a second the view moves about 0.42, then the remaining 0.18;
    // anything within 0.1 is snapped.
    while (distance > 0.1f) {
        object().setPosition(
            engine::Vec3::moveTowards(object().position(), myOriginalPos, kSpeed * frameTime()));
        distance = engine::Vec3::distance(object().position(), myOriginalPos);
        co_await engine::wait::nextFrame();
    }
    object().setPosition(myOriginalPos);
}

engine::Routine GearView::goAndReturn(engine::Vec3 towards, float secondsEachWay) {
    // Copied once, so both legs and the final placement use the same point even if myOriginalPos
    // changes meanwhile.
    const engine::Vec3 rest = myOriginalPos;
    // Over the other gears on the way, as a dragged gear is.
    const engine::Vec3 there{towards.x, towards.y, rest.z - 1.0f};
    const std::array<std::pair<engine::Vec3, engine::Vec3>, 2> legs{{{rest, there}, {there, rest}}};
    for (const auto& [from, to] : legs) {
        float t = 0;
        while (t < 1) {
            // Capped at 1 so that each leg ends exactly on its end point before the next begins.
            // At 60 frames a second a leg of 0.12 seconds takes 8 steps.
            t = std::min(1.0f, t + frameTime() / secondsEachWay);
            object().setPosition(engine::Vec3::lerp(from, to, t));
            co_await engine::wait::nextFrame();
        }
    }
    object().setPosition(rest);
}

engine::Routine GearView::scaleDown(float timeToScale, engine::Vec3 finalScale) {
    playBurst();
    float t = 0;
    const engine::Vec3 startScale = object().localScale();
    while (t < 1) {
        t += frameTime() / timeToScale;
        object().setLocalScale(engine::Vec3::lerp(startScale, finalScale, t));
        co_await engine::wait::nextFrame();
    }
    // The object may have been destroyed by other code during the waits.
    if (!object().isDestroyed()) {
        object().destroy();
    }
}

void GearView::playBurst() {
    auto* particles = particleSystem.get();
    if (particles == nullptr) {
        return;
    }
    // The burst is in the gear's own colour and stays full size while the gear shrinks away: it leaves the
    // gear and goes once it has run.
    const unsigned colour = app::gearColour(spriteNumber(renderer() ? renderer()->sprite.get() : nullptr));
    // The top three bytes are red, green and blue, and the lowest is not used: 0xFF800000 gives
    // 255, 128, 0. A colour of 0 means none is known and gives light grey.
    particles->color = colour != 0 ? engine::Color::fromBytes(static_cast<int>((colour >> 24) & 0xFF),
                                                              static_cast<int>((colour >> 16) & 0xFF),
                                                              static_cast<int>((colour >> 8) & 0xFF))
                                   : engine::Color::fromBytes(220, 220, 220);
    // Once moved to the view's parent, the burst no longer goes when the view is destroyed, so it
    // has to remove itself. Activation comes last, when colour and parent are set.
    particles->destroyWhenDone = true;
    particles->object().setParent(object().parent().get(), true);
    particles->object().setActive(true);
}

engine::Routine GearView::slideDown(int row, int col, float timeToComplete) {
    const engine::Vec3 present = object().position();
    // Depth is reset to 0, so a view lifted by a drag slides in the plane of the board.
    const engine::Vec3 startPos{present.x, present.y, 0};
    const engine::Vec3 finalPos = cellCentre(row, col);
    float t = 0;
    do {
        t += frameTime() / timeToComplete;
        object().setPosition(engine::Vec3::lerp(startPos, finalPos, t));
        co_await engine::wait::nextFrame();
    } while (t < 1);
    // The rest position is stored before the gear is told, so whatever onShiftCompleted starts
    // already sees the new one. The local copy keeps the gear alive through the call even if the
    // view is given another.
    myOriginalPos = object().position();
    if (auto landed = gear) {
        landed->onShiftCompleted();
    }
}

engine::Routine GearView::startScaleInOutAnimation(float timePerCycle) {
    const engine::Vec3 startScale = object().localScale();
    // Endless: the pulse runs until stopAnimation or destroyGear stops it. Growing takes 1.5 * 0.5
    // = 0.75 seconds and shrinking 1.5 * 0.769, about 1.15.
    for (;;) {
        // With motion reduced the hint is a steady mark: the gear grows a little once and stays so.
        const bool steady = engine::Motion::isReduced();
        const engine::Vec3 upScale = object().localScale() * (steady ? 1.15f : 1.3f);
        float t = 0;
        do {
            t += frameTime() / (timePerCycle * 0.5f);
            object().setLocalScale(engine::Vec3::lerp(startScale, upScale, t));
            co_await engine::wait::endOfFrame();
        } while (t < 1);
        // Waiting here rather than returning keeps the handle running, so isPulsing stays true for
        // the steady mark. The setting is read once per cycle, so a steady mark does not start
        // pulsing again by itself.
        while (steady) {
            co_await engine::wait::nextFrame();
        }
        t = 0;
        do {
            t += frameTime() / (timePerCycle * 0.769f);
            object().setLocalScale(engine::Vec3::lerp(upScale, startScale, t));
            co_await engine::wait::endOfFrame();
        } while (t < 1);
        co_await engine::wait::nextFrame();
    }
}
