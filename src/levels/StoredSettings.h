#pragma once

namespace engine {
class Slider;
}

// Sets the hint, sound and music sliders (those present) to the stored settings without raising their change
// events: the map's settings panel and the pause screen both open on what is stored.
void showStoredSettings(engine::Slider* hint, engine::Slider* sound, engine::Slider* music);
