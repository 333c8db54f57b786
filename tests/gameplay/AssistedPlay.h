#pragma once

#include <memory>
#include <string>

#include "assist/HintResolver.h"
#include "assist/ReshuffleResolver.h"
#include "assist/ResolverDataHolder.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"

namespace gameplay_test {

// A level in play with the move finder and both resolvers, made as the launcher makes them (the hint after
// 5 s, the reshuffle check 0.7 s after each quiet board); the resolvers live under "IGamePlayMode" and go
// with it. Hints are switched on. The board picture's gears are filed in the move finder as the first fill's
// announcement would file them.
class AssistedPlay {
public:
    AssistedPlay(testing_support::TestEngine& engine, testing_support::LevelFixture::Setup setup);

    testing_support::LevelFixture& level() { return level_; }
    ObjectiveGamePlayMode& mode() { return level_.mode(); }
    std::shared_ptr<HintResolver> hint() const { return hint_.lock(); }
    std::shared_ptr<ReshuffleResolver> reshuffle() const { return reshuffle_.lock(); }

    // The quiet-board invariants as text, one line per violation; empty when they hold.
    std::string violations();

private:
    testing_support::LevelFixture level_;
    std::shared_ptr<ResolverDataHolder> holder_;
    std::weak_ptr<HintResolver> hint_;
    std::weak_ptr<ReshuffleResolver> reshuffle_;
};

}  // namespace gameplay_test
