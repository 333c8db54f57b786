#include "board/Gear.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "board/BoardController.h"
#include "board/CurrentLevel.h"
#include "board/GearView.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"

namespace {

bool holds(const Gear::GearList& list, const Gear* gear) {
    return std::any_of(list.begin(), list.end(), [gear](const auto& entry) { return entry.get() == gear; });
}

// Row and column offsets of the neighbours: above, right, below, left.
constexpr int kNeighbourRows[4] = {1, 0, -1, 0};
constexpr int kNeighbourColumns[4] = {0, 1, 0, -1};

int truncated(float value) {
    // A cell far beyond any board stays far beyond it; no out-of-range conversion.
    if (!(std::fabs(value) < 1.0e9f)) {
        return value < 0 ? -1000000000 : 1000000000;
    }
    return static_cast<int>(value);
}

}  // namespace

int spriteNumber(const engine::Sprite* sprite) {
    if (sprite == nullptr) {
        return 0;
    }
    std::string_view name = sprite->name;
    if (auto slash = name.rfind('/'); slash != std::string_view::npos) {
        name.remove_prefix(slash + 1);
    }
    int value = 0;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, value);
    return (!name.empty() && ec == std::errc() && ptr == end) ? value : 0;
}

Gear::SpritePtr loadGearSprite(int index) {
    return engine::Engine::current().resources().sprite("Gears/" + std::to_string(index));
}

Gear::Gear(ConstructionKey, engine::Ref<BoardController> controller, int gearNumber, SpritePtr sprite)
    : boardController(std::move(controller)) {
    auto& random = engine::Engine::current().random();
    number = gearNumber == -1 ? random.range(0, 10) : gearNumber;
    if (sprite == nullptr) {
        spriteIndex = random.range(1, 10);
        gearSprite = loadGearSprite(spriteIndex);
    } else {
        spriteIndex = spriteNumber(sprite.get());
        gearSprite = std::move(sprite);
    }
}

std::shared_ptr<Gear> Gear::create(engine::Ref<BoardController> controller, int gearNumber,
                                   SpritePtr sprite) {
    return std::make_shared<Gear>(ConstructionKey{}, std::move(controller), gearNumber, std::move(sprite));
}

engine::Ref<GearView> Gear::instantiateView(const char* templateName) {
    auto object = engine::Engine::current().resources().instantiate(templateName);
    if (!object) {
        return {};  // the resources have logged the missing template
    }
    auto view = object->getComponent<GearView>();
    if (!view) {
        engine::logError(std::string("gear template \"") + templateName + "\" has no gear view");
        object->destroy();
        return {};
    }
    setGearView(view);
    view->setController(shared_from_this());
    return view;
}

void Gear::setGearsParent() {
    if (auto* controller = boardController.get()) {
        if (auto* view = gearView.get()) {
            controller->setGearsParent(view->object());
        }
    }
}

void Gear::changeSpriteIndex(int index) {
    spriteIndex = index;
    gearSprite = loadGearSprite(index);
    if (auto* view = gearView.get()) {
        view->setSprite(gearSprite);
    }
}

void Gear::setGearView(engine::Ref<GearView> view) {
    gearView = std::move(view);
    if (auto* shown = gearView.get()) {
        shown->setGearNumber(number);
        shown->setSprite(gearSprite);
    }
}

void Gear::onSelected() {
    if (auto* controller = boardController.get()) {
        controller->onGearSelected(shared_from_this());
    }
}

void Gear::shiftDown(int numSteps) {
    auto self = shared_from_this();  // the grid may hold the last reference while the cells change
    auto* controller = boardController.get();
    if (controller != nullptr) {
        controller->setGear(row, column, nullptr);
    }
    row -= numSteps;
    if (controller != nullptr) {
        controller->setGear(row, column, self);
    }
    if (auto* view = gearView.get()) {
        view->shiftDown(row, column);
    }
}

void Gear::onShiftCompleted() {
    if (auto* controller = boardController.get()) {
        controller->onGearShifted(shared_from_this());
    }
}

void Gear::onDestroyed(bool noMovesLeft) {
    if (auto* view = gearView.get()) {
        view->destroyGear();
    }
    if (!noMovesLeft) {
        if (auto* controller = boardController.get()) {
            controller->addScore(gearScore);
        }
    }
}

bool Gear::doesMatch(const Gear&) const {
    engine::logLine("base match");
    return true;
}

int Gear::Compare(const std::shared_ptr<Gear>& x, const std::shared_ptr<Gear>& y) const {
    return getDistance(*x) < getDistance(*y) ? -1 : 1;
}

bool Gear::canGearBeDestoyed(bool) {
    return true;
}

