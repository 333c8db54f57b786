/*
 * Keeps one page active and both buttons in step with index. next() and prev() change index, then
 * the buttons, then the page; enableIndex() only switches pages and leaves index alone.
 */
#include "ui/HelpScreen.h"

#include <cstddef>

namespace {

void setInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (auto* target = button.get()) {
        target->interactable = interactable;
    }
}

}  // namespace

void HelpScreen::onEnable() {
    index = 0;
    setInteractable(prevBtn, false);
    // A single page has nowhere to go.
    setInteractable(nextBtn, pageCount() > 1);
    enableIndex(0);
}

// With no pages the limit is -1, so index 0 already returns.
void HelpScreen::next() {
    // Held at the last page, whoever asks.
    if (index >= pageCount() - 1) {
        return;
    }
    index = index + 1;
    // With three pages, the step from 1 to 2 reaches the last one and locks the button.
    if (index >= pageCount() - 1) {
        setInteractable(nextBtn, false);
    }
    setInteractable(prevBtn, true);
    enableIndex(index);
}

void HelpScreen::prev() {
    if (index <= 0) {
        return;
    }
    index = index - 1;
    setInteractable(nextBtn, true);
    if (index <= 0) {
        setInteractable(prevBtn, false);
    }
    enableIndex(index);
}

void HelpScreen::enableIndex(int pageIndex) {
    for (std::size_t i = 0; i < helpScreens.size(); ++i) {
        if (auto* page = helpScreens[i].get()) {
            page->setActive(static_cast<int>(i) == pageIndex);
        }
    }
}

void HelpScreen::close() {
    object().destroy();
}
