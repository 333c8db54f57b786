/*
 * Builds a scene in code, with sprites computed pixel by pixel instead of loaded. Registration
 * hands the builder to the engine's scene list, and the builder then creates one root object with
 * a DemoPanel and hangs everything else beneath it. As each part is made, a reference to it goes
 * into the panel, which later moves the gears and the bar and reacts to the button. The gear
 * sprites live in the engine's resources under fixed names, so they are looked up before they are
 * drawn.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <numbers>
#include <string>

#include "app/DemoPanel.h"
#include "art/ToneSynth.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ParticleEffect.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/SpriteRenderer.h"
#include "engine/TouchArea.h"
#include "engine/World.h"

namespace app {

namespace {

constexpr int kGearPixels = 48;
constexpr int kTeeth = 8;

// Packs red into the highest byte and alpha into the lowest, so opaque pure red becomes
// 0xFF0000FF. Each channel is clamped first, because the lighting in gearSprite can push a value
// above 1 and it would spill into the neighbouring byte. The colour's own alpha is ignored in
// favour of the separate argument.
std::uint32_t pack(engine::Color colour, float alpha) {
    auto channel = [](float value) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return channel(colour.r) << 24 | channel(colour.g) << 16 | channel(colour.b) << 8 | channel(alpha);
}

// A toothed wheel with a hole, lit from the top-left, with a soft edge.
std::shared_ptr<engine::Sprite> gearSprite(std::string name, engine::Color colour) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::move(name);
    sprite->width = kGearPixels;
    sprite->height = kGearPixels;
    // At 80 pixels to a unit the 48 pixels span 0.6 units, which is also the spacing of the gears
    // and the size of their touch areas in buildDemo.
    sprite->pixelsPerUnit = 80;
    sprite->pixels.resize(kGearPixels * kGearPixels);
    // With an even pixel count the middle falls between two pixels, at 23.5, which keeps the wheel
    // symmetrical.
    const float centre = (kGearPixels - 1) * 0.5f;
    for (int y = 0; y < kGearPixels; ++y) {
        for (int x = 0; x < kGearPixels; ++x) {
            const float dx = static_cast<float>(x) - centre;
            const float dy = static_cast<float>(y) - centre;
            const float radius = std::sqrt(dx * dx + dy * dy);
            const float angle = std::atan2(dy, dx);
            // The cosine goes through eight periods in a full turn, one for each tooth. Where it
            // is above 0.2 the wheel reaches radius 23, elsewhere 19, and both stay inside the
            // sprite's half width.
            const float rim = std::cos(angle * kTeeth) > 0.2f ? 23.0f : 19.0f;
            // The first factor fades the last pixel before the rim, the second the first pixel
            // outside the hole. On a tooth, radius 22.5 gives 0.5; at radius 5 or less the result
            // is 0, and from 6 to 22 it is 1.
            const float alpha = std::clamp(rim - radius, 0.0f, 1.0f) * std::clamp(radius - 5.0f, 0.0f, 1.0f);
            // The slope gives 1.45 at the top-left corner, 1.1 in the middle and 0.75 at the
            // bottom-right. A ring between radius 15 and 17 is darkened by a further 0.25.
            const float light =
                1.1f - 0.35f * (dx + dy) / (2 * centre) - (radius > 15 && radius < 17 ? 0.25f : 0);
            const engine::Color lit{colour.r * light, colour.g * light, colour.b * light, 1};
            sprite->pixels[static_cast<std::size_t>(y * kGearPixels + x)] = pack(lit, alpha);
        }
    }
    return sprite;
}

void buildDemo(engine::World& world) {
    // A scene builder is given only the world, so the resources come from the current engine.
    auto& resources = engine::Engine::current().resources();
    const engine::Color palette[] = {
        engine::Color::fromBytes(231, 76, 60), engine::Color::fromBytes(46, 204, 113),
        engine::Color::fromBytes(52, 152, 219), engine::Color::fromBytes(241, 196, 15)};
    auto root = world.createObject("Demo");
    auto& panel = root->addComponent<DemoPanel>();

    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 8; ++column) {
            // Adding the row shifts the colours by one, so that gears above each other differ:
            // column 3 is kind 3 in the first row and kind 0 in the second.
            const int kind = (row + column) % 4;
            const std::string name = "Demo/Gear" + std::to_string(kind + 1);
            // Sixteen gears share four sprites. The first four columns of row 0 add any that are
            // absent, and the later gears find them by name.
            if (!resources.hasSprite(name)) {
                resources.addSprite(gearSprite(name, palette[kind]));
            }
            auto gear = root->createChild("Gear" + std::to_string(row * 8 + column));
            gear->setPosition(
                {-2.08f + 0.6f * static_cast<float>(column), -0.74f + 0.6f * static_cast<float>(row), 0});
            gear->addComponent<engine::SpriteRenderer>().sprite = resources.sprite(name);
            gear->addComponent<engine::TouchArea>().size = {0.6f, 0.6f};
            // The order matters: DemoPanel picks the turning direction from the index, so
            // neighbours in a row must be added one after the other.
            panel.gears.push_back(gear);
        }
    }

    auto title = root->createChild("Title");
    title->setPosition({0, 3.4f, 0});
    auto& titleText = title->addComponent<engine::Label>();
    titleText.text = "Gearwork";
    titleText.fontSize = 0.7f;
    titleText.bold = true;
    titleText.size = {5, 1};
    titleText.color = engine::Color::fromBytes(241, 196, 15);
    panel.title = title->addComponent<engine::Animator>().ref<engine::Animator>();

    auto status = root->createChild("Status");
    status->setPosition({0, 2.4f, 0});
    auto& statusText = status->addComponent<engine::Label>();
    statusText.text = "Press the button";
    statusText.fontSize = 0.32f;
    statusText.size = {5, 0.5f};
    panel.status = statusText.ref<engine::Label>();

    auto canvas = root->createChild("DemoCanvas");
    canvas->addComponent<engine::Canvas>().sortingOrder = 1;
    auto button = canvas->createChild("PlayButton");
    button->setPosition({0, -3.6f, 0});
    auto& press = button->addComponent<engine::Button>();
    press.size = {2.8f, 0.8f};
    press.color = engine::Color::fromBytes(230, 126, 34);
    // The panel must be alive whenever the button can be pressed; it sits on the root object that
    // the button descends from.
    press.onClick.add(&panel, &DemoPanel::onButtonClicked);
    auto caption = button->createChild("Caption");
    auto& captionText = caption->addComponent<engine::Label>();
    captionText.text = "Play a tone";
    captionText.fontSize = 0.34f;
    captionText.size = press.size;
    captionText.color = engine::Color::fromBytes(30, 36, 48);

    auto bar = canvas->createChild("Bar");
    bar->setPosition({0, -4.5f, 0});
    auto& image = bar->addComponent<engine::Image>();
    image.size = {4, 0.16f};
    image.color = engine::Color::fromBytes(52, 152, 219);
    panel.bar = image.ref<engine::Image>();

    auto burst = root->createChild("Burst");
    burst->setPosition({0, -3.6f, -1});
    auto& effect = burst->addComponent<engine::ParticleEffect>();
    // The burst shares the button's x and y and has to wait for a click, when the panel plays it.
    effect.playOnEnable = false;
    effect.color = engine::Color::fromBytes(241, 196, 15);
    effect.particleCount = 24;
    panel.burst = effect.ref<engine::ParticleEffect>();

    panel.speaker = root->addComponent<engine::AudioSource>().ref<engine::AudioSource>();
    ToneEnvelope chime;
    chime.releaseSeconds = 0.15f;
    panel.clickTone = ToneSynth::tone("Demo/Click", 660, 0.25f, chime, Waveform::Triangle);
}

}  // namespace

void registerDemoScene(engine::Engine& engine) {
    engine.scenes().add(99, "Demo", buildDemo);
}

}  // namespace app
