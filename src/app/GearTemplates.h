#pragma once

namespace engine {
class Resources;
}

namespace app {

// The nine gear templates ("ColorGear", "NumberGear", "BothGear", "SolidGear", "TimerGear",
// "NumberChangeGear", "ColorChangeGear", "FrozenGear", "MegaGear"): sprite, touch area, number labels,
// removal burst and the kinds' own parts. Registers the gear art too when it is missing.
void registerGearTemplates(engine::Resources& resources);

}  // namespace app
