/*
 * Translates between boards written as text and live boards of gears, and sets up a board
 * controller to hold them. Text goes through parse, which checks it and turns the rows over; load
 * then makes a gear for each filled cell and places it through the controller. The way back uses
 * the same letter tables, so a board can be loaded, played and compared as text. The level type in
 * LevelManager is shared state: the scene sets it for its lifetime, and the class of an ordinary
 * cell's gear depends on it.
 */
#include "support/BoardPicture.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/GearTemplates.h"
#include "board/ColorChangeGear.h"
#include "board/ColorGear.h"
#include "board/FrozenGear.h"
#include "board/GearView.h"
#include "board/MegaGear.h"
#include "board/NumberAndColorGear.h"
#include "board/NumberChangeGear.h"
#include "board/NumberGear.h"
#include "board/SolidGear.h"
#include "board/TimerGear.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/LevelManager.h"

namespace testing_support {

namespace {

// The order matters: a letter's place plus one is its sprite index, so r at 0 is 1 and o at 8 is
// 9.
constexpr std::string_view kColourLetters = "rbygspkwo";

struct KindLetter {
    char letter;
    GearType kind;
};
// Used for reading and for writing. A kind without an entry here is written without a letter and
// would read back as an ordinary gear.
constexpr KindLetter kKinds[] = {
    {'S', GearType::SOLID_GEAR},        {'T', GearType::TIMER_GEAR},  {'N', GearType::NUMBER_CHANGE_GEAR},
    {'C', GearType::COLOR_CHANGE_GEAR}, {'F', GearType::FROZEN_GEAR}, {'M', GearType::MEGA_GEAR},
};

// An absent result means a bad token, with the reason in error; "." is a good token and gives a
// cell with empty set. "3rS" gives number 3, sprite 1 and the solid kind.
std::optional<BoardPicture::Cell> parseCell(std::string_view token, std::string& error) {
    BoardPicture::Cell cell;
    if (token == ".") {
        return cell;
    }
    // The length is tested first, so that both characters exist when they are read. "12r" fails
    // because its second character is no colour letter.
    if (token.size() < 2 || token.size() > 3 || token[0] < '0' || token[0] > '9' ||
        spriteIndexOfLetter(token[1]) == 0) {
        error = "cell \"" + std::string(token) + "\" is not <digit><colour letter>[kind letter] or \".\"";
        return std::nullopt;
    }
    cell.empty = false;
    cell.number = token[0] - '0';
    cell.spriteIndex = spriteIndexOfLetter(token[1]);
    if (token.size() == 3) {
        for (const auto& kind : kKinds) {
            if (kind.letter == token[2]) {
                cell.kind = kind.kind;
            }
        }
        if (!cell.kind) {
            error = "cell \"" + std::string(token) + "\" has an unknown kind letter (S, T, N, C, F or M)";
            return std::nullopt;
        }
    }
    return cell;
}

}  // namespace

char colourLetter(int spriteIndex) {
    // An index outside 1 to 9 gives '?' instead of reading past the letters.
    return spriteIndex >= 1 && spriteIndex <= 9 ? kColourLetters[static_cast<std::size_t>(spriteIndex - 1)]
                                                : '?';
}

int spriteIndexOfLetter(char letter) {
    // Adding one keeps 0 free to mean that the letter was not found.
    auto found = kColourLetters.find(letter);
    return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

std::optional<BoardPicture> BoardPicture::parse(std::string_view text, std::string& error) {
    BoardPicture picture;
    std::vector<std::vector<Cell>> topDown;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream tokens(line);
        std::vector<Cell> row;
        std::string token;
        while (tokens >> token) {
            auto cell = parseCell(token, error);
            if (!cell) {
                // The current row is not yet in topDown, hence the + 1. Blank lines are not
                // stored, so they do not count in the row number.
                error = "row " + std::to_string(topDown.size() + 1) + " from the top: " + error;
                return std::nullopt;
            }
            row.push_back(*cell);
        }
        if (!row.empty()) {
            topDown.push_back(std::move(row));
        }
    }
    if (topDown.empty()) {
        error = "the picture has no rows";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < topDown.size(); ++i) {
        // Checked only after all lines are read, because the number of rows sets the width each
        // row must have.
        if (topDown[i].size() != topDown.size()) {
            error = "row " + std::to_string(i + 1) + " from the top has " +
                    std::to_string(topDown[i].size()) + " cells; a board of " +
                    std::to_string(topDown.size()) + " rows needs as many in each";
            return std::nullopt;
        }
    }
    // The text has the top row first, so copying in reverse makes its last line row 0.
    picture.rows_.assign(topDown.rbegin(), topDown.rend());
    return picture;
}

const BoardPicture::Cell& BoardPicture::at(int row, int column) const {
    // Both lookups are checked and throw outside the board; a negative index becomes a huge one
    // and throws too.
    return rows_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
}

void RecordingGamePlayMode::onGearSelected(BoardController& boardController, std::shared_ptr<Gear> gear) {
    // Copied, not moved, because the callback below still needs the gear.
    selected.push_back(gear);
    if (onSelect) {
        onSelect(boardController, gear);
    }
}

// The initialisers save the level type and control before the body overwrites the type. The
// control is not changed here, but a test may change it and still have it put back. The controller
// belongs to an object in the engine's world, so the engine must outlive the scene.
BoardScene::BoardScene(TestEngine& engine, LevelType levelType, int size)
    : engine_(engine),
      mode_(std::make_shared<RecordingGamePlayMode>()),
      board_(std::make_shared<Board>(size)),
      savedLevelType_(LevelManager::levelType),
      savedControl_(LevelManager::gameControl) {
    LevelManager::levelType = levelType;
    mode_->canClick = true;
    auto& resources = engine.engine().resources();
    // Another scene on the same engine may have registered the templates already.
    if (!resources.hasTemplate("ColorGear")) {
        app::registerGearTemplates(resources);
    }
    auto object = engine.world().createObject("BoardController");
    controller_ = &object->addComponent<BoardController>();
    // The mode and the board are handed over before prepareBoard runs.
    controller_->setGamePlayMode(mode_);
    controller_->setBoard(board_);
    controller_->prepareBoard();
}

BoardScene::~BoardScene() {
    LevelManager::levelType = savedLevelType_;
    LevelManager::gameControl = savedControl_;
}

std::shared_ptr<Gear> makeCellGear(engine::Ref<BoardController> owner, const BoardPicture::Cell& cell,
                                   Gear::SpritePtr sprite) {
    const int number = cell.number;
    // Without a kind the level type in force at this moment picks the class, so the same "3r" is a
    // colour gear in one level type and a number gear in another.
    if (!cell.kind) {
        switch (LevelManager::levelType) {
            case LevelType::COLOR_MATCH:
                return ColorGear::create(owner, number, sprite);
            case LevelType::COLOR_AND_NUMBER_MATCH:
                return NumberAndColorGear::create(owner, number, sprite);
            default:
                return NumberGear::create(owner, number, sprite);
        }
    }
    switch (*cell.kind) {
        case GearType::SOLID_GEAR:
            return SolidGear::create(owner, number, sprite);
        case GearType::TIMER_GEAR:
            return TimerGear::create(owner, number, sprite);
        case GearType::NUMBER_CHANGE_GEAR:
            return NumberChangeGear::create(owner, number, sprite);
        case GearType::COLOR_CHANGE_GEAR:
            return ColorChangeGear::create(owner, number, sprite);
        case GearType::FROZEN_GEAR:
            return FrozenGear::create(owner, number, sprite);
        case GearType::MEGA_GEAR:
            return MegaGear::create(owner, number, sprite);
        // The notation cannot give another kind, but a Cell filled in by hand can.
        default:
            return NumberGear::create(owner, number, sprite);
    }
}

std::shared_ptr<Gear> BoardScene::makeGear(const BoardPicture::Cell& cell) {
    auto owner = controller_->ref<BoardController>();
    auto sprite = engine_.engine().resources().sprite("Gears/" + std::to_string(cell.spriteIndex));
    return makeCellGear(std::move(owner), cell, std::move(sprite));
}

std::shared_ptr<Gear> BoardScene::makeGear(std::string_view text) {
    std::string error;
    auto picture = BoardPicture::parse(text, error);
    // One token is a valid 1 by 1 picture, so the parser serves here too. When the size or an
    // empty cell is at fault, error is blank and the quoted text has to explain the failure.
    if (!picture || picture->size() != 1 || picture->at(0, 0).empty) {
        ADD_FAILURE() << "not one gear: \"" << text << "\" " << error;
        return nullptr;
    }
    return makeGear(picture->at(0, 0));
}

bool BoardScene::load(std::string_view text) {
    std::string error;
    auto picture = BoardPicture::parse(text, error);
    if (!picture) {
        ADD_FAILURE() << "bad board picture: " << error;
        return false;
    }
    // Compared before any gear is placed, so a picture of the wrong size leaves the board
    // untouched.
    if (picture->size() != board_->getSize()) {
        ADD_FAILURE() << "the picture has " << picture->size() << " rows, the board " << board_->getSize();
        return false;
    }
    for (int row = 0; row < picture->size(); ++row) {
        for (int column = 0; column < picture->size(); ++column) {
            const auto& cell = picture->at(row, column);
            if (cell.empty) {
                // The cell is skipped, not cleared: a gear already there stays.
                continue;
            }
            auto gear = makeGear(cell);
            // The position is in cells with the row first, not a scene point as cellCentre gives.
            gear->setPosition({static_cast<float>(row), static_cast<float>(column)});
            controller_->setGear(row, column, gear);
        }
    }
    return true;
}

std::string BoardScene::picture() const {
    std::string text;
    // Runs from the top row down, the order parse expects. Every row ends in a newline, the last
    // one included, which matters when comparing with a literal.
    for (int row = board_->getSize() - 1; row >= 0; --row) {
        for (int column = 0; column < board_->getSize(); ++column) {
            if (column > 0) {
                text += ' ';
            }
            auto gear = board_->GetGear(row, column);
            if (!gear) {
                text += '.';
                continue;
            }
            // Gives one digit for numbers 0 to 9 only, the range of the notation.
            text += static_cast<char>('0' + gear->getNumber());
            text += colourLetter(gear->getSpriteIndex());
            for (const auto& kind : kKinds) {
                if (kind.kind == gear->getGearType()) {
                    text += kind.letter;
                }
            }
        }
        text += '\n';
    }
    return text;
}

bool BoardScene::settle(int maxFrames) {
    auto& world = engine_.world();
    const bool settled = engine_.stepUntil(
        [&world] {
            // One moving view is enough to go on to another frame; a board without views counts as
            // settled.
            for (auto& view : world.findComponents<GearView>(true)) {
                if (view->isAnimating()) {
                    return false;
                }
            }
            return true;
        },
        maxFrames);
    // The result is already taken, so this extra frame runs after a timeout too and does not
    // change the answer.
    engine_.step();  // lets the frame's destructions finish
    return settled;
}

void BoardScene::completeMove() {
    // The notice travels through the parent object of the gears; without a parent nothing is sent.
    if (auto parent = controller_->getGearsParent()) {
        parent->sendNotice("onMoveCompleted");
    }
}

engine::Vec2 BoardScene::cellCentre(int row, int column) {
    // The column moves x and the row moves y, 0.6 per cell from the centre of cell 0,0. Row 2,
    // column 3 gives x = -2.08 + 1.8 = -0.28 and y = -2.54 + 1.2 = -1.34.
    return {-2.08f + 0.6f * static_cast<float>(column), -2.54f + 0.6f * static_cast<float>(row)};
}

}  // namespace testing_support
