#include "bot/AutoPlayer.h"

#include <algorithm>

#include "assist/BoardInvariants.h"
#include "assist/ResolverDataHolder.h"
#include "board/Board.h"
#include "board/BoardController.h"
#include "board/BoardModelRead.h"
#include "board/Gear.h"
#include "board/GearView.h"
#include "bot/CasualOptions.h"
#include "bot/GreedyMoveStrategy.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/LevelManager.h"

namespace {

engine::Time& frameClock() {
    return engine::Engine::current().time();
}

}  // namespace

AutoPlayer::AutoPlayer(Settings botSettings, engine::Ref<ObjectiveGamePlayMode> playedMode)
    : settings(botSettings),
      mode(std::move(playedMode)),
      strategy(std::make_unique<GreedyMoveStrategy>()),
      random(botSettings.seed),
      casual(botSettings.casual, random) {}

AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::onCreate() {
    auto* played = mode.get();
    if (played == nullptr) {
        finish(State::LEVEL_ENDED);
        return;
    }
    subscribedTo = std::dynamic_pointer_cast<ObjectiveGamePlayMode>(played->shared_from_this());
    played->onRemovingGear.add(this, &AutoPlayer::gearRemoved);
    played->onScoreUpdated.add(this, &AutoPlayer::scoreUpdated);
    played->onMatchCompleted.add(this, &AutoPlayer::matchCompleted);
    // Our index starts where the game's stands after the first fill was announced, and follows the same
    // events.
    moveIndex = std::make_unique<ResolverDataHolder>(mode);
    for (const auto& gear :
         played->boardController ? played->boardController->getAllGears() : BoardController::GearList{}) {
        moveIndex->addGear(gear);
    }
    lastProgress = frameClock().time();
}

void AutoPlayer::onDestroy() {
    if (auto played = subscribedTo) {
        played->onRemovingGear.remove(this, &AutoPlayer::gearRemoved);
        played->onScoreUpdated.remove(this, &AutoPlayer::scoreUpdated);
        played->onMatchCompleted.remove(this, &AutoPlayer::matchCompleted);
    }
    moveIndex.reset();
}

AutoPlayer::FrameEvents& AutoPlayer::eventsOfThisFrame() {
    const long frame = frameClock().frameCount();
    if (events.empty() || events.back().frame != frame) {
        events.push_back(FrameEvents{frame, 0, false});
    }
    return events.back();
}

void AutoPlayer::gearRemoved(std::shared_ptr<Gear> /*gear*/) {
    ++eventsOfThisFrame().removals;
    scanEnded = false;
}

void AutoPlayer::scoreUpdated(int /*score*/) {
    eventsOfThisFrame().scored = true;
}

void AutoPlayer::matchCompleted() {
    scanEnded = true;
}

// Frames are read once they are over, so that every removal of a frame is counted together. A removal in
// the frame of the bot's last pick is its move; a later one that scores is a cascade of that move; one that
// scores nothing while the bot did nothing is a reshuffle.
void AutoPlayer::readEvents(long frame) {
    std::size_t done = 0;
    for (; done < events.size() && events[done].frame < frame; ++done) {
        const FrameEvents& seen = events[done];
        if (seen.removals == 0) {
            continue;
        }
        if (action && seen.frame == action->decisiveFrame) {
            action->resolved = true;
            lastCause = Cause::MOVE;
            if (action->move.removed >= 0 && seen.removals != action->move.removed) {
                ++tally.mispredictions;
            }
        } else if (!seen.scored) {
            ++tally.reshuffles;
            lastCause = Cause::RESHUFFLE;
            lastProgress = frameClock().time();
        } else if (lastCause == Cause::MOVE) {
            ++tally.cascadeSteps;
        }
        failedOnThisBoard.clear();
    }
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(done));
}

bool AutoPlayer::quiet() const {
    auto* played = mode.get();
    if (played == nullptr || !played->canClick || !scanEnded || played->getIsAnimating()) {
        return false;
    }
    auto* controller = played->boardController.get();
    if (controller == nullptr || !controller->getBoard()) {
        return false;
    }
    const Board& board = *controller->getBoard();
    for (int row = 0; row < board.getSize(); ++row) {
        for (int column = 0; column < board.getSize(); ++column) {
            if (!board.GetGear(row, column)) {
                return false;
            }
        }
    }
    for (const auto& view : world().findComponents<GearView>()) {
        if (view->isAnimating()) {
            return false;
        }
    }
    return true;
}

bool AutoPlayer::checkInvariants(long frame) {
    auto* controller = mode->boardController.get();
    auto broken = checkQuietBoard(*controller->getBoard(), *moveIndex, mode->canClick);
    if (broken.empty()) {
        return true;
    }
    violation = Violation{frame, std::move(broken)};
    finish(State::BROKEN);
    return false;
}

