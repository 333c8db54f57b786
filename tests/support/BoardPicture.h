#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/Board.h"
#include "board/BoardController.h"
#include "board/Gear.h"
#include "board/IGamePlayMode.h"
#include "boardmodel/GearType.h"
#include "boardmodel/LevelType.h"
#include "engine/Math.h"
#include "support/TestEngine.h"

namespace testing_support {

// A board written as a small picture, so that tests state boards literally.
//
// One line per row, the top row first; cells are separated by spaces (blank lines and leading or trailing
// spaces are ignored). A cell is
//   <number><colour>[kind]   for example 3r, 7b, 0yS
//   .                        an empty cell
// number: 0 to 9.
// colour: the sprite "Gears/<index>" by its letter:
//   r 1 vermillion   b 2 blue      y 3 yellow   g 4 green   s 5 sky blue
//   p 6 purple       k 7 charcoal  w 8 wine     o 9 orange
// kind (optional): S solid, T timer, N number change, C colour change, F frozen, M mega; without a letter the
//   ordinary gear of the level's type (number, colour, or colour-and-number gear).
// The board is square: there must be as many cells in each row as there are rows.
//
// Example, a 3 by 3 board whose bottom row holds three red threes:
//   "4b 5g 6y\n"
//   "1k 2w 9oF\n"
//   "3r 3r 3r\n"
class BoardPicture {
public:
    struct Cell {
        bool empty = true;
        int number = 0;
        int spriteIndex = 1;
        std::optional<GearType> kind;  // absent: the ordinary gear of the level
    };

    // Absent, with the reason in error, for a picture that does not follow the notation.
    static std::optional<BoardPicture> parse(std::string_view text, std::string& error);

    int size() const { return static_cast<int>(rows_.size()); }
    // Row 0 is the bottom row.
    const Cell& at(int row, int column) const;

private:
    std::vector<std::vector<Cell>> rows_;  // [row][column], bottom row first
};

char colourLetter(int spriteIndex);
// 0 for a letter that names no colour.
int spriteIndexOfLetter(char letter);

// The gear a cell of a picture stands for: its special kind, or else the ordinary gear of the current level
// type.
std::shared_ptr<Gear> makeCellGear(engine::Ref<BoardController> owner, const BoardPicture::Cell& cell,
                                   Gear::SpritePtr sprite);

// A game-play mode that writes down everything the board tells it.
class RecordingGamePlayMode : public IGamePlayMode {
public:
    Control control = Control::TOUCH;
    int megaGearThreshold = 4;
    int score = 0;
    int rescans = 0;
    std::vector<std::shared_ptr<Gear>> selected;
    std::vector<std::shared_ptr<Gear>> shifted;
    std::vector<std::shared_ptr<Gear>> newGears;
    std::vector<std::shared_ptr<Gear>> frozenGears;
    std::vector<std::shared_ptr<Gear>> beforeChange;
    std::vector<std::shared_ptr<Gear>> afterChange;
    // Called on every selection after it is written down, for tests that act like the game's rules.
    std::function<void(BoardController&, const std::shared_ptr<Gear>&)> onSelect;

    void initGamePlay() override {}
    void onGearSelected(BoardController& boardController, std::shared_ptr<Gear> gear) override;
    void doneShifting(std::shared_ptr<Gear> gear) override { shifted.push_back(std::move(gear)); }
    void startInitialScan() override {}
    Control getControl() override { return control; }
    Control getGameControl() override { return control; }
    void addScore(int scoreToAdd) override { score += scoreToAdd; }
    void addFrozenGear(std::shared_ptr<Gear> frozenGear) override {
        frozenGears.push_back(std::move(frozenGear));
    }
    int getMegaGearThreshold() override { return megaGearThreshold; }
    void addNewGear(std::shared_ptr<Gear> gear) override { newGears.push_back(std::move(gear)); }
    void forceReScan() override { ++rescans; }
    void triggerBeforeChange(std::shared_ptr<Gear> gear) override { beforeChange.push_back(std::move(gear)); }
    void triggerAfterChange(std::shared_ptr<Gear> gear) override { afterChange.push_back(std::move(gear)); }
};

// A board controller on a headless engine that reports to a recording game-play mode, with the gear templates
// registered. It sets the level type while it lives (put back afterwards) and opens the board to picks (the
// recording mode's canClick).
class BoardScene {
public:
    explicit BoardScene(TestEngine& engine, LevelType levelType = LevelType::NUMBER_MATCH, int size = 8);
    ~BoardScene();
    BoardScene(const BoardScene&) = delete;
    BoardScene& operator=(const BoardScene&) = delete;

    BoardController& controller() { return *controller_; }
    Board& board() { return *board_; }
    RecordingGamePlayMode& mode() { return *mode_; }
    TestEngine& engine() { return engine_; }

    // Places the picture's gears as the initial fill does (at once, no slides). Fails the test on a bad
    // picture or one of the wrong size.
    bool load(std::string_view picture);
    // The random fill of a new level.
    void fill() { controller_->init(); }
    std::shared_ptr<Gear> gear(int row, int column) const { return board_->GetGear(row, column); }
    // A gear of the picture's notation ("3r", "5gS"), not placed on the board.
    std::shared_ptr<Gear> makeGear(std::string_view cell);
    std::shared_ptr<Gear> makeGear(const BoardPicture::Cell& cell);
    // The board in the picture notation.
    std::string picture() const;

    // Steps frames until no gear view slides, returns or shrinks; false if that took too long.
    bool settle(int maxFrames = 600);
    // Sends the after-move notice to every gear view, as the game does after a completed move.
    void completeMove();

    // The scene point of a cell's centre.
    static engine::Vec2 cellCentre(int row, int column);

private:
    TestEngine& engine_;
    std::shared_ptr<RecordingGamePlayMode> mode_;
    std::shared_ptr<Board> board_;
    BoardController* controller_ = nullptr;
    LevelType savedLevelType_;
    Control savedControl_;
};

}  // namespace testing_support
