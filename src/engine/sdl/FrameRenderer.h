#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/FrameRecord.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SpriteTextures.h"
#include "engine/sdl/TextCache.h"

namespace engine {

class Camera;
class Log;
class World;

// Draws a frame of the world as its main camera sees it onto the renderer's current target, which is the
// game's screen: sprites, text, widgets and particle bursts, in draw-list order. The target keeps its pixels
// from one frame to the next, so a frame is drawn again only where it differs from the last one: every item
// is first measured (what it would draw, and where), then the changed areas are cleared and drawn.
class FrameRenderer {
public:
    explicit FrameRenderer(SDL_Renderer* renderer);

    // False when nothing on screen changed, and the target was left as it was.
    bool draw(World& world);
    // The next draw paints the whole screen: the target lost its pixels or something else drew on it.
    void invalidate() { whole_ = true; }
    // How many of the target's pixels stand for one pixel of the game's screen: a window or a page of many
    // device pixels draws its frame at their size, text and art made for it, rather than scaling one up.
    void setPixelScale(float scale) {
        pixelScale_ = scale;
        whole_ = true;
    }
    // Where the last draw changed the target.
    const std::vector<SDL_Rect>& changedAreas() const { return areas_; }

    std::size_t cachedSprites() const { return sprites_.size(); }
    std::size_t cachedTexts() const { return texts_.size(); }

private:
    struct View {
        const Camera* camera;
        float screenHeight;   // of the game's screen
        float pixelsPerUnit;  // of the target
        float pixelScale;
        Log* log;
        double time;
    };
    enum class Pass { Measure, Paint };

    SDL_FPoint toPixels(const View& view, Vec2 scene) const;
    SDL_FRect rectToPixels(const View& view, const SceneRect& rect) const;
    // The two ways anything reaches the screen; while measuring they only record.
    void fill(const SDL_FRect& rect, Color colour);
    void copy(const SpriteTextures::Texture& texture, const SDL_Rect* source, const SDL_FRect& target,
              double angle, SDL_RendererFlip flip, SDL_Color tint);
    void outline(const SDL_FRect& rect, Color colour, float thickness);
    void drawText(const View& view, const std::string& text, const SDL_FRect& box, float pixelHeight,
                  bool bold, Color colour, Label::Alignment alignment);

    void paint(const View& view, const std::vector<DrawItem>& items, const SDL_Rect* area,
               SDL_Color background);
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
    Pass pass_ = Pass::Paint;
    const SDL_Rect* paintArea_ = nullptr;  // while painting one changed area
    FrameRecord shown_;                    // the frame on the target
    FrameRecord next_;
    bool whole_ = true;
    float pixelScale_ = 1;
    std::vector<SDL_Rect> areas_;
};

}  // namespace engine
