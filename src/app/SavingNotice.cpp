/*
 * Shows trouble with saved progress on a strip that is built once and then switched on and off.
 * Each update collects at most one notice from the preference store, the storage or the browser's
 * persistence, in that order. A notice is broken into lines, put on the strip, logged, and given a
 * time to hide. The strip's own active state is the only record of whether something is shown.
 */
#include "app/SavingNotice.h"

#include "app/ScreenWidgets.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Persistence.h"
#include "engine/PreferenceStore.h"
#include "engine/ShownText.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace app {

SavingNotice& SavingNotice::addTo(engine::Engine& engine) {
    auto root = engine.world().createObject("SavingNotice");
    root->setSurvivesSceneLoad(true);
    // Above the adverts and every screen: the player must see it whatever is up.
    root->addComponent<engine::Canvas>().sortingOrder = 2000;
    auto& notice = root->addComponent<SavingNotice>();
    auto strip = screens::child(*root, "Strip", {0, 4.35f});
    screens::colourImage(*strip, "Ground", {}, {5.4f, 1.0f}, engine::Color::fromBytes(150, 40, 30, 230));
    auto& text = screens::label(*strip, "Text", {}, 0.2f, {5.2f, 0.9f});
    // Only the strip is hidden, never the root: the component sits on the root and has to go on
    // updating to find the next notice.
    strip->setActive(false);
    notice.strip_ = strip;
    notice.text_ = text.ref<engine::Label>();
    return notice;
}

bool SavingNotice::isShown() const {
    const auto* strip = strip_.get();
    return strip != nullptr && strip->activeSelf();
}

std::string SavingNotice::shownText() const {
    const auto* text = text_.get();
    return isShown() && text != nullptr ? text->text : std::string();
}

std::string SavingNotice::folderInUseLine(const std::filesystem::path& folder) {
    return "gearwork: the data folder \"" + engine::shownText(folder.string(), engine::kLongestPathShown) +
           "\" is in use by another copy of the game: this one plays but saves nothing";
}

// Copies the text and turns spaces into line breaks in place, so the length stays the same. With a
// limit of 46 and the last space at index 40, adding the character at index 46 turns that space
// into a break and the next line starts at 41. A word longer than the limit is not split; its line
// runs on to the next space.
std::string SavingNotice::breakIntoLines(const std::string& text) {
    std::string result;
    std::size_t lineStart = 0;
    std::size_t lastSpace = std::string::npos;
    for (char c : text) {
        result += c;
        if (c == ' ') {
            lastSpace = result.size() - 1;
        }
        if (result.size() - lineStart > kLineLength && lastSpace != std::string::npos &&
            lastSpace >= lineStart) {
            result[lastSpace] = '\n';
            lineStart = lastSpace + 1;
            lastSpace = std::string::npos;
        }
    }
    return result;
}

// Taking a notice uses it up, so a later source is asked only when the earlier ones are empty, and
// its notice waits for a following update. A new notice replaces the one on show and restarts its
// time.
void SavingNotice::onUpdate() {
    auto& engine = engine::Engine::current();
    const double now = engine.time().time();
    std::string notice = engine.prefs().takeNoticeForPlayer();
    if (notice.empty()) {
        notice = engine.storage().takeNoticeForPlayer();
    }
    if (notice.empty()) {
        if (const std::string failure = engine::persistence::takeFailure(); !failure.empty()) {
            notice = "Your progress cannot be saved in this browser (" + engine::shownText(failure, 60) +
                     "). The game goes on, but a reload loses what you do now.";
        }
    }
    if (!notice.empty()) {
        if (auto* text = text_.get()) {
            text->text = breakIntoLines(notice);
        }
        if (auto* strip = strip_.get()) {
            strip->setActive(true);
        }
        // Counted from the latest notice: one shown at 10 seconds goes at the first update from 16
        // seconds on that brings no new one.
        hideAt_ = now + kShownSeconds;
        engine::logLine("Told the player: " + notice);
    } else if (isShown() && now >= hideAt_) {
        // isShown() has just found the strip alive, so the ref needs no check of its own here.
        strip_.get()->setActive(false);
    }
}

}  // namespace app
