/*
 * Joins the grid of gears to the game-play mode: it fills, queries and empties cells, and passes
 * on what gears report. init first picks a generator by level type and makes the clipped parent
 * object, then lets the generator fill the board; createGears later draws on the same generator
 * for refills. Edits go to the shared Board, while reports, scores and rescan requests go to
 * whatever mode() yields and are dropped when it yields nothing. Queries and edits accept a
 * missing board and then return empty results or do nothing.
 */
#include "board/BoardController.h"

#include "board/BoardModelRead.h"
#include "board/ColorGearGenerator.h"
#include "board/CurrentLevel.h"
#include "board/FrozenGearGenerator.h"
#include "board/Gear.h"
#include "board/GearView.h"
#include "board/IGamePlayMode.h"
#include "board/MegaGearGenerator.h"
#include "board/NumberAndColorGearGenerator.h"
#include "board/NumberGearGenerator.h"
#include "board/SolidGearGenerator.h"
#include "engine/ClipArea.h"
#include "engine/Engine.h"
#include "engine/World.h"

BoardController::BoardController() = default;

BoardController::BoardController(std::shared_ptr<IGamePlayMode> mode, std::shared_ptr<Board> grid)
    : gamePlayMode(std::move(mode)), board(std::move(grid)) {}

BoardController::~BoardController() = default;

void BoardController::setGamePlayMode(std::shared_ptr<IGamePlayMode> mode) {
    gamePlayMode = std::move(mode);
}

void BoardController::setBoard(std::shared_ptr<Board> grid) {
    board = std::move(grid);
}

// The source is kept as well as handed on: getGearGenerator replaces the generator on each call
// and gives the new one this copy, so the source may be set before or after init.
void BoardController::setGearCompositionSource(GearCompositionSource source) {
    compositionSource = std::move(source);
    if (gearGenerator) {
        gearGenerator->setCompositionSource(compositionSource);
    }
}

// A type held by this controller wins; the global CurrentLevel type counts only while levelType is
// empty.
LevelType BoardController::getLevelType() const {
    return levelType.value_or(CurrentLevel::levelType);
}

// Read anew on each call and returned by value, so a model already handed out does not follow
// later changes of the board.
BoardModel BoardController::readModel() const {
    return board ? readBoardModel(*board) : BoardModel{};
}

void BoardController::init() {
    prepareBoard();
    if (!board) {
        engine::logError("the board controller has no board to fill");
        return;
    }
    // The generator needs no null check: prepareBoard has just made one, as the default case
    // covers every remaining level type.
    gearGenerator->init(*this);
}

namespace {

// The eight by eight cells of 0.6 (see GearView) and a margin of a quarter cell around them.
constexpr float kFrameWidth = 0.6f * 8.5f;
// Eight cells take 8 * 0.6 = 4.8 of the frame's 5.1, which leaves 0.15 free on each side.
constexpr float kFrameHeight = 0.6f * 8.5f;
constexpr engine::Vec2 kFrameCentre{0.02f, -0.44f};

}  // namespace

// Calling this again replaces the generator but keeps a living gearsParent, so gear views already
// attached stay under the same clipped object.
void BoardController::prepareBoard() {
    getGearGenerator();
    if (!gearsParent) {
        gearsParent = world().createObject("GearsParent");
        // The gears show only inside the board's frame: new ones slide in from above it without covering
        // the heads-up display, and a pulsing gear at the edge keeps a little room.
        auto& frame = gearsParent->addComponent<engine::ClipArea>();
        frame.size = {kFrameWidth, kFrameHeight};
        frame.offset = kFrameCentre;
    }
}

void BoardController::getGearGenerator() {
    switch (getLevelType()) {
        case LevelType::COLOR_AND_NUMBER_MATCH:
            gearGenerator = std::make_unique<NumberAndColorGearGenerator>();
            break;
        case LevelType::COLOR_MATCH:
            gearGenerator = std::make_unique<ColorGearGenerator>();
            break;
        default:
            gearGenerator = std::make_unique<NumberGearGenerator>();
            break;
    }
    gearGenerator->setCompositionSource(compositionSource);
}

