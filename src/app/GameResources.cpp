/*
 * Fills the resource store with templates one family at a time, testing for a single marker
 * template before calling that family's registration, so repeated calls add only what is absent.
 */
#include "app/GameResources.h"

#include "app/AchievementTemplates.h"
#include "app/AdTemplates.h"
#include "app/GearTemplates.h"
#include "app/HomeTemplates.h"
#include "app/HudTemplates.h"
#include "app/MathTemplates.h"
#include "app/PauseTemplates.h"
#include "app/ResultTemplates.h"
#include "engine/Resources.h"

namespace app {

// A marker must remain a name that its family registers. If "ColorGear" were renamed in
// registerGearTemplates alone, the test here would fail on every call and the gears would be
// registered again each time.
void registerGameResources(engine::Resources& resources) {
    // Each family is known by one of its templates; the scene is built again on every return home.
    if (!resources.hasTemplate("ColorGear")) {
        registerGearTemplates(resources);
    }
    if (!resources.hasTemplate("GamePlayUI")) {
        registerHudTemplates(resources);
    }
    if (!resources.hasTemplate("GameCompletedUI")) {
        registerResultTemplates(resources);
    }
    if (!resources.hasTemplate("PauseUI")) {
        registerPauseTemplates(resources);
    }
    if (!resources.hasTemplate("MathGameBoard")) {
        registerMathTemplates(resources);
    }
    if (!resources.hasTemplate("AchievementUI")) {
        registerAchievementTemplates(resources);
    }
    if (!resources.hasTemplate("HouseInterstitial")) {
        registerAdTemplates(resources);
    }
    if (!resources.hasTemplate("LevelMapScreen")) {
        registerHomeTemplates(resources);
    }
}

}  // namespace app
