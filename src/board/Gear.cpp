/*
 * Keeps one gear's number, colour and cell, and carries changes on to its view and, through the
 * controller, to the grid. Either link may be empty, so the methods test it on each use and the
 * gear's own values stay usable without it. Group searches do not step from gear to gear:
 * ModelWalk reads the board into plain values, group_walk searches the cells, and the cells found
 * are turned back into gears. A gear must already be owned by a shared_ptr before it gets a view,
 * is selected or shifts, because those steps hand out shared_from_this().
 */
#include "board/Gear.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "board/Board.h"
#include "board/BoardController.h"
#include "board/BoardModelRead.h"
#include "board/CurrentLevel.h"
#include "board/GearMatch.h"
#include "board/GearView.h"
#include "boardmodel/CellSet.h"
#include "boardmodel/GroupWalk.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"

namespace {

bool holds(const Gear::GearList& list, const Gear* gear) {
    return std::any_of(list.begin(), list.end(), [gear](const auto& entry) { return entry.get() == gear; });
}

// Row and column offsets of the neighbours: above, right, below, left, the order of every walk.
constexpr int kNeighbourRows[4] = {1, 0, -1, 0};
// Both arrays are read with one index: 1 gives (0, 1), the cell to the right, and 2 gives (-1, 0),
// the cell below, so row numbers grow upwards.
constexpr int kNeighbourColumns[4] = {0, 1, 0, -1};

// Cuts the fraction off towards zero: 2.9 gives 2 and -0.5 gives 0.
int truncated(float value) {
    // A cell far beyond any board stays far beyond it; no out-of-range conversion.
    if (!(std::fabs(value) < 1.0e9f)) {
        // NaN lands here too, because the test above is a negated "less than"; it comes out as
        // 1000000000.
        return value < 0 ? -1000000000 : 1000000000;
    }
    return static_cast<int>(value);
}

}  // namespace

// Reads the colour index from the last part of the sprite's name: "Gears/7" gives 7. A null
// sprite, an empty name or a tail such as "7b" gives 0.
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
    // The number must fill the whole tail, hence ptr == end; ec turns away text that is no number
    // and values too large for an int.
    return (!name.empty() && ec == std::errc() && ptr == end) ? value : 0;
}

Gear::SpritePtr loadGearSprite(int index) {
    return engine::Engine::current().resources().sprite("Gears/" + std::to_string(index));
}

Gear::Gear(ConstructionKey, engine::Ref<BoardController> controller, int gearNumber, SpritePtr sprite)
    : boardController(std::move(controller)) {
    auto& random = engine::Engine::current().random();
    // -1 is taken as the request for a random number, so no gear can be given -1 as its real
    // number.
    number = gearNumber == -1 ? random.range(0, 10) : gearNumber;
    if (sprite == nullptr) {
        spriteIndex = random.range(1, 10);
        gearSprite = loadGearSprite(spriteIndex);
    } else {
        // The index has to be read before the next line moves the sprite away.
        spriteIndex = spriteNumber(sprite.get());
        gearSprite = std::move(sprite);
    }
}

std::shared_ptr<Gear> Gear::create(engine::Ref<BoardController> controller, int gearNumber,
                                   SpritePtr sprite) {
    return std::make_shared<Gear>(ConstructionKey{}, std::move(controller), gearNumber, std::move(sprite));
}

