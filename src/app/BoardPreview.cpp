/*
 * Sets up a scene that shows one generated board for a level number, without the rest of the game.
 * Registering stores a builder; the board, its title and its background are made when the scene is
 * built. The board and level data are shared between the holder component, the controller's setup
 * and the composition callback.
 */
#include "app/BoardPreview.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GearTemplates.h"
#include "board/Board.h"
#include "board/BoardController.h"
#include "board/BoardView.h"
#include "board/GearData.h"
#include "boardmodel/LevelType.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "levels/LevelData.h"
#include "levels/LevelManager.h"
#include "levels/LevelSetup.h"

namespace app {

namespace {

LevelType levelTypeOf(int levelNumber) {
    // Level 10 still matches by colour, 11 to 20 by number, and 21 onwards by both.
    if (levelNumber <= 10) {
        return LevelType::COLOR_MATCH;
    }
    return levelNumber <= 20 ? LevelType::NUMBER_MATCH : LevelType::COLOR_AND_NUMBER_MATCH;
}

const char* describe(LevelType type) {
    switch (type) {
        case LevelType::COLOR_MATCH:
            return "match by colour";
        case LevelType::NUMBER_MATCH:
            return "match by number";
        default:
            return "match by colour and number";
    }
}

// Keeps the board grid alive as long as the preview scene stands; the controller only holds it.
class BoardPreviewHolder : public engine::Component {
public:
    std::shared_ptr<Board> board;
    std::shared_ptr<LevelData> level;
};

}  // namespace

bool isPreviewLevel(int levelNumber) {
    return levelNumber >= 1 && levelNumber <= 30;
}

void registerBoardPreview(engine::Engine& engine, int levelNumber) {
    registerGearTemplates(engine.resources());
    engine.scenes().add(-1, "BoardPreview", [levelNumber](engine::World& world) {
        // These statics are shared with the whole program. Setting them inside the builder means
        // that registering the preview does not disturb them, and the title below reads the type
        // back.
        LevelManager::levelNumber = levelNumber;
        LevelManager::levelType = levelTypeOf(levelNumber);
        auto& resources = engine::Engine::current().resources();

        auto background = world.createObject("BoardBackground");
        background->setPosition({0.02f, -0.44f, 1});
        auto& boardView = background->addComponent<BoardView>();
        boardView.setBackGround(resources.sprite("Board/Background"));
        auto& renderer = background->addComponent<engine::SpriteRenderer>();
        renderer.sprite = boardView.getBackground();
        renderer.sortingOrder = -10;

        auto title = world.createObject("Title");
        title->setPosition({0, 3.2f, 0});
        auto& label = title->addComponent<engine::Label>();
        label.text = "Level " + std::to_string(levelNumber) + ": " + describe(LevelManager::levelType);
        label.fontSize = 0.32f;
        label.size = {5, 0.5f};

        auto boardObject = world.createObject("Board");
        auto& holder = boardObject->addComponent<BoardPreviewHolder>();
        // Eight by eight, the 64 gears of the preview.
        holder.board = std::make_shared<Board>(8);
        auto& controller = boardObject->addComponent<BoardController>();
        controller.setBoard(holder.board);
        // The level's own special gears show up too, when the level file has the level.
        LevelSetup::getInstance().reload();
        holder.level = LevelSetup::getInstance().getLevelData(levelNumber);
        // The callback holds its own share of the level data, so it stays valid however long the
        // controller keeps it. A level missing from the file gives an empty answer rather than a
        // null access.
        controller.setGearCompositionSource([level = holder.level]() -> std::optional<GearComposition> {
            if (!level) {
                return std::nullopt;
            }
            return level->getGearComposition();
        });
        // Comes last, when the board, the level type and the composition source are in place.
        controller.init();
    });
}

}  // namespace app
