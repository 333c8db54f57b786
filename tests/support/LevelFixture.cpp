/*
 * Puts one level on a TestEngine and drives it as a player would. The fixture writes the chosen
 * type, mode and control into LevelManager, builds the objective, starts a LevelSession and can
 * then swap the random fill for a picture. Tests call start() first, then pick, tap or drag, and
 * settle() before reading the board through gear() or picture(). QuietBoard composes such
 * pictures, and quietLevel wraps one in a Setup. Rows count from the bottom throughout, while the
 * text form puts row 7 first.
 */
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include "app/GearTemplates.h"
#include "assist/TimeCounter.h"
#include "board/GearView.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "levels/LevelManager.h"
#include "session/CurrentRun.h"
#include "session/LevelSession.h"
#include "support/BoardPicture.h"

namespace testing_support {

namespace {

// Ownership of the controller reference and the sprite passes on to makeCellGear; the number and
// kind come from the cell itself.
std::shared_ptr<Gear> makeGear(BoardController& controller, const BoardPicture::Cell& cell) {
    auto owner = controller.ref<BoardController>();
    auto sprite = loadGearSprite(cell.spriteIndex);
    return makeCellGear(std::move(owner), cell, std::move(sprite));
}

}  // namespace

// The initialiser list saves LevelManager's values before the body overwrites them. The order in
// the body matters too: templates, clock and objective must be in place before the session starts,
// and the picture can only be loaded once the mode and its board exist.
LevelFixture::LevelFixture(TestEngine& engine, Setup setup)
    : engine_(engine),
      objective_(std::make_shared<Objective>()),
      savedType_(LevelManager::levelType),
      savedMode_(LevelManager::levelMode),
      savedControl_(LevelManager::gameControl),
      control_(setup.control) {
    LevelManager::levelType = setup.levelType;
    LevelManager::levelMode = setup.levelMode;
    LevelManager::gameControl = setup.control;
    auto& resources = engine.engine().resources();
    // Skipped when the engine already has the templates, as with a second level on the same
    // engine.
    if (!resources.hasTemplate("ColorGear")) {
        app::registerGearTemplates(resources);
    }
    // TimeCounter is reached through getInstance(), so a second one is not added when one is
    // already running.
    if (setup.withClock && !TimeCounter::getInstance()) {
        engine.world().createObject("TimeCounter")->addComponent<TimeCounter>();
    }

    objective_->setMoves(setup.moves);
    objective_->setTimer(setup.seconds);
    objective_->setScoreToReach(setup.scoreToReach);
    // The objective gets its own copy of the targets. Without targets it has no gear-specific
    // target at all.
    if (setup.targets) {
        objective_->setGearSpecificTarget(std::make_shared<Objective::GearTargets>(*setup.targets));
    }

    // The level as the game starts it, through its session, but without the move finder and the resolvers.
    LevelSession::Start start;
    // The level number comes from LevelManager, not from Setup, so a test that needs a certain
    // number sets it before it builds the fixture.
    start.level = LevelToPlay{LevelManager::levelNumber, setup.levelType, setup.levelMode, setup.control};
    start.objective = objective_;
    start.run = currentRun();
    start.withResolvers = false;
    session_ = LevelSession::start(engine.world(), std::move(start));
    modeRef_ = session_->mode();
    // modeRef_ tells whether the mode is still alive in the world, while mode_ shares ownership of
    // the object.
    mode_ = std::dynamic_pointer_cast<ObjectiveGamePlayMode>(modeRef_->shared_from_this());
    if (setup.picture) {
        loadPicture(*setup.picture);
    }
}

// Restores just the three values the constructor overwrote. Fixtures that overlap must go in
// reverse order of creation, or the wrong values come back.
LevelFixture::~LevelFixture() {
    LevelManager::levelType = savedType_;
    LevelManager::levelMode = savedMode_;
    LevelManager::gameControl = savedControl_;
}

// This is a method of its own because gtest's ASSERT macros return from the enclosing function,
// which must be void and cannot be a constructor. Both checks come before the board is cleared, so
// a picture that fails to parse or has the wrong size marks the test as failed and leaves the
// random fill standing.
void LevelFixture::loadPicture(std::string_view text) {
    std::string error;
    auto picture = BoardPicture::parse(text, error);
    ASSERT_TRUE(picture) << "bad board picture: " << error;
    auto& controller = this->controller();
    ASSERT_EQ(picture->size(), controller.getBoard()->getSize());
    // The random fill makes way without score, as a torn-down board does.
    controller.clearAll();
    for (int row = 0; row < picture->size(); ++row) {
        for (int column = 0; column < picture->size(); ++column) {
            const auto& cell = picture->at(row, column);
            // A cell marked empty stays a hole, since the board was cleared beforehand.
            if (cell.empty) {
                continue;
            }
            auto gear = makeGear(controller, cell);
            // The position holds the row first and the column second, not x and y.
            gear->setPosition({static_cast<float>(row), static_cast<float>(column)});
            controller.setGear(row, column, gear);
        }
    }
}

// Null stands for an empty cell as well as for a board controller that is gone.
std::shared_ptr<Gear> LevelFixture::gear(int row, int column) const {
    auto* controller = mode_->boardController.get();
    return controller ? controller->GetGear(row, column) : nullptr;
}

// Compares pointers, so another gear with the same number and colour does not count.
bool LevelFixture::standsOnBoard(const std::shared_ptr<Gear>& gear) const {
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            if (this->gear(row, column) == gear) {
                return true;
            }
        }
    }
    return false;
}

