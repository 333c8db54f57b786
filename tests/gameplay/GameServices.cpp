/*
 * Builds the home scene's services under one object and steps the engine once, so that they are in
 * place before a level is made. The chosen level number is set first, after the old one has been
 * saved for the destructor.
 */
#include "GameServices.h"

#include "app/AchievementCatalogue.h"
#include "app/GameResources.h"
#include "assist/TimeCounter.h"
#include "engine/World.h"
#include "levels/LevelManager.h"
#include "levels/LevelSetup.h"
#include "levels/PlayerPrefsManager.h"

namespace gameplay_test {

GameServices::GameServices(testing_support::TestEngine& engine, int levelNumber)
    : savedLevelNumber_(LevelManager::levelNumber) {
    LevelManager::levelNumber = levelNumber;
    app::registerGameResources(engine.engine().resources());
    auto home = engine.world().createObject("Home");
    home->createChild("PlayerPrefsManager")->addComponent<PlayerPrefsManager>();
    home->createChild("LifeCounter")->addComponent<LifeCounter>();
    home->createChild("TimeCounter")->addComponent<TimeCounter>();
    app::addAchievementManager(*home);
    engine.step();
}

GameServices::~GameServices() {
    // The number goes back before the reload, so the reader does not reload under the test's
    // level.
    LevelManager::levelNumber = savedLevelNumber_;
    LevelSetup::getInstance().reload();
}

// A position outside the catalogue, negative or past its end, answers false instead of being used
// as an index.
bool GameServices::achieved(int position) {
    const auto& list = achievements().achievementData.achievements;
    return position >= 0 && position < static_cast<int>(list.size()) &&
           list[static_cast<std::size_t>(position)].isAchieved;
}

}  // namespace gameplay_test
