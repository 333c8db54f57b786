/*
 * Sets up a level for play with assistance: one holder is filled with the gears already on the
 * board and shared by both resolvers, and violations() later checks the board against that same
 * holder.
 */
#include "AssistedPlay.h"

#include "assist/BoardInvariants.h"
#include "board/BoardController.h"
#include "levels/PlayerPrefsManager.h"

namespace gameplay_test {

AssistedPlay::AssistedPlay(testing_support::TestEngine& engine, testing_support::LevelFixture::Setup setup)
    : level_(engine, std::move(setup)) {
    PlayerPrefsManager::setHint(1);
    auto mode = level_.mode().ref<ObjectiveGamePlayMode>();
    holder_ = std::make_shared<ResolverDataHolder>(mode);
    for (const auto& gear : level_.controller().getAllGears()) {
        holder_->addGear(gear);
    }
    auto hint = HintResolver::create(holder_, mode);
    auto reshuffle = ReshuffleResolver::create(holder_, mode);
    level_.mode().setHintResolver(hint);
    level_.mode().setReshuffleResolver(reshuffle);
    // The members hold these weakly, so hint() and reshuffle() give null once the resolvers are
    // gone.
    hint_ = hint;
    reshuffle_ = reshuffle;
}

std::string AssistedPlay::violations() {
    // A missing mode or board yields a text, so it cannot pass for a board without violations.
    auto* controller = level_.modeAlive() ? level_.mode().boardController.get() : nullptr;
    if (controller == nullptr || !controller->getBoard()) {
        return "the level has no board\n";
    }
    std::string text;
    for (const auto& line : checkQuietBoard(*controller->getBoard(), *holder_, level_.mode().canClick)) {
        text += line + "\n";
    }
    return text;
}

}  // namespace gameplay_test
