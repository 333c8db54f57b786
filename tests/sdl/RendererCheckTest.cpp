// The changed-area renderer against the whole redraw over real plays: every frame that the renderer presents,
// drawn only where it changed, equals the same frame drawn whole, pixel for pixel. The whole redraw paints
// the frame twice and the second is compared, so that nothing it shows depends on the frames before (a
// renderer's first sight of a size, say). A thing drawn outside what was measured of it, moved without its
// old place cleared, or drawn from a texture it does not fit shows in the presented frame as a hard edge, a
// stale copy or a wrong part of a picture, and here as a mismatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "SdlTestSupport.h"
#include "bot/AutoplayRun.h"
#include "engine/Backend.h"
#include "engine/sdl/FrameRenderer.h"
#include "engine/sdl/PngFile.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlSession.h"

namespace {

// One surface in memory with a renderer of its own.
struct Canvas {
    explicit Canvas(engine::Vec2 size)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                 SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface.get())),
          frame(renderer.get()) {}

    void draw(engine::World& world) {
        frame.draw(world);
        SDL_RenderFlush(renderer.get());
    }
    std::uint32_t pixel(int x, int y) const {
        return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
    engine::Sprite picture() const {
        engine::Sprite image;
        image.width = surface->w;
        image.height = surface->h;
        image.pixels.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                const std::uint32_t argb = pixel(x, y);
                image.pixels[static_cast<std::size_t>(y * surface->w + x)] = (argb << 8) | (argb >> 24);
            }
        }
        return image;
    }

    engine::sdl::SurfacePtr surface;
    engine::sdl::RendererPtr renderer;
    engine::FrameRenderer frame;
};

// What the check found over one play.
struct Findings {
    long frames = 0;
    long framesWithDifferences = 0;
    long firstFrame = -1;
    int firstCount = 0;
    int left = 0, top = 0, right = -1, bottom = -1;  // where the first frame differed
};

// A headless backend (fixed steps, no sound) that draws every frame twice: once as the game's screen is
// drawn, only where it changed, and once whole, and compares the two.
class CheckedRendering : public engine::Backend {
public:
    CheckedRendering(Findings& findings, std::filesystem::path firstDifference)
        : findings_(findings), firstDifference_(std::move(firstDifference)), session_(0, error_) {
        if (session_.ok()) {
            presented_ = std::make_unique<Canvas>(screenSize());
            whole_ = std::make_unique<Canvas>(screenSize());
        }
    }

    bool ready() const { return presented_ && presented_->renderer && whole_->renderer; }
    bool headless() const override { return true; }
    float beginFrame(engine::Engine&) override { return engine::HeadlessBackend::kFrameSeconds; }
    engine::Audio& audio() override { return audio_; }

    void render(engine::World& world) override {
        if (!ready()) {
            return;
        }
        presented_->draw(world);
        for (int pass = 0; pass < 2; ++pass) {
            whole_->frame.invalidate();
            whole_->draw(world);
        }
        compare();
        ++findings_.frames;
    }

private:
    void compare() {
        int count = 0;
        int left = presented_->surface->w, top = presented_->surface->h, right = -1, bottom = -1;
        const auto rowBytes = static_cast<std::size_t>(presented_->surface->w) * 4;
        for (int y = 0; y < presented_->surface->h; ++y) {
            const auto* mine = static_cast<const std::uint8_t*>(presented_->surface->pixels) +
                               static_cast<std::ptrdiff_t>(y) * presented_->surface->pitch;
            const auto* theirs = static_cast<const std::uint8_t*>(whole_->surface->pixels) +
                                 static_cast<std::ptrdiff_t>(y) * whole_->surface->pitch;
            if (std::memcmp(mine, theirs, rowBytes) == 0) {
                continue;  // the common case, at the speed of memory
            }
            for (int x = 0; x < presented_->surface->w; ++x) {
                if (presented_->pixel(x, y) != whole_->pixel(x, y)) {
                    ++count;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        if (count == 0) {
            return;
        }
        if (findings_.framesWithDifferences++ == 0) {
            findings_.firstFrame = findings_.frames;
            findings_.firstCount = count;
            findings_.left = left;
            findings_.top = top;
            findings_.right = right;
            findings_.bottom = bottom;
            std::string error;
            engine::savePng(presented_->picture(), firstDifference_.string() + "-presented.png", error);
            engine::savePng(whole_->picture(), firstDifference_.string() + "-whole.png", error);
        }
    }

    Findings& findings_;
    std::filesystem::path firstDifference_;
    std::string error_;
    engine::SdlSession session_;
    std::unique_ptr<Canvas> presented_;
    std::unique_ptr<Canvas> whole_;
    engine::SilentAudio audio_;
};

// Each level with the seed of its shortest whole play by the expert among seeds 1 to 40, so that the check
// stays affordable in the sanitizer build: level 1 seed 10 (349 frames), 10 seed 15 (547), 20 seed 31 (641),
// 30 seed 2 (1605).
struct CheckedPlay {
    int level;
    std::uint64_t seed;
};

class RendererCheck : public ::testing::TestWithParam<CheckedPlay> {
protected:
    static void SetUpTestSuite() { sdl_tests::useQuietSdl(); }
};

TEST_P(RendererCheck, EveryPresentedFrameOfABotPlayEqualsTheWholeRedraw) {
    const int level = GetParam().level;
    const std::filesystem::path pictures = std::filesystem::current_path() / "renderer-check";
    std::filesystem::create_directories(pictures);
    Findings findings;
    bool ready = true;
    app::PlaySettings settings;
    settings.level = level;
    settings.seed = GetParam().seed;
    settings.assetsDir = GEARWORK_ASSETS_DIR;
    settings.headlessBackend = [&]() -> std::unique_ptr<engine::Backend> {
        auto backend = std::make_unique<CheckedRendering>(
            findings, pictures / ("level-" + std::to_string(level) + "-first-difference"));
        ready = backend->ready();
        return backend;
    };
    std::string error;
    auto result = app::playLevel(settings, error);
    ASSERT_TRUE(result) << error;
    ASSERT_TRUE(ready) << "no off-screen renderer";
    EXPECT_TRUE(result->result == "won" || result->result == "lost") << result->result << " " << result->why;
    EXPECT_GT(findings.frames, 100);
    EXPECT_EQ(findings.framesWithDifferences, 0)
        << "of " << findings.frames << " frames; the first, frame " << findings.firstFrame << ", in "
        << findings.firstCount << " pixels within x " << findings.left << ".." << findings.right << ", y "
        << findings.top << ".." << findings.bottom << " (pictures in " << pictures << ")";
}

INSTANTIATE_TEST_SUITE_P(WholePlays, RendererCheck,
                         ::testing::Values(CheckedPlay{1, 10}, CheckedPlay{10, 15}, CheckedPlay{20, 31},
                                           CheckedPlay{30, 2}),
                         [](const auto& test) { return "Level" + std::to_string(test.param.level); });

}  // namespace
