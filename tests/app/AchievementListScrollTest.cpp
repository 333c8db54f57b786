// The achievements list dragged as far as it goes either way stops with its first or last row in view, and
// never leaves the screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "achievements/AchievementUI.h"
#include "app/HomeScene.h"
#include "app/OpenTargets.h"
#include "engine/Image.h"
#include "engine/Scenes.h"
#include "engine/ScrollView.h"
#include "engine/World.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

struct Span {
    float bottom;
    float top;
};

class AchievementListScroll : public ::testing::Test {
protected:
    AchievementListScroll() {
        app::registerHomeScene(test.engine());
        test.engine().scenes().loadNow(app::kHomeSceneIndex);
        app::findOpenTarget("achievements")->open(test.engine());
        test.stepUntil([&] { return static_cast<bool>(test.world().findComponent<AchievementUI>()); }, 600);
        test.step(5);
        if (auto ui = test.world().findComponent<AchievementUI>()) {
            list = ui->object().getComponentInChildren<engine::ScrollView>();
        }
    }

    // A drag of the list by this many scene units (positive: up), let go and given time to come to rest.
    void dragBy(float distance) {
        const engine::Vec2 from = list->object().position().xy() - engine::Vec2{0, distance / 2};
        test.press(from);
        test.step();
        for (int step = 1; step <= 10; ++step) {
            test.move(from + engine::Vec2{0, distance * static_cast<float>(step) / 10});
            test.step();
        }
        test.step(10);
        test.release(from + engine::Vec2{0, distance});
        test.stepSeconds(3);
    }

    static Span spanOf(const engine::Widget& widget) {
        const float half = widget.size.y * widget.object().worldScale().y / 2;
        const float y = widget.object().position().y;
        return {y - half, y + half};
    }

    // The rows' panels, top first.
    std::vector<Span> rows() {
        std::vector<Span> spans;
        for (auto& image : list->content->getComponentsInChildren<engine::Image>()) {
            if (image->object().name() == "Panel") {
                spans.push_back(spanOf(*image));
            }
        }
        std::sort(spans.begin(), spans.end(), [](Span a, Span b) { return a.top > b.top; });
        return spans;
    }

    TestEngine test;
    engine::Ref<engine::ScrollView> list;
};

TEST_F(AchievementListScroll, StopsWithTheFirstOrLastRowInView) {
    ASSERT_TRUE(list);
    const Span view = spanOf(*list);
    ASSERT_GT(rows().size(), 1u);

    for (int pass = 0; pass < 2; ++pass) {
        dragBy(40);  // far past the last row
        const Span last = rows().back();
        EXPECT_GE(last.bottom, view.bottom - 1e-3f) << "the last row stays in view";
        EXPECT_LE(last.top, view.top);
        dragBy(-40);  // far past the first row
        const Span first = rows().front();
        EXPECT_LE(first.top, view.top + 1e-3f) << "the first row stays in view";
        EXPECT_GE(first.bottom, view.bottom);
    }
}

}  // namespace