std::optional<std::vector<std::string>> Gear::hashCode() const {
    return std::vector<std::string>{};
}

engine::Vec2 Gear::getPosition() const {
    return {static_cast<float>(row), static_cast<float>(column)};
}

void Gear::setPosition(engine::Vec2 position) {
    row = truncated(position.x);
    column = truncated(position.y);
    if (auto* view = gearView.get()) {
        view->setPosition(row, column);
    }
}

bool Gear::setInitialPosition(engine::Vec2 position) {
    row = truncated(position.x);
    column = truncated(position.y);
    if (auto* view = gearView.get()) {
        return view->setInitialPosition(row, column);
    }
    return false;
}

void Gear::moveToOriginalPosition() {
    if (auto* view = gearView.get()) {
        view->moveToOriginalPosition();
    }
}

void Gear::scale(float factor) {
    if (auto* view = gearView.get()) {
        auto& object = view->object();
        object.setLocalScale(object.localScale() * factor);
    }
}

std::shared_ptr<Gear> Gear::getNearestGear(engine::Vec3 position) const {
    if (auto* controller = boardController.get()) {
        if (auto board = controller->getBoard()) {
            return board->getClosestGear(position);
        }
    }
    return nullptr;
}

Control Gear::getGameControl() const {
    if (auto* controller = boardController.get()) {
        return controller->getGameControl();
    }
    return CurrentLevel::gameControl;
}

bool Gear::boardAcceptsPicks() const {
    auto* controller = boardController.get();
    return controller != nullptr && controller->acceptsPicks();
}

void Gear::selectGear() {
    if (auto* view = gearView.get()) {
        view->selectGear();
    }
}

void Gear::unselectGear() {
    if (auto* view = gearView.get()) {
        view->unselectGear();
    }
}

bool Gear::doesMatchForMegaGear(const Gear& gear) const {
    return number == gear.number && gearSprite == gear.gearSprite;
}

std::shared_ptr<Gear> Gear::getGear(int index) const {
    if (index < 0 || index > 3) {
        return nullptr;
    }
    auto* controller = boardController.get();
    if (controller == nullptr) {
        return nullptr;
    }
    return controller->GetGear(row + kNeighbourRows[index], column + kNeighbourColumns[index]);
}

Gear::GearList Gear::getAdjacentGears() const {
    GearList neighbours;
    for (int index = 0; index < 4; ++index) {
        if (auto neighbour = getGear(index)) {
            neighbours.push_back(std::move(neighbour));
        }
    }
    return neighbours;
}

Gear::GearList Gear::getAdjacentFrozenGears() const {
    GearList neighbours;
    for (int index = 0; index < 4; ++index) {
        if (auto neighbour = getGear(index); neighbour && neighbour->getGearType() != GearType::FROZEN_GEAR) {
            neighbours.push_back(std::move(neighbour));
        }
    }
    return neighbours;
}

void Gear::traverse(GearList& list) {
    if (holds(list, this)) {
        return;
    }
    list.push_back(shared_from_this());
    for (int index = 0; index < 4; ++index) {
        auto neighbour = getGear(index);
        if (neighbour && neighbour->doesMatch(*this)) {
            neighbour->traverse(list);
        }
    }
}

void Gear::traverseOptimised(GearList& matchedList, GearList& pureMatchList) {
    if (holds(matchedList, this)) {
        return;
    }
    auto self = shared_from_this();
    matchedList.push_back(self);
    pureMatchList.push_back(self);
    for (int index = 0; index < 4; ++index) {
        auto neighbour = getGear(index);
        if (neighbour && neighbour->doesMatch(*this)) {
            if (!neighbour->doesMatchForMegaGear(*this)) {
                pureMatchList.clear();
            }
            neighbour->traverseOptimised(matchedList, pureMatchList);
        }
    }
}

void Gear::traverseWithCount(GearList& gears, std::set<int>& rows, std::set<int>& columns) {
    if (gears.empty()) {
        return;
    }
    if (auto found = std::find_if(gears.begin(), gears.end(),
                                  [this](const auto& entry) { return entry.get() == this; });
        found != gears.end()) {
        gears.erase(found);
    }
    for (int index = 0; index < 4; ++index) {
        auto neighbour = getGear(index);
        if (neighbour && holds(gears, neighbour.get())) {
            if (index % 2 == 1) {
                rows.insert(row);
            } else {
                columns.insert(column);
            }
            neighbour->traverseWithCount(gears, rows, columns);
        }
    }
}

float Gear::getDistance(const Gear& gear) const {
    const float rowDelta = static_cast<float>(row - gear.row);
    const float columnDelta = static_cast<float>(column - gear.column);
    return std::sqrt(rowDelta * rowDelta + columnDelta * columnDelta);
}
