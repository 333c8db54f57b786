#pragma once

#include <filesystem>
#include <string>

#include "engine/Component.h"
#include "engine/Label.h"
#include "engine/Ref.h"

namespace engine {
class Engine;
}

namespace app {

// Tells the player what became of their saved progress (a damaged save set aside, a save the disk refused):
// a small strip at the top of whatever screen is up, for a few seconds, above everything and taking no
// touches. The text comes from the preference store and the storage folder, which give each kind of trouble
// once.
class SavingNotice : public engine::Component {
public:
    static constexpr double kShownSeconds = 6.0;
    // Longest line of the strip, in characters; longer texts break at spaces.
    static constexpr std::size_t kLineLength = 46;

    // The notice's object, surviving scene loads; one per engine.
    static SavingNotice& addTo(engine::Engine& engine);

    bool isShown() const;
    // The text on the strip, with its line breaks.
    std::string shownText() const;

    // The line for standard error of a copy of the game that found its data folder written by another.
    static std::string folderInUseLine(const std::filesystem::path& folder);

    // The text broken into lines of at most kLineLength characters where it has spaces.
    static std::string breakIntoLines(const std::string& text);

protected:
    void onUpdate() override;

private:
    engine::Ref<engine::SceneObject> strip_;
    engine::Ref<engine::Label> text_;
    double hideAt_ = 0;
};

}  // namespace app