// Without a gearsParent the view keeps the parent it has, so prepareBoard must run before any view
// that the frame should clip.
void BoardController::setGearsParent(engine::SceneObject& gearViewObject) {
    if (auto* parent = gearsParent.get()) {
        gearViewObject.setParent(parent);
    }
}

// The gears go first, while the board and the scene objects still stand. gearsParent is an object
// of its own in the world, so destroying the controller's object is not relied on to remove it.
void BoardController::destroyBoard() {
    clearAll();
    // The order of the tests matters: object() is asked for only once this component is known not
    // to be destroyed.
    if (!isDestroyed() && !object().isDestroyed()) {
        object().destroy();
    }
    if (auto* parent = gearsParent.get()) {
        parent->destroy();
    }
}

std::shared_ptr<Gear> BoardController::GetGear(int row, int column) const {
    return board ? board->GetGear(row, column) : nullptr;
}

void BoardController::setGear(int row, int column, std::shared_ptr<Gear> gear) {
    if (board) {
        board->setGear(row, column, std::move(gear));
    }
}

bool BoardController::hasGear(int row, int column) const {
    return board && board->hasGear(row, column);
}

// Goes row by row from the bottom, left to right, and asks the predicate once per gear. The result
// shares ownership, so its gears outlive their removal from the board.
template <class Predicate>
BoardController::GearList BoardController::collect(Predicate predicate) const {
    GearList found;
    if (!board) {
        return found;
    }
    for (int row = 0; row < board->getSize(); ++row) {
        for (int column = 0; column < board->getSize(); ++column) {
            // Empty cells are skipped: these queries are meant for a full board.
            if (auto gear = board->GetGear(row, column); gear && predicate(*gear)) {
                found.push_back(std::move(gear));
            }
        }
    }
    return found;
}

// Unlike collect, this keeps empty cells as null entries, so position tells the cell: row * size +
// column, for example entry 19 for row 2, column 3 of a board of size 8. Callers must check for
// null.
BoardController::GearList BoardController::getAllGears() const {
    GearList all;
    if (!board) {
        return all;
    }
    for (int row = 0; row < board->getSize(); ++row) {
        for (int column = 0; column < board->getSize(); ++column) {
            all.push_back(board->GetGear(row, column));
        }
    }
    return all;
}

BoardController::GearList BoardController::getAllNormalGears() const {
    return collect([](const Gear& gear) { return gear.getGearType() == GearType::NORMAL_GEAR; });
}

BoardController::GearList BoardController::selectGears(int gearNumber) const {
    return collect([gearNumber](const Gear& gear) { return gear.getNumber() == gearNumber; });
}

BoardController::GearList BoardController::selectGears(const SpritePtr& gearSprite) const {
    return collect([&gearSprite](const Gear& gear) { return gear.getSprite() == gearSprite; });
}

BoardController::GearList BoardController::selectFrozenGears() const {
    return collect([](const Gear& gear) { return gear.getGearType() == GearType::FROZEN_GEAR; });
}

BoardController::GearList BoardController::selectSolidGears() {
    // Not collect(): asking is a hit, so each solid gear is asked exactly once.
    GearList found;
    for (auto& gear :
         collect([](const Gear& candidate) { return candidate.getGearType() == GearType::SOLID_GEAR; })) {
        // Gears that agree to be destroyed are left out: the result holds the solid gears that
        // withstood this hit.
        if (!gear->canGearBeDestoyed(true)) {
            found.push_back(gear);
        }
    }
    return found;
}

