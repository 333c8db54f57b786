#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>

#include "engine/Backend.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/sdl/PngFile.h"
#include "engine/sdl/SdlBackend.h"
#include "support/TestEngine.h"
#include "support/VirtualDisplay.h"

namespace sdl_tests {

// SDL settings that make window tests the same everywhere: no sound card needed, and drawing in software so
// that no graphics driver (and none of its own leaks) is involved. They also reach the programs tests start.
inline void useQuietSdl() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
}

// Tests that need a display get a private Xvfb for the test program's run.
class DisplayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        useQuietSdl();
        if (!display()) {
            display() = std::make_unique<testing_support::VirtualDisplay>();
        }
    }
    static void TearDownTestSuite() { display().reset(); }
    void SetUp() override { ASSERT_TRUE(display()->ready()) << display()->error(); }

    static std::unique_ptr<testing_support::VirtualDisplay>& display() {
        static std::unique_ptr<testing_support::VirtualDisplay> shared;
        return shared;
    }
};

// A fresh data folder and an engine over the given backend.
struct EngineWith {
    testing_support::TempDir dir;
    std::unique_ptr<engine::Engine> engine;

    explicit EngineWith(std::unique_ptr<engine::Backend> backend) {
        engine::EngineConfig config;
        config.dataDir = dir.path();
        config.assetsDir = GEARWORK_ASSETS_DIR;
        config.seed = 1;
        engine = std::make_unique<engine::Engine>(config, std::move(backend));
    }
};

// The engine in a real window on the private display.
class WindowTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        std::string error;
        auto backend = engine::createWindowBackend(error);
        ASSERT_TRUE(backend) << error;
        window = dynamic_cast<engine::WindowBackend*>(backend.get());
        ASSERT_NE(window, nullptr);
        run = std::make_unique<EngineWith>(std::move(backend));
    }

    engine::Engine& engine() { return *run->engine; }
    engine::World& world() { return engine().world(); }

    // Where a scene point shows in the window: through the main camera, then the letterbox.
    engine::Vec2 windowPoint(engine::Vec3 scene) {
        const engine::Vec3 screen = engine::Camera::main(world())->worldToScreen(scene);
        return window->letterbox().screenToWindow(screen.xy());
    }

    // Steps until the condition holds; false if it did not within the frame limit.
    bool stepUntil(const std::function<bool()>& condition, int maxFrames = 1200) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (condition()) {
                return true;
            }
            engine().step();
        }
        return condition();
    }
    void stepFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            engine().step();
        }
    }

    // Screenshots for a person to look at go to artifacts/NAME under the build folder; the test says where.
    void keepScreenshotsIn(const std::string& name) {
        artefacts = std::filesystem::path(GEARWORK_BINARY).parent_path() / "artifacts" / name;
        std::filesystem::create_directories(artefacts);
        std::cout << name << " screenshots: " << artefacts.string() << '\n';
    }
    void screenshot(const std::string& name) {
        const auto file = artefacts / (name + ".png");
        EXPECT_TRUE(engine().backend().screenshot(file)) << file;
    }

    engine::WindowBackend* window = nullptr;
    std::filesystem::path artefacts;
    std::unique_ptr<EngineWith> run;
};

// Whether a line of the log starts with this text (for lines that end in a system's own message).
inline bool logStartsWith(const engine::Log& log, const std::string& start) {
    for (const auto& line : log.lines()) {
        if (line.text.rfind(start, 0) == 0) {
            return true;
        }
    }
    return false;
}

inline std::uint32_t pixelAt(const engine::Sprite& image, int x, int yFromTop) {
    return image.pixels[static_cast<std::size_t>(yFromTop * image.width + x)];
}

inline int red(std::uint32_t pixel) {
    return static_cast<int>(pixel >> 24);
}
inline int green(std::uint32_t pixel) {
    return static_cast<int>((pixel >> 16) & 0xff);
}
inline int blue(std::uint32_t pixel) {
    return static_cast<int>((pixel >> 8) & 0xff);
}

inline std::size_t distinctColours(const engine::Sprite& image) {
    return std::set<std::uint32_t>(image.pixels.begin(), image.pixels.end()).size();
}

}  // namespace sdl_tests
