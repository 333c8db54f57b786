#include "ui/ScorePopup.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {

// In front of every gear, a dragged one included.
constexpr float kDepth = -4.0f;

engine::Label& addText(engine::SceneObject& object, const std::string& text, engine::Color colour) {
    auto& label = object.addComponent<engine::Label>();
    label.text = text;
    label.fontSize = 0.42f;
    label.bold = true;
    label.size = {1.6f, 0.6f};
    label.color = colour;
    return label;
}

}  // namespace

void ScorePopup::show(engine::World& world, engine::Vec3 at, int points) {
    if (points <= 0) {
        return;
    }
    auto object = world.createObject("ScorePopup");
    object->setPosition({at.x, at.y, kDepth});
    auto& popup = object->addComponent<ScorePopup>();
    const std::string text = "+" + std::to_string(points);
    // A dark copy a little lower and to the right keeps the number readable over any gear colour.
    auto shadowObject = object->createChild("Shadow");
    // The small positive z puts the shadow just behind the text, since a lower z is nearer.
    shadowObject->setLocalPosition({0.03f, -0.03f, 0.01f});
    popup.shadow = addText(*shadowObject, text, engine::Color::fromBytes(20, 20, 28)).ref<engine::Label>();
    auto textObject = object->createChild("Text");
    popup.text = addText(*textObject, text, engine::Color::fromBytes(255, 232, 120)).ref<engine::Label>();
}

void ScorePopup::onStart() {
    startRoutine(riseAndFade());
}

engine::Routine ScorePopup::riseAndFade() {
    const engine::Vec3 start = object().position();
    // With motion reduced the number fades where it stands, and sooner.
    const bool still = engine::Motion::isReduced();
    const float seconds = engine::Engine::current().motion().decorative(kSeconds);
    float t = 0;
    while (t < 1) {
        t = std::min(1.0f, t + engine::Engine::current().time().deltaTime() / seconds);
        object().setPosition({start.x, start.y + (still ? 0.0f : kRise * t), start.z});
        // Full for the first half, then fading out.
        const float alpha = t < 0.5f ? 1.0f : 2.0f * (1.0f - t);
        for (auto* label : {text.get(), shadow.get()}) {
            if (label != nullptr) {
                label->color.a = alpha;
            }
        }
        co_await engine::wait::nextFrame();
    }
    object().destroy();
}
