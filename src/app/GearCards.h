#pragma once

#include <optional>
#include <string>

namespace engine {
class Resources;
class SceneObject;
}  // namespace engine

class LevelMap;

namespace app {

// The card that meets a special gear kind the first time a level brings it: the gear as the board shows it
// and one sentence, on the home screen before the level opens. Each kind's card is shown once; the store
// keeps "GearCard_" and the kind's number once it has been seen. The help's special gears page lists them
// all.
namespace gear_cards {

struct Card {
    int gearType;  // a GearType value: solid 1 to frozen 5
    int colour;    // the gear sprite the picture shows
    const char* overlay;
    bool badge;  // the overlay sits on a corner
    const char* title;
    const char* sentence;
};

// The card of the first kind in the level's composition not yet met, or absent.
std::optional<Card> cardFor(int levelNumber);
std::string storeKey(int gearType);

// Builds the hidden card panel under the home screen's root.
void build(engine::SceneObject& root, engine::Resources& resources);
// A level button's press: the level's new gear first, then the level; or the level at once.
void openLevelThroughCard(LevelMap& map, int levelNumber);

}  // namespace gear_cards

}  // namespace app