std::string LevelFixture::picture() const {
    std::string text;
    // Row 7 is the top of the board, so it is written first, which lets the result be compared
    // with a picture a test spells out.
    for (int row = 7; row >= 0; --row) {
        for (int column = 0; column < 8; ++column) {
            if (column > 0) {
                text += ' ';
            }
            auto cell = gear(row, column);
            if (!cell) {
                text += '.';
                continue;
            }
            // Works for the single digits 0 to 9. A gear with number 3 and colour letter r is
            // written as "3r".
            text += static_cast<char>('0' + cell->getNumber());
            text += colourLetter(cell->getSpriteIndex());
        }
        text += '\n';
    }
    return text;
}

engine::Vec2 LevelFixture::cellCentre(int row, int column) {
    // Cells lie 0.6 apart, counted from the centre of (0, 0) at the bottom left. Row 2, column 3
    // gives x = -2.08 + 1.8 = -0.28 and y = -2.54 + 1.2 = -1.34.
    return {-2.08f + 0.6f * static_cast<float>(column), -2.54f + 0.6f * static_cast<float>(row)};
}

void LevelFixture::tap(int row, int column) {
    engine_.tap(cellCentre(row, column));
}

void LevelFixture::pick(int row1, int column1, int row2, int column2) {
    // Uses the control the level was set up with, so a later change to LevelManager::gameControl
    // does not alter how the fixture picks.
    if (control_ == Control::TOUCH) {
        tap(row1, column1);
        tap(row2, column2);
    } else {
        drag(row1, column1, row2, column2);
    }
}

// Pointer events are only queued, so a step follows each one and the game sees press, halfway
// move, arrival and release in four separate frames.
void LevelFixture::drag(int fromRow, int fromColumn, int toRow, int toColumn) {
    const engine::Vec2 from = cellCentre(fromRow, fromColumn);
    const engine::Vec2 to = cellCentre(toRow, toColumn);
    engine_.press(from);
    engine_.step();
    engine_.move(from + (to - from) * 0.5f);
    engine_.step();
    engine_.move(to);
    engine_.step();
    engine_.release(to);
    engine_.step();
}

bool LevelFixture::settle(int maxFrames) {
    auto& world = engine_.world();
    // Settled means two things in the same frame: the mode accepts clicks, and no gear view is
    // animating. Once the mode is gone, only the animation check is left. The result is fixed
    // before the extra step below.
    const bool settled = engine_.stepUntil(
        [this, &world] {
            if (modeRef_ && !modeRef_->canClick) {
                return false;
            }
            for (auto& view : world.findComponents<GearView>(true)) {
                if (view->isAnimating()) {
                    return false;
                }
            }
            return true;
        },
        maxFrames);
    engine_.step();  // lets the frame's routines and destructions finish
    return settled;
}

bool LevelFixture::start() {
    // Target levels wait two seconds for the board-type notice; every level scans half a second later.
    engine_.stepSeconds(LevelManager::levelMode == LevelMode::OBJECTIVE_MODE ? 0.6f : 2.6f);
    return settle();
}

QuietBoard::QuietBoard() {
    constexpr std::string_view kLetters = "rbygsp";
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            // Neighbours differ in number and in colour; numbers 7 to 9 and the colours k, w and o are left
            // for the tests' own gears.
            const int number = (row + 2 * column) % 7;
            const char colour = kLetters[static_cast<std::size_t>((row + column) % 6)];
            // For cell (3, 5) the number is (3 + 10) % 7 = 6 and the letter index is 8 % 6 = 2,
            // giving "6y". One column further adds 2 to the number modulo 7, one row further adds
            // 1, and the colour moves on by one either way, so cells side by side always differ in
            // both.
            cells_[row][column] = std::string(1, static_cast<char>('0' + number)) + colour;
        }
    }
}

QuietBoard& QuietBoard::at(int row, int column, std::string cell) {
    cells_[row][column] = std::move(cell);
    return *this;
}

// Splits at spaces and counts only non-empty pieces, so repeated spaces do no harm. With fewer
// than eight cells the rest of the row keeps its content; anything after the eighth is ignored.
QuietBoard& QuietBoard::row(int row, std::string_view cells) {
    int column = 0;
    std::size_t start = 0;
    while (start < cells.size() && column < 8) {
        std::size_t end = cells.find(' ', start);
        if (end == std::string_view::npos) {
            end = cells.size();
        }
        if (end > start) {
            cells_[row][column++] = std::string(cells.substr(start, end - start));
        }
        start = end + 1;
    }
    return *this;
}

std::string QuietBoard::picture() const {
    std::string text;
    for (int row = 7; row >= 0; --row) {
        for (int column = 0; column < 8; ++column) {
            text += (column > 0 ? " " : "") + cells_[row][column];
        }
        text += '\n';
    }
    return text;
}

QuietBoard QuietBoard::rowWaitingForANine() {
    QuietBoard board;
    // The pattern itself uses neither 9 nor o, so these three are the only gears of their kind on
    // the board.
    board.at(0, 0, "9o").at(0, 1, "9o").at(4, 5, "9o");
    return board;
}

LevelFixture::Setup quietLevel(const QuietBoard& board, Control control, LevelMode levelMode) {
    LevelFixture::Setup setup;
    setup.control = control;
    setup.levelMode = levelMode;
    setup.moves = 20;
    setup.picture = board.picture();
    if (levelMode == LevelMode::TARGET_MODE) {
        // Setup fills in gear targets by default, which are meant for objective levels, so a
        // target level drops them and relies on the score alone.
        setup.targets.reset();
        setup.scoreToReach = 100000;
    }
    return setup;
}

}  // namespace testing_support
