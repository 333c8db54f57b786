/*
 * Registers builders that put together each kind of gear on an empty root object. A shared step
 * adds what all kinds have and wires those parts into the view component; each builder then adds
 * its own plates, badges or animator. Sorting orders set the layers across all of them: gear 0,
 * plates 1, number outline 11, number 12, badge 13, timer text 14, selection ring 16. A new part
 * needs an order that fits between these.
 */
#include "app/GearTemplates.h"

#include "art/GearArt.h"
#include "board/ColorChangeGearView.h"
#include "board/ColorGearView.h"
#include "board/FrozenGearView.h"
#include "board/GearKindMark.h"
#include "board/MegaGearView.h"
#include "board/NumberAndColorGearView.h"
#include "board/NumberChangeGearView.h"
#include "board/NumberGearView.h"
#include "board/SolidGearView.h"
#include "board/TimerGearView.h"
#include "engine/Animator.h"
#include "engine/Label.h"
#include "engine/ParticleEffect.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TouchArea.h"

namespace app {

namespace {

// The side of a gear's square touch area; label widths are derived from it as well.
constexpr float kCell = 0.6f;

// The box is 0.48 wide, 80% of a cell, and a fifth taller than the font: the number's 0.26 gives a
// height of 0.312. The returned reference is to a component on the new child, so callers can
// adjust it or keep a ref.
engine::Label& addLabel(engine::SceneObject& parent, const char* name, float fontSize, int order,
                        engine::Vec3 offset = {}) {
    auto child = parent.createChild(name);
    child->setLocalPosition(offset);
    auto& label = child->addComponent<engine::Label>();
    label.fontSize = fontSize;
    label.bold = true;
    label.sortingOrder = order;
    label.size = {kCell * 0.8f, fontSize * 1.2f};
    return label;
}

// Scale applies to x and y only. With the default offset and scale the sprite lies exactly over
// the gear.
engine::SpriteRenderer& addOverlay(engine::Resources& resources, engine::SceneObject& parent,
                                   const char* name, const char* sprite, int order, engine::Vec3 offset = {},
                                   float scale = 1) {
    auto child = parent.createChild(name);
    child->setLocalPosition(offset);
    child->setLocalScale({scale, scale, 1});
    auto& renderer = child->addComponent<engine::SpriteRenderer>();
    renderer.sprite = resources.sprite(sprite);
    renderer.sortingOrder = order;
    return renderer;
}

// What every gear template has: the sprite, the touch area, the number and its outline, the selection ring
// and the burst.
template <class View>
View& buildGear(engine::SceneObject& root, engine::Resources& resources) {
    // The sprite is left unset here, because a template does not know which colour its gear will
    // have.
    root.addComponent<engine::SpriteRenderer>().sortingOrder = 0;
    auto& area = root.addComponent<engine::TouchArea>();
    area.size = {kCell, kCell};
    area.focusable = true;
    auto& view = root.addComponent<View>();
    // The outline is a second label behind the number: slightly larger (0.27 against 0.26),
    // shifted by 0.01 and one order lower, so that its edge shows around the digits.
    view.gearNumberOutlne =
        addLabel(root, "NumberOutline", 0.27f, 11, {0.01f, -0.01f, 0}).template ref<engine::Label>();
    view.gearNumber = addLabel(root, "Number", 0.26f, 12).template ref<engine::Label>();
    // Slightly larger than the gear, so that the ring circles its teeth.
    auto& ring = addOverlay(resources, root, "SelectionRing", "Gears/Selected", 16, {}, 1.12f);
    // The ring starts hidden. The view keeps a ref to the renderer, through which its object can
    // be switched on.
    ring.object().setActive(false);
    view.selectionRing = ring.template ref<engine::SpriteRenderer>();
    auto burst = root.createChild("Burst");
    auto& particles = burst->addComponent<engine::ParticleEffect>();
    particles.particleCount = 14;
    particles.duration = 0.5f;
    view.particleSystem = particles.ref<engine::ParticleEffect>();
    // The burst's object stays inactive until it is needed, so a new gear does not start with
    // particles.
    burst->setActive(false);
    return view;
}

}  // namespace

void registerGearTemplates(engine::Resources& resources) {
    // One sprite stands for the whole set: if "Gears/1" is there, the rest of the gear art is
    // taken to be there too.
    if (!resources.hasSprite("Gears/1")) {
        registerGearArt(resources);
    }
    // The builders hold resources by reference, so it has to outlive them. This kind and the next
    // two are told apart by their view type alone and add no parts.
    resources.addTemplate(
        "ColorGear", [&resources](engine::SceneObject& root) { buildGear<ColorGearView>(root, resources); });
    resources.addTemplate("NumberGear", [&resources](engine::SceneObject& root) {
        buildGear<NumberGearView>(root, resources);
    });
    resources.addTemplate("BothGear", [&resources](engine::SceneObject& root) {
        buildGear<NumberAndColorGearView>(root, resources);
    });
    // Both plates share one place and order, so only one should be visible at a time. The view
    // gets refs to both, the whole one first and the cracked one second.
    resources.addTemplate("SolidGear", [&resources](engine::SceneObject& root) {
        auto& view = buildGear<SolidGearView>(root, resources);
        // Added after buildGear, so the root already has its sprite renderer and view. The six
        // special kinds carry this mark; the three plain ones do not.
        root.addComponent<GearKindMark>();
        view.solidViewRenderer =
            addOverlay(resources, root, "Plate", "Gears/Solid", 1).ref<engine::SpriteRenderer>();
        auto& cracked = addOverlay(resources, root, "CrackedPlate", "Gears/SolidCracked", 1);
        // Only the renderer is disabled here, unlike the ring and the burst, whose whole objects
        // are inactive. Showing this plate therefore means enabling the component.
        cracked.setEnabled(false);
        view.solidViewRenderer2 = cracked.ref<engine::SpriteRenderer>();
    });
    resources.addTemplate("TimerGear", [&resources](engine::SceneObject& root) {
        auto& view = buildGear<TimerGearView>(root, resources);
        root.addComponent<GearKindMark>();
        // Badge and countdown text share this corner, which keeps the digits centred on the badge;
        // orders 13 and 14 put them in front of it.
        const engine::Vec3 corner{kBadgeOffset, kBadgeOffset, 0};
        addOverlay(resources, root, "TimerBadge", "Gears/TimerBadge", 13, corner, kBadgeScale);
        auto& timer = addLabel(root, "TimerText", 0.19f, 14, corner);
        timer.color = engine::Color::white();
        view.timerText = timer.ref<engine::Label>();
    });
    resources.addTemplate("NumberChangeGear", [&resources](engine::SceneObject& root) {
        buildGear<NumberChangeGearView>(root, resources);
        root.addComponent<GearKindMark>();
        // The two changing kinds are the only templates with an animator on the root.
        root.addComponent<engine::Animator>();
        addOverlay(resources, root, "ChangeBadge", "Gears/NumberChangeBadge", 13,
                   {kBadgeOffset, kBadgeOffset, 0}, kBadgeScale);
    });
    resources.addTemplate("ColorChangeGear", [&resources](engine::SceneObject& root) {
        buildGear<ColorChangeGearView>(root, resources);
        root.addComponent<GearKindMark>();
        root.addComponent<engine::Animator>();
        addOverlay(resources, root, "ChangeBadge", "Gears/ColorChangeBadge", 13,
                   {kBadgeOffset, kBadgeOffset, 0}, kBadgeScale);
    });
    resources.addTemplate("FrozenGear", [&resources](engine::SceneObject& root) {
        buildGear<FrozenGearView>(root, resources);
        root.addComponent<GearKindMark>();
        // At order 1 the ice covers the gear's sprite but stays behind the number labels at 11 and
        // 12.
        addOverlay(resources, root, "Ice", "Gears/Frozen", 1);
    });
    resources.addTemplate("MegaGear", [&resources](engine::SceneObject& root) {
        buildGear<MegaGearView>(root, resources);
        root.addComponent<GearKindMark>();
        // Uses the same layer as the plates and the ice, in front of the gear and behind its
        // number.
        addOverlay(resources, root, "Glow", "Gears/Mega", 1);
    });
}

}  // namespace app