void BoardController::selectGearsThatCanBeDestroyed(GearList& gearsToRemove, bool destroyedFromMegaGear) {
    // Runs backwards so that an erase shifts only entries already visited. With three gears the
    // indices are 2, 1, 0; an empty list fails the test at once, before the wrapped index is used.
    for (auto index = gearsToRemove.size(); index-- > 0;) {
        auto gear = gearsToRemove[index];
        // Null entries stay in the list; clearGears skips them.
        if (!gear || gear->canGearBeDestoyed(destroyedFromMegaGear)) {
            continue;
        }
        if (gear->getGearType() == GearType::SOLID_GEAR) {
            // The next scan looks at the surviving solid gear again.
            AddNewGearInShiftedGearsList(gear);
        }
        gearsToRemove.erase(gearsToRemove.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void BoardController::onGearSelected(std::shared_ptr<Gear> gear) {
    if (auto target = mode()) {
        target->onGearSelected(*this, std::move(gear));
    }
}

void BoardController::clearGears(const GearList& gearsToRemove, bool noMovesLeft) {
    // A copy: a removal may reach back into the caller's list.
    const GearList gears = gearsToRemove;
    for (const auto& gear : gears) {
        if (!gear) {
            continue;
        }
        // The cell is emptied before the gear is told, so anything onDestroyed sets off already
        // finds it empty. The cell is taken from the gear's own row and column, which must
        // therefore be current.
        setGear(gear->getRow(), gear->getColumn(), nullptr);
        gear->onDestroyed(noMovesLeft);
    }
}

// Goes by cells rather than by the gears' own coordinates. The local pointer keeps each gear alive
// between emptying its cell and onDestroyed.
void BoardController::clearAll() {
    if (!board) {
        return;
    }
    for (int row = 0; row < board->getSize(); ++row) {
        for (int column = 0; column < board->getSize(); ++column) {
            auto gear = board->GetGear(row, column);
            if (!gear) {
                continue;
            }
            board->setGear(row, column, nullptr);
            gear->onDestroyed(true);
        }
    }
}

// Fills the column from the top row down without looking at what stands there, so the caller must
// have emptied that many cells at the top. The result holds only the gears that were placed and
// can be shorter than numGears.
BoardController::GearList BoardController::createGears(int column, int numGears) {
    GearList placed;
    if (!board || !gearGenerator) {
        return placed;
    }
    const auto fresh = gearGenerator->generateGears(*this, numGears);
    for (int i = 0; i < static_cast<int>(fresh.size()); ++i) {
        const auto& gear = fresh[static_cast<std::size_t>(i)];
        // A gear that cannot be placed still uses up its row.
        const int row = board->getSize() - 1 - i;
        // How many gears of this batch enter beneath this one. Three gears on a board of size 8 go
        // to rows 7, 6 and 5 with 2, 1 and 0 below them.
        const int enteringBelow = static_cast<int>(fresh.size()) - 1 - i;
        if (gear &&
            gear->setInitialPosition({static_cast<float>(row), static_cast<float>(column)}, enteringBelow)) {
            setGear(row, column, gear);
            placed.push_back(gear);
        }
    }
    return placed;
}

// Changes no cell: it only gathers the gears above rowAbove, lowest first, and scales them. With
// rowAbove 2 on a board of size 8 it looks at rows 3 to 7 and skips gaps.
BoardController::GearList BoardController::shiftGears(int column, int rowAbove, int) {
    GearList above;
    if (!board) {
        return above;
    }
    for (int row = rowAbove + 1; row < board->getSize(); ++row) {
        if (auto gear = board->GetGear(row, column)) {
            gear->scale(1.3f);
            above.push_back(std::move(gear));
        }
    }
    return above;
}

void BoardController::playHintAnimation(const std::shared_ptr<Gear>& gear) {
    if (!gear) {
        return;
    }
    // A view can be gone while its gear still stands in the cell, the case Board::hasGear also
    // allows for.
    if (auto* view = gear->getGearView().get()) {
        view->playScaleInOutAnimation();
    }
}

void BoardController::stopHintAnimation(const std::shared_ptr<Gear>& gear) {
    if (!gear) {
        return;
    }
    if (auto* view = gear->getGearView().get()) {
        view->stopAnimation();
    }
}

int BoardController::getMegaGearThreshold() {
    auto target = mode();
    return target ? target->getMegaGearThreshold() : 4;
}

std::shared_ptr<Gear> BoardController::generateSpecialGear(GearType gearType, int gearNumber, int row,
                                                           int col, SpritePtr gearSprite) {
    auto gear = placeSpecialGear(gearType, gearNumber, row, col, std::move(gearSprite));
    // Only a solid gear asks for a scan at once; frozen and mega gears are just handed to the mode
    // by placeSpecialGear.
    if (gear && gearType == GearType::SOLID_GEAR) {
        forceReScan();
    }
    return gear;
}

// Uses a generator made for this one call, so the level's own gearGenerator, which createGears
// needs, stays in place.
std::shared_ptr<Gear> BoardController::placeSpecialGear(GearType gearType, int gearNumber, int row, int col,
                                                        SpritePtr gearSprite) {
    std::unique_ptr<GearGenerator> generator;
    switch (gearType) {
        case GearType::SOLID_GEAR:
            generator = std::make_unique<SolidGearGenerator>();
            break;
        case GearType::FROZEN_GEAR:
            generator = std::make_unique<FrozenGearGenerator>();
            break;
        case GearType::MEGA_GEAR:
            generator = std::make_unique<MegaGearGenerator>();
            break;
        default:
            engine::logError("a special gear of kind " + std::to_string(static_cast<int>(gearType)) +
                             " cannot be put into a cell; only solid, frozen and mega gears can");
            return nullptr;
    }
    auto gear = generator->generateGear(*this, gearNumber, std::move(gearSprite));
    // A failure returns before the board is touched, so the cell keeps what it had.
    if (!gear || !gear->setInitialPosition({static_cast<float>(row), static_cast<float>(col)})) {
        return nullptr;
    }
    // The gear takes its cell before the mode hears of it. A gear already there is replaced
    // without onDestroyed being called on it.
    setGear(row, col, gear);
    AddNewGearInShiftedGearsList(gear);
    return gear;
}

void BoardController::addScore(int scoreToAdd) {
    if (auto target = mode()) {
        target->addScore(scoreToAdd);
    }
}

void BoardController::AddNewGearInShiftedGearsList(std::shared_ptr<Gear> newGear) {
    if (auto target = mode()) {
        target->addNewGear(std::move(newGear));
    }
}

void BoardController::AddFrozenGearsInList(std::shared_ptr<Gear> frozenGear) {
    if (auto target = mode()) {
        target->addFrozenGear(std::move(frozenGear));
    }
}

void BoardController::forceReScan() {
    if (auto target = mode()) {
        target->forceReScan();
    }
}

void BoardController::triggerBeforeChange(std::shared_ptr<Gear> gear) {
    if (auto target = mode()) {
        target->triggerBeforeChange(std::move(gear));
    }
}

void BoardController::triggerAfterChange(std::shared_ptr<Gear> gear) {
    if (auto target = mode()) {
        target->triggerAfterChange(std::move(gear));
    }
}

void BoardController::onGearShifted(std::shared_ptr<Gear> gear) {
    if (auto target = mode()) {
        target->doneShifting(std::move(gear));
    }
}

// Without a mode nothing could handle a pick, so the answer is no.
bool BoardController::acceptsPicks() const {
    auto target = mode();
    return target && target->canClick;
}

Control BoardController::getGameControl() {
    auto target = mode();
    return target ? target->getGameControl() : CurrentLevel::gameControl;
}

// Asks the mode a different question from getGameControl, so the two can differ while a mode
// exists; without one both give CurrentLevel::gameControl.
Control BoardController::getControl() {
    auto target = mode();
    return target ? target->getControl() : CurrentLevel::gameControl;
}
