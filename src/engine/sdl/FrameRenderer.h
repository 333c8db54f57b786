#pragma once

#include "engine/Math.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SpriteTextures.h"
#include "engine/sdl/TextCache.h"

namespace engine {

class Camera;
class Log;
class World;

// Draws a frame of the world as its main camera sees it onto the renderer's current target, which is the
// game's screen: sprites, text, widgets and particle bursts, in draw-list order.
class FrameRenderer {
public:
    explicit FrameRenderer(SDL_Renderer* renderer);

    void draw(World& world);

    std::size_t cachedSprites() const { return sprites_.size(); }
    std::size_t cachedTexts() const { return texts_.size(); }

private:
    struct View {
        const Camera* camera;
        float screenHeight;
        float pixelsPerUnit;
        Log* log;
        double time;
    };

    SDL_FPoint toPixels(const View& view, Vec2 scene) const;
    SDL_FRect rectToPixels(const View& view, const SceneRect& rect) const;
    void fill(const SDL_FRect& rect, Color colour);
    void outline(const SDL_FRect& rect, Color colour, float thickness);
    void drawText(const View& view, const std::string& text, const SDL_FRect& box, float pixelHeight,
                  bool bold, Color colour, Label::Alignment alignment);

    void drawItem(const View& view, const DrawItem& item);
    void drawSprite(const View& view, const DrawItem& item);
    void drawLabel(const View& view, const DrawItem& item);
    void drawImage(const View& view, const DrawItem& item);
    void drawButton(const View& view, const DrawItem& item);
    void drawSlider(const View& view, const DrawItem& item);
    void drawToggle(const View& view, const DrawItem& item);
    void drawInputField(const View& view, const DrawItem& item);
    void drawParticles(const View& view, const DrawItem& item);

    SDL_Renderer* renderer_;
    SpriteTextures sprites_;
    TextCache texts_;
    long frames_ = 0;
};

}  // namespace engine
