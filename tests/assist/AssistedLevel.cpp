/*
 * Builds a level from its setup, files each gear of its board in one ResolverDataHolder, then
 * creates the hint and reshuffle resolvers around that shared index and hands both to the mode.
 * Only weak pointers to the resolvers stay here, so a test can see when they are gone. The
 * violation checks compare the board, the index and the mode's canClick as they stand at the call.
 */
#include "AssistedLevel.h"

#include "assist/BoardInvariants.h"
#include "board/BoardController.h"
#include "board/Gear.h"
#include "levels/PlayerPrefsManager.h"
#include "support/BoardPicture.h"

namespace testing_support {

std::string boardWithoutMoves(const std::vector<CellOverride>& overrides) {
    QuietBoard board;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            // Quotient and remainder by 9 together identify the index, so no two cells share a
            // key: (3, 4) is index 28, number 3 and colour 2, and (7, 7) is index 63, number 7 and
            // colour 1.
            const int index = row * 8 + column;
            std::string gear(1, static_cast<char>('0' + index / 9));
            gear += colourLetter(index % 9 + 1);
            board.at(row, column, gear);
        }
    }
    for (const auto& override : overrides) {
        board.at(override.row, override.column, override.gear);
    }
    return board.picture();
}

AssistedLevel::AssistedLevel(TestEngine& engine, LevelFixture::Setup setup, float hintSeconds,
                             float reshuffleSeconds)
    : engine_(engine), level_(engine, std::move(setup)) {
    PlayerPrefsManager::setHint(1);
    auto mode = level_.mode().ref<ObjectiveGamePlayMode>();
    holder_ = std::make_shared<ResolverDataHolder>(mode);
    for (const auto& gear : level_.controller().getAllGears()) {
        holder_->addGear(gear);
    }
    auto hint = HintResolver::create(holder_, mode, hintSeconds);
    auto reshuffle = ReshuffleResolver::create(holder_, mode, reshuffleSeconds);
    level_.mode().setHintResolver(hint);
    level_.mode().setReshuffleResolver(reshuffle);
    hint_ = hint;
    reshuffle_ = reshuffle;
}

std::vector<std::string> AssistedLevel::violations() {
    auto* controller = level_.mode().boardController.get();
    if (controller == nullptr || !controller->getBoard()) {
        return {"the level has no board"};
    }
    // Reads the index through holder_, so this must not be called after releaseHolder().
    return checkQuietBoard(*controller->getBoard(), *holder_, level_.mode().canClick);
}

std::string AssistedLevel::violationText() {
    std::string text;
    for (const auto& line : violations()) {
        text += line + "\n";
    }
    return text;
}

}  // namespace testing_support
