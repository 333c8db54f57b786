#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bot/CasualPlayer.h"
#include "bot/MoveStrategy.h"
#include "bot/StandingMoves.h"
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Ref.h"

class Gear;
class ObjectiveGamePlayMode;
class ResolverDataHolder;

// The autoplay bot: plays the level in play through the player's own input path (taps, or drags under DRAG
// control, on the gear views), one move per quiet board. The "expert" model plays the swap or mega gear that
// removes the most gears at once; the "casual" one looks, picks and waits for hints as CasualPlayer says. It
// checks the quiet-board invariants before every move and stops at the first violation, and gives up on a
// board that stays unplayable for too long.
class AutoPlayer : public engine::Component {
public:
    enum class PlayerModel { EXPERT, CASUAL };

    struct Settings {
        std::uint64_t seed = 0;    // the bot's own random numbers, apart from the game's, for ties
        float secondsPerMove = 0;  // 0: as fast as the board allows
        float stallSeconds = 30;   // give up after this much game time without a move or a reshuffle
        int quietFramesBeforeMove = 3;
        PlayerModel player = PlayerModel::EXPERT;
        CasualPlayer::Rules casual;
    };

    enum class State { PLAYING, LEVEL_ENDED, STUCK, BROKEN };

    struct Tally {
        int swaps = 0;
        int megaGearTaps = 0;
        int reshuffles = 0;
        int cascadeSteps = 0;  // removals that followed one of the bot's moves on their own
        int quietBoards = 0;
        int boardsWithoutMove = 0;
        int mispredictions = 0;  // moves that did not remove what the bot foresaw
        int hintsPlayed = 0;     // casual moves taken from the game's hint
        // The swaps the bot found itself (not from the hint), of gears next to each other and further apart.
        int neighbourSwaps = 0;
        int farSwaps = 0;
    };

    struct Violation {
        long frame = 0;
        std::vector<std::string> what;
    };

    AutoPlayer(Settings settings, engine::Ref<ObjectiveGamePlayMode> mode);
    ~AutoPlayer() override;

    State getState() const { return state; }
    bool finished() const { return state != State::PLAYING; }
    const Tally& getTally() const { return tally; }
    const std::optional<Violation>& getViolation() const { return violation; }
    const std::string& getStuckReason() const { return stuckReason; }
    // The score the completed screen was given, bonus included; 0 unless the level was won.
    int getFinalScore() const { return finalScore; }
    // The bot's own move finder index, fed by the same gear events as the game's; the invariants compare it
    // with the board.
    ResolverDataHolder& index() { return *moveIndex; }

protected:
    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    struct Action {
        BotMove move;
        long decisiveFrame = -1;  // the frame in which the game sees the last pick
        bool resolved = false;
    };
    // Removals the game announced in one frame, and whether anything scored in it.
    struct FrameEvents {
        long frame = 0;
        int removals = 0;
        bool scored = false;
    };
    enum class Cause { NONE, MOVE, RESHUFFLE };

    void gearRemoved(std::shared_ptr<Gear> gear);
    void scoreUpdated(int score);
    void matchCompleted();
    FrameEvents& eventsOfThisFrame();
    void readEvents(long frame);

    bool quiet() const;
    bool checkInvariants(long frame);
    MoveContext contextOf(const BoardModel& model) const;
    std::optional<BotMove> chooseMove();
    std::optional<BotMove> chooseCasually(double now);
    std::optional<BotMove> pulsingHint() const;
    std::vector<CasualPlayer::Option> casualOptionsNow();
    static std::optional<BotMove> casualMove(std::optional<CasualPlayer::Option> option);
    void plan(const BotMove& move);
    void queue(const std::vector<engine::PointerEvent>& events);
    engine::PointerEvent pointerAt(engine::PointerEvent::Type type, int row, int column) const;
    void finish(State result, std::string reason = {});

    Settings settings;
    engine::Ref<ObjectiveGamePlayMode> mode;
    // Held until the level's end has been read, also when the level ends after this frame's update.
    std::shared_ptr<ObjectiveGamePlayMode> subscribedTo;
    std::unique_ptr<ResolverDataHolder> moveIndex;
    std::unique_ptr<MoveStrategy> strategy;
    engine::Random random;
    State state = State::PLAYING;
    Tally tally;
    std::optional<Violation> violation;
    std::string stuckReason;
    int finalScore = 0;

    std::deque<std::vector<engine::PointerEvent>> steps;
    std::optional<Action> action;
    std::vector<FrameEvents> events;
    Cause lastCause = Cause::NONE;
    std::vector<std::pair<int, int>> failedOnThisBoard;  // cell pairs, row * 8 + column
    bool scanEnded = false;
    bool checkedThisBoard = false;
    int quietFrames = 0;
    double lastProgress = 0;
    double lastMove = -1e9;
    // The casual player's look at the present quiet board: until when it thinks, since when it waits for
    // the hint.
    CasualPlayer casual;
    // What every move of the board takes, kept while the board stays as it is: the careful search after
    // the hint, and a second look after a refused pick, read it again.
    StandingMoves casualMoves;
    std::optional<double> thinkingUntil;
    std::optional<double> waitingSince;
    bool searchedCarefully = false;
};