void AutoPlayer::onUpdate() {
    if (finished()) {
        return;
    }
    const long frame = frameClock().frameCount();
    const double now = frameClock().time();
    readEvents(frame);
    auto* played = mode.get();
    if (played == nullptr || played->getOutcome() != ObjectiveGamePlayMode::LevelOutcome::PLAYING) {
        finish(State::LEVEL_ENDED);
        return;
    }
    if (!steps.empty()) {
        queue(steps.front());
        steps.pop_front();
        if (steps.empty()) {
            action->decisiveFrame = frame + 1;
        }
        return;
    }
    if (action) {
        if (frame <= action->decisiveFrame) {
            return;
        }
        if (!action->resolved) {
            // The game did not take the move: the board is as it was, and that move is not tried on it again.
            ++tally.mispredictions;
            failedOnThisBoard.emplace_back(BoardModel::cellOf(action->move.rowA, action->move.columnA),
                                           BoardModel::cellOf(action->move.rowB, action->move.columnB));
            scanEnded = true;
        }
        action.reset();
    }

    if (now - lastProgress > settings.stallSeconds) {
        finish(State::STUCK, quiet() ? "no move is left on the quiet board and no reshuffle came"
                                     : "the board has not settled");
        return;
    }
    if (!quiet()) {
        quietFrames = 0;
        checkedThisBoard = false;
        thinkingUntil.reset();
        waitingSince.reset();
        searchedCarefully = false;
        return;
    }
    // A quiet board may still change at the end of the frame that made it quiet (frozen gears spread,
    // counting gears change), so it has to stay quiet for a few frames first.
    if (++quietFrames < settings.quietFramesBeforeMove) {
        return;
    }
    if (!checkedThisBoard) {
        checkedThisBoard = true;
        ++tally.quietBoards;
        if (!checkInvariants(frame)) {
            return;
        }
    }
    if (now - lastMove < settings.secondsPerMove) {
        return;
    }
    const bool casualPlayer = settings.player == PlayerModel::CASUAL;
    auto move = casualPlayer ? chooseCasually(now) : chooseMove();
    if (casualPlayer && !move) {
        return;
    }
    thinkingUntil.reset();
    waitingSince.reset();
    if (!move) {
        // The reshuffle resolver is expected to act; until then there is nothing to do.
        if (quietFrames == settings.quietFramesBeforeMove) {
            ++tally.boardsWithoutMove;
        }
        return;
    }
    plan(*move);
    action = Action{*move, -1, false};
    if (move->megaGear) {
        ++tally.megaGearTaps;
    } else {
        ++tally.swaps;
        // A hint's removal is not foreseen.
        if (move->removed >= 0) {
            const bool neighbours = areNeighbours(BoardModel::cellOf(move->rowA, move->columnA),
                                                  BoardModel::cellOf(move->rowB, move->columnB));
            ++(neighbours ? tally.neighbourSwaps : tally.farSwaps);
        }
    }
    scanEnded = false;
    checkedThisBoard = false;
    quietFrames = 0;
    lastMove = now;
    lastProgress = now;
    queue(steps.front());
    steps.pop_front();
    if (steps.empty()) {
        action->decisiveFrame = frame + 1;
    }
}

// Under TOUCH a gear may still be selected (after a pick the game did not take); the next tap pairs with it.
MoveContext AutoPlayer::contextOf(const BoardModel& model) const {
    const Board& board = *mode->boardController->getBoard();
    const Control control = mode->getGameControl();
    const auto& selection = mode->getSelectedGears();
    int selected = -1;
    if (control == Control::TOUCH && selection.size() == 1) {
        const auto& gear = selection.front();
        if (board.GetGear(gear->getRow(), gear->getColumn()) == gear) {
            selected = BoardModel::cellOf(gear->getRow(), gear->getColumn());
        }
    }
    const MatchRules rules{LevelManager::levelType, mode->getThresholdMatchCount(),
                           mode->getMegaGearThreshold()};
    return MoveContext{model, rules, control, selected, selection.empty(), failedOnThisBoard};
}

std::optional<BotMove> AutoPlayer::chooseMove() {
    const BoardModel model = readBoardModel(*mode->boardController->getBoard());
    return strategy->choose(contextOf(model), random);
}

// A casual player first looks at the board for a while, then plays what caught its eye. When nothing did,
// it waits for the game's hint, and once its patience is out it searches the whole board with care.
std::optional<BotMove> AutoPlayer::chooseCasually(double now) {
    if (!thinkingUntil) {
        thinkingUntil = now + casual.thinkingSeconds();
    }
    if (now < *thinkingUntil) {
        return std::nullopt;
    }
    if (!waitingSince) {
        if (auto seen = casual.pick(casualOptionsNow())) {
            return casualMove(seen);
        }
        waitingSince = now;
    }
    if (auto hint = pulsingHint()) {
        ++tally.hintsPlayed;
        return hint;
    }
    if (now - *waitingSince < casual.rules().hintPatience || searchedCarefully) {
        return std::nullopt;
    }
    searchedCarefully = true;
    auto careful = casualMove(casual.pickCarefully(casualOptionsNow()));
    if (!careful) {
        ++tally.boardsWithoutMove;
    }
    return careful;
}