// Links gear and view in both directions. It cannot run inside a constructor, since
// shared_from_this() needs an owner by then. An empty result leaves the gear without a view.
engine::Ref<GearView> Gear::instantiateView(const char* templateName) {
    auto object = engine::Engine::current().resources().instantiate(templateName);
    if (!object) {
        return {};  // the resources have logged the missing template
    }
    auto view = object->getComponent<GearView>();
    if (!view) {
        engine::logError(std::string("gear template \"") + templateName + "\" has no gear view");
        // The object exists by now, so it is destroyed and not left behind without a gear.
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

// Index and sprite change together: the board model takes the colour from the index while the view
// shows the sprite, and if they differed the gear would match by a colour the player does not see.
void Gear::changeSpriteIndex(int index) {
    spriteIndex = index;
    gearSprite = loadGearSprite(index);
    if (auto* view = gearView.get()) {
        view->setSprite(gearSprite);
    }
}

void Gear::setGearView(engine::Ref<GearView> view) {
    gearView = std::move(view);
    // Number and sprite were set before any view existed, so a newly attached view is brought up
    // to date here.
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

// Moves the gear towards row 0: from row 5 with numSteps 2 it empties row 5 and enters row 3,
// replacing what that cell held. Gears falling in one column must be moved lowest first, or a
// lower gear moving later would empty the cell that an upper one has just entered.
void Gear::shiftDown(int numSteps) {
    auto self = shared_from_this();  // the grid may hold the last reference while the cells change
    auto* controller = boardController.get();
    if (controller != nullptr) {
        // Done while row still names the old cell; after the subtraction below that cell could no
        // longer be found.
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

// With noMovesLeft set the view still goes but no score is added. The gear's cell in the grid is
// not emptied here.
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

// The base answer is true for whatever gear is passed; kinds with a rule of their own, such as
// ColorGear, override it.
bool Gear::doesMatch(const Gear&) const {
    engine::logLine("base match");
    return true;
}

// Puts the gear nearer to this one first: distances 1 and 2 give -1. A tie gives 1, never 0, and
// both pointers must be set.
int Gear::Compare(const std::shared_ptr<Gear>& x, const std::shared_ptr<Gear>& y) const {
    return getDistance(*x) < getDistance(*y) ? -1 : 1;
}

bool Gear::canGearBeDestoyed(bool) {
    return true;
}

// The list is present but empty, which is not the same as an absent result.
std::optional<std::vector<std::string>> Gear::hashCode() const {
    return std::vector<std::string>{};
}

// The vector carries the row in x and the column in y, here and in the setters below.
engine::Vec2 Gear::getPosition() const {
    return {static_cast<float>(row), static_cast<float>(column)};
}

// Changes the gear's own cell and its view only; the grid entry is not touched, so whoever calls
// this keeps the two in step.
void Gear::setPosition(engine::Vec2 position) {
    row = truncated(position.x);
    column = truncated(position.y);
    if (auto* view = gearView.get()) {
        view->setPosition(row, column);
    }
}

bool Gear::setInitialPosition(engine::Vec2 position, int enteringBelow) {
    row = truncated(position.x);
    column = truncated(position.y);
    if (auto* view = gearView.get()) {
        return view->setInitialPosition(row, column, enteringBelow);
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
    // Without a controller the style of the level being played applies.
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
    return GearMatch::identical(*this, gear);
}

// The index picks 0 above, 1 right, 2 below or 3 left. At an edge the cell asked for lies outside
// the grid, for instance row -1 below row 0, so this relies on GetGear accepting such cells.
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

// Lists the neighbours that are not frozen themselves, in the usual order, passing over empty
// cells.
Gear::GearList Gear::getAdjacentFrozenGears() const {
    GearList neighbours;
    for (int index = 0; index < 4; ++index) {
        if (auto neighbour = getGear(index); neighbour && neighbour->getGearType() != GearType::FROZEN_GEAR) {
            neighbours.push_back(std::move(neighbour));
        }
    }
    return neighbours;
}

namespace {

// A walk of the board model from a gear of the live board: the board's gears as values, and the way back
// from cells to gears. The start is the gear itself, also when its cell holds another gear meanwhile.
class ModelWalk {
public:
    // The model is a snapshot taken once, so a walk serves a single search; later changes to the
    // grid do not reach it.
    explicit ModelWalk(Gear& start) : start_(start) {
        if (const auto* controller = start.boardController.get()) {
            board_ = controller->getBoard();
            levelType_ = controller->getLevelType();
        }
        if (board_) {
            model_ = readBoardModel(*board_);
        }
        // -1 marks a start outside the grid. The searches test onBoard() first, because gearAt
        // uses board_ without a check of its own.
        startCell_ = model_.contains(start.getRow(), start.getColumn())
                         ? BoardModel::cellOf(start.getRow(), start.getColumn())
                         : -1;
    }

    bool onBoard() const { return startCell_ >= 0; }
    int startCell() const { return startCell_; }
    ModelGear startGear() const { return modelGearOf(start_); }
    const BoardModel& model() const { return model_; }
    LevelType levelType() const { return levelType_; }

    // The cell a listed gear stands in, or -1 when it stands in none (off the grid, or it left it).
    int cellOf(const Gear& gear) const {
        // The start is answered before the grid is asked, since the grid may hold another gear in
        // that cell.
        if (&gear == &start_) {
            return startCell_;
        }
        // A gear's row and column alone do not prove that it stands there; the grid must hold this
        // very gear, or two listed gears could claim one cell.
        if (!board_ || board_->GetGear(gear.getRow(), gear.getColumn()).get() != &gear) {
            return -1;
        }
        return BoardModel::cellOf(gear.getRow(), gear.getColumn());
    }
    CellSet cellsOf(const Gear::GearList& gears) const {
        CellSet cells;
        for (const auto& gear : gears) {
            if (const int cell = gear ? cellOf(*gear) : -1; cell >= 0) {
                cells.insert(cell);
            }
        }
        return cells;
    }
    std::shared_ptr<Gear> gearAt(int cell) {
        if (cell == startCell_) {
            return start_.shared_from_this();
        }
        return board_->GetGear(BoardModel::rowOf(cell), BoardModel::columnOf(cell));
    }
    // Appends the gears of the cells added after the first `known` ones.
    void append(const CellSet& cells, int known, Gear::GearList& list) {
        // Relies on CellSet keeping its cells in the order of insertion: with 3 known and 5 in
        // all, the gears at index 3 and 4 are appended.
        for (int index = known; index < cells.size(); ++index) {
            list.push_back(gearAt(cells[index]));
        }
    }

private:
    Gear& start_;
    std::shared_ptr<Board> board_;
    LevelType levelType_ = CurrentLevel::levelType;
    BoardModel model_{0};
    int startCell_ = -1;
};

}  // namespace

// Adds this gear's group to the list. Gears already listed seed the search and keep their places,
// so one list can be carried through several calls.
void Gear::traverse(GearList& list) {
    if (holds(list, this)) {
        return;
    }
    ModelWalk walk(*this);
    if (!walk.onBoard()) {
        // A gear off the grid has no neighbours to search and counts as a group of one.
        list.push_back(shared_from_this());
        return;
    }
    CellSet group = walk.cellsOf(list);
    // Counts cells, not list entries: a listed gear that stands in no cell is missing from the
    // set, so the list's own size would skip new gears.
    const int known = group.size();
    group_walk::group(walk.model(), walk.startCell(), walk.startGear(), walk.levelType(), group);
    walk.append(group, known, list);
}

// Fills two lists from one walk: the matched list only grows, while the pure list is replaced by
// the run as it stands after the walk.
void Gear::traverseOptimised(GearList& matchedList, GearList& pureMatchList) {
    if (holds(matchedList, this)) {
        return;
    }
    ModelWalk walk(*this);
    if (!walk.onBoard()) {
        matchedList.push_back(shared_from_this());
        pureMatchList.push_back(shared_from_this());
        return;
    }
    CellSet group = walk.cellsOf(matchedList);
    CellSet run = walk.cellsOf(pureMatchList);
    const int known = group.size();
    group_walk::groupAndRun(walk.model(), walk.startCell(), walk.startGear(), walk.levelType(), group, run);
    walk.append(group, known, matchedList);
    // Rebuilt from index 0 so that it mirrors the run exactly; earlier entries that stand in no
    // cell drop out.
    pureMatchList.clear();
    walk.append(run, 0, pureMatchList);
}

// Treats gears as a pool and takes out those linked to this gear, adding the rows and columns
// reported for the links. Both sets are only added to, so they can gather the results of several
// calls.
void Gear::traverseWithCount(GearList& gears, std::set<int>& rows, std::set<int>& columns) {
    if (gears.empty()) {
        return;
    }
    ModelWalk walk(*this);
    if (!walk.onBoard()) {
        // The gear still takes itself out, so a loop that starts from the pool's own entries keeps
        // shrinking it.
        std::erase_if(gears, [this](const auto& entry) { return entry.get() == this; });
        return;
    }
    CellSet pool = walk.cellsOf(gears);
    std::uint8_t rowBits = 0;
    std::uint8_t columnBits = 0;
    group_walk::links(walk.model(), walk.startCell(), pool, rowBits, columnBits);
    // The gears the walk reached leave the pool; gears off the board were never reachable and stay.
    std::erase_if(gears, [&walk, &pool](const auto& entry) {
        const int cell = entry ? walk.cellOf(*entry) : -1;
        return cell >= 0 && !pool.contains(cell);
    });
    for (int line = 0; line < BoardModel::kMaxSize; ++line) {
        if ((rowBits >> line & 1u) != 0) {
            rows.insert(line);
        }
        if ((columnBits >> line & 1u) != 0) {
            columns.insert(line);
        }
    }
}

// The straight-line distance in cells, not in view units: 3 rows and 4 columns apart gives 5.
float Gear::getDistance(const Gear& gear) const {
    const float rowDelta = static_cast<float>(row - gear.row);
    const float columnDelta = static_cast<float>(column - gear.column);
    return std::sqrt(rowDelta * rowDelta + columnDelta * columnDelta);
}
