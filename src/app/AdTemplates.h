#pragma once

namespace engine {
class Resources;
}

namespace app {

// The house adverts that the advertising client serves: "HouseInterstitial", a full-screen card for the game
// itself with a close button, and "HouseBanner", a strip laid out for the full width of the screen.
void registerAdTemplates(engine::Resources& resources);

}  // namespace app
