#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/Label.h"

namespace engine {

// The size in pixels that a text takes when the renderer draws it (the same font, point size and wrapping),
// without a window or a renderer: for checking a screen's layout.
class TextMetrics {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    explicit TextMetrics(std::filesystem::path fontDir = defaultFontDir());
    ~TextMetrics();
    TextMetrics(const TextMetrics&) = delete;
    TextMetrics& operator=(const TextMetrics&) = delete;

    // Absent for empty text or when the font cannot be opened.
    std::optional<Size> measure(const std::string& text, int pixelHeight, bool bold,
                                Label::Alignment alignment = Label::Alignment::Center);
    static std::filesystem::path defaultFontDir();

private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
};

}  // namespace engine
