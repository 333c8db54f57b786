#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assist/HintResolver.h"
#include "assist/ReshuffleResolver.h"
#include "assist/ResolverDataHolder.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"

namespace testing_support {

// A level in play with its move finder and both resolvers, made as the launcher makes them: the resolvers
// live on their countdowns' objects under "IGamePlayMode", and the test only watches them. Hints are switched
// on. The board picture of the setup is filed in the move finder as the first fill's announcement would.
struct CellOverride {
    int row;
    int column;
    const char* gear;
};

// A picture for a colour-and-number level on which every gear carries a key of its own (numbers 0 to 7), so
// that no swap can match, but for the cells written over.
std::string boardWithoutMoves(const std::vector<CellOverride>& overrides = {});

class AssistedLevel {
public:
    AssistedLevel(TestEngine& engine, LevelFixture::Setup setup, float hintSeconds = 5.0f,
                  float reshuffleSeconds = 0.7f);

    LevelFixture& level() { return level_; }
    ObjectiveGamePlayMode& mode() { return level_.mode(); }
    ResolverDataHolder& holder() { return *holder_; }
    std::shared_ptr<HintResolver> hint() const { return hint_.lock(); }
    std::shared_ptr<ReshuffleResolver> reshuffle() const { return reshuffle_.lock(); }
    bool resolversGone() const { return hint_.expired() && reshuffle_.expired(); }
    // Leaves the move finder to the resolvers alone, as in the game.
    void releaseHolder() {
        weakHolder_ = holder_;
        holder_.reset();
    }
    bool holderGone() const { return !holder_ && weakHolder_.expired(); }

    // The quiet-board invariants, empty when they hold.
    std::vector<std::string> violations();
    // Every violation on a line of its own, for failure messages.
    std::string violationText();

private:
    TestEngine& engine_;
    LevelFixture level_;
    std::shared_ptr<ResolverDataHolder> holder_;
    std::weak_ptr<ResolverDataHolder> weakHolder_;
    std::weak_ptr<HintResolver> hint_;
    std::weak_ptr<ReshuffleResolver> reshuffle_;
};

}  // namespace testing_support
