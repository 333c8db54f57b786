/*
 * Shows a short hint when the board reports an ignored gesture, then takes it away after
 * secondsShown. The timed hiding goes through the operation name "hide", defined in onCreate and
 * used by show to cancel and schedule.
 */
#include "ui/GestureNote.h"

#include "board/BoardController.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"

std::string GestureNote::lineFor(Control style) {
    return style == Control::DRAG ? "Drag control: drag one gear onto another."
                                  : "Touch control: tap one gear, then another.";
}

void GestureNote::onCreate() {
    defineOperation("hide", [this] { hide(); });
}

void GestureNote::onStart() {
    hide();
    auto mode = world().findComponent<ObjectiveGamePlayMode>();
    if (auto* level = mode.get()) {
        controller = level->boardController;
    }
    // The board is reached through the mode; if either is absent, nothing is subscribed and the
    // note stays hidden.
    if (auto* board = controller.get()) {
        board->onGestureIgnored.add(this, &GestureNote::show);
    }
}

void GestureNote::onDestroy() {
    if (auto* board = controller.get()) {
        board->onGestureIgnored.remove(this, &GestureNote::show);
    }
}

void GestureNote::show(Control style) {
    if (auto* label = text.get()) {
        label->text = lineFor(style);
    }
    if (auto* label = where.get()) {
        label->text = kWhereToChange;
    }
    if (auto* shown = panel.get()) {
        shown->setActive(true);
    }
    // A second slip restarts the time, so the line never blinks off under the player's eyes.
    cancelInvoke("hide");
    // With the default 3 seconds, slips at 0 and 2 keep the line up until 5.
    invoke("hide", secondsShown);
}

void GestureNote::hide() {
    if (auto* shown = panel.get()) {
        shown->setActive(false);
    }
}
