#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "board/BoardController.h"
#include "board/Control.h"
#include "board/Gear.h"
#include "board/LevelMode.h"
#include "boardmodel/GearType.h"
#include "boardmodel/LevelType.h"
#include "engine/Math.h"
#include "gameplay/Objective.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "session/LevelSession.h"
#include "support/TestEngine.h"

namespace testing_support {

// One level in play on a headless engine, set up the way the launcher does it, through a level session: the
// scene object "IGamePlayMode" with the game-play mode, its objective and control, the gear templates, the
// seconds clock,
// and optionally a board picture (BoardPicture notation) in place of the random fill. It puts the
// current-level state back when it goes.
class LevelFixture {
public:
    struct Setup {
        LevelType levelType = LevelType::NUMBER_MATCH;
        LevelMode levelMode = LevelMode::OBJECTIVE_MODE;
        Control control = Control::TOUCH;
        int moves = Objective::kNoLimit;
        int seconds = Objective::kNoLimit;
        int scoreToReach = 0;
        // Present: an objective level's targets per kind. The default keeps the level running.
        std::optional<Objective::GearTargets> targets =
            Objective::GearTargets{{GearType::COLOR_CHANGE_GEAR, 99}};
        // Present: the board the level starts with (top row first).
        std::optional<std::string> picture;
        bool withClock = true;
    };

    LevelFixture(TestEngine& engine, Setup setup);
    ~LevelFixture();
    LevelFixture(const LevelFixture&) = delete;
    LevelFixture& operator=(const LevelFixture&) = delete;

    // Held here as well, so that a test can read the counters after the level has ended and gone.
    ObjectiveGamePlayMode& mode() { return *mode_; }
    bool modeAlive() const { return modeRef_.alive(); }
    BoardController& controller() { return *mode_->boardController; }
    std::shared_ptr<Objective> objective() const { return objective_; }
    std::shared_ptr<Gear> gear(int row, int column) const;
    // Whether the gear stands in one of the board's cells.
    bool standsOnBoard(const std::shared_ptr<Gear>& gear) const;
    // The board in the picture notation, top row first.
    std::string picture() const;

    // The player's touches, on the gear views themselves.
    void tap(int row, int column);
    // Presses one gear, drags its view over another cell and lets go there.
    void drag(int fromRow, int fromColumn, int toRow, int toColumn);
    // Picks the first gear, then the second, the way the level's control style does it.
    void pick(int row1, int column1, int row2, int column2);
    // Steps until the board accepts picks again and nothing slides; false if it did not settle.
    bool settle(int maxFrames = 1200);
    // Steps past the set-up and the first scan of the board.
    bool start();

    static engine::Vec2 cellCentre(int row, int column);

private:
    void loadPicture(std::string_view text);

    TestEngine& engine_;
    std::shared_ptr<Objective> objective_;
    std::shared_ptr<ObjectiveGamePlayMode> mode_;
    engine::Ref<ObjectiveGamePlayMode> modeRef_;
    engine::Ref<LevelSession> session_;
    LevelType savedType_;
    LevelMode savedMode_;
    Control savedControl_;
    Control control_;
};

// A board in which no two neighbours match, so that only what a test writes into it
// forms groups. Cells are written over with at(); the result is a picture for Setup::picture.
class QuietBoard {
public:
    QuietBoard();
    QuietBoard& at(int row, int column, std::string cell);
    // Writes a whole row, column 0 first, cells separated by spaces.
    QuietBoard& row(int row, std::string_view cells);
    std::string picture() const;

    // Two nines in the bottom row and a third at (4, 5): bringing it into (0, 2) completes the row.
    static QuietBoard rowWaitingForANine();

private:
    std::string cells_[8][8];  // [row][column]
};

// A number level of 20 moves that starts on the board, under the control style, and lasts: an objective level
// with the default targets, or a target level whose score is out of reach.
LevelFixture::Setup quietLevel(const QuietBoard& board = QuietBoard(), Control control = Control::TOUCH,
                               LevelMode levelMode = LevelMode::OBJECTIVE_MODE);

}  // namespace testing_support