std::vector<CasualPlayer::Option> AutoPlayer::casualOptionsNow() {
    const BoardModel model = readBoardModel(*mode->boardController->getBoard());
    return casualOptions(contextOf(model), casualMoves);
}

std::optional<BotMove> AutoPlayer::casualMove(std::optional<CasualPlayer::Option> option) {
    if (!option) {
        return std::nullopt;
    }
    return BotMove{BoardModel::rowOf(option->cellA),
                   BoardModel::columnOf(option->cellA),
                   BoardModel::rowOf(option->cellB),
                   BoardModel::columnOf(option->cellB),
                   option->megaGear,
                   option->removed};
}

// The hint is shown as the pulse of the two suggested gears' views (one, for a mega gear).
std::optional<BotMove> AutoPlayer::pulsingHint() const {
    const Board& board = *mode->boardController->getBoard();
    std::vector<std::shared_ptr<Gear>> pulsing;
    for (const auto& view : world().findComponents<GearView>()) {
        const auto& gear = view->getGear();
        if (view->isPulsing() && gear && board.GetGear(gear->getRow(), gear->getColumn()) == gear) {
            pulsing.push_back(gear);
        }
    }
    if (pulsing.empty() || pulsing.size() > 2) {
        return std::nullopt;
    }
    const auto& a = pulsing.front();
    const auto& b = pulsing.back();
    const bool megaGear = pulsing.size() == 1;
    if (megaGear && a->getGearType() != GearType::MEGA_GEAR) {
        return std::nullopt;
    }
    // A hint the game did not take is not tried again on this board.
    const std::pair cells{BoardModel::cellOf(a->getRow(), a->getColumn()),
                          BoardModel::cellOf(b->getRow(), b->getColumn())};
    if (std::find(failedOnThisBoard.begin(), failedOnThisBoard.end(), cells) != failedOnThisBoard.end()) {
        return std::nullopt;
    }
    // What the hint removes is not foreseen: a misprediction is not counted against it.
    return BotMove{a->getRow(), a->getColumn(), b->getRow(), b->getColumn(), megaGear, -1};
}

engine::PointerEvent AutoPlayer::pointerAt(engine::PointerEvent::Type type, int row, int column) const {
    engine::PointerEvent event;
    event.type = type;
    auto gear = mode->boardController->GetGear(row, column);
    auto* view = gear ? gear->getGearView().get() : nullptr;
    const engine::Vec3 at = view != nullptr ? view->object().position()
                                            : engine::Vec3{-2.08f + 0.6f * static_cast<float>(column),
                                                           -2.54f + 0.6f * static_cast<float>(row), 0};
    event.scene = engine::Vec2{at.x, at.y};
    return event;
}

// One entry per frame: a tap is a press and a release in one frame; a drag presses, moves over the second
// gear in the next frame (the view follows while held) and lets go there in the one after.
void AutoPlayer::plan(const BotMove& move) {
    using Type = engine::PointerEvent::Type;
    steps.clear();
    const bool selectedAlready = [&] {
        const auto& selection = mode->getSelectedGears();
        return selection.size() == 1 && selection.front()->getRow() == move.rowA &&
               selection.front()->getColumn() == move.columnA;
    }();
    if (move.megaGear) {
        steps.push_back({pointerAt(Type::Press, move.rowA, move.columnA),
                         pointerAt(Type::Release, move.rowA, move.columnA)});
    } else if (mode->getGameControl() == Control::DRAG) {
        steps.push_back({pointerAt(Type::Press, move.rowA, move.columnA)});
        steps.push_back({pointerAt(Type::Move, move.rowB, move.columnB)});
        steps.push_back({pointerAt(Type::Release, move.rowB, move.columnB)});
    } else {
        if (!selectedAlready) {
            steps.push_back({pointerAt(Type::Press, move.rowA, move.columnA),
                             pointerAt(Type::Release, move.rowA, move.columnA)});
        }
        steps.push_back({pointerAt(Type::Press, move.rowB, move.columnB),
                         pointerAt(Type::Release, move.rowB, move.columnB)});
    }
}

void AutoPlayer::queue(const std::vector<engine::PointerEvent>& pointerEvents) {
    auto& input = engine::Engine::current().input();
    for (const auto& event : pointerEvents) {
        input.queuePointer(event);
    }
}

void AutoPlayer::finish(State result, std::string reason) {
    if (subscribedTo) {
        finalScore = subscribedTo->getFinalScore();
    }
    state = result;
    stuckReason = std::move(reason);
    steps.clear();
}
