/*
 * Shows a two-line note and hides it again after secondsShown. The board's ignored gestures reach
 * show, which words them and passes them to say; other callers may use say directly.
 */
#include "ui/BoardNote.h"

#include "board/BoardController.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"

std::string BoardNote::lineFor(Control style) {
    return style == Control::DRAG ? "Drag control: drag one gear onto another."
                                  : "Touch control: tap one gear, then another.";
}

void BoardNote::onCreate() {
    // The name must match the one say passes to invoke and cancelInvoke.
    defineOperation("hide", [this] { hide(); });
}

void BoardNote::onStart() {
    hide();
    auto mode = world().findComponent<ObjectiveGamePlayMode>();
    if (auto* level = mode.get()) {
        // Looked up once, so the mode and its board must exist by now for ignored gestures to be
        // noted.
        controller = level->boardController;
    }
    if (auto* board = controller.get()) {
        board->onGestureIgnored.add(this, &BoardNote::show);
    }
}

void BoardNote::onDestroy() {
    // The board may already be gone; otherwise it must forget this listener.
    if (auto* board = controller.get()) {
        board->onGestureIgnored.remove(this, &BoardNote::show);
    }
}

void BoardNote::show(Control style) {
    say(lineFor(style), kWhereToChange);
}

void BoardNote::say(const std::string& line, const std::string& second) {
    if (auto* label = text.get()) {
        label->text = line;
    }
    if (auto* label = where.get()) {
        label->text = second;
    }
    if (auto* shown = panel.get()) {
        shown->setActive(true);
    }
    // A second slip restarts the time, so the line never blinks off under the player's eyes.
    cancelInvoke("hide");
    invoke("hide", secondsShown);
}

void BoardNote::hide() {
    if (auto* shown = panel.get()) {
        shown->setActive(false);
    }
}
