// The help pages: one page shown at a time, the next and previous buttons, and a fresh start at each opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/HelpScreen.h"
#include "ui/ScreenTestSupport.h"

using screen_test::ScreenTest;

namespace {

// Checks paging on two kinds of help screen: small ones built by hand from empty pages, and the
// game's own template driven by taps. After each move one shared check compares the index, the
// visibility of every page and the state of both buttons. The hand-built tests call the paging
// methods directly, which reaches the limits that a disabled button would hide.
class Help : public ScreenTest {
protected:
    // A help screen of that many empty pages, wired as a template would.
    HelpScreen& build(int pages) {
        auto root = test.world().createObject("Help");
        // The object stays inactive while its pages and buttons are wired. Switching it on
        // afterwards counts as the first opening, and by then everything it shows or disables is
        // in place.
        root->setActive(false);
        auto& help = root->addComponent<HelpScreen>();
        for (int i = 0; i < pages; ++i) {
            help.helpScreens.push_back(root->createChild("Page" + std::to_string(i)));
        }
        help.nextBtn = root->createChild("Next")->addComponent<engine::Button>().ref<engine::Button>();
        help.prevBtn = root->createChild("Prev")->addComponent<engine::Button>().ref<engine::Button>();
        root->setActive(true);
        return help;
    }

    static std::vector<bool> shown(const HelpScreen& help) {
        std::vector<bool> pages;
        for (const auto& page : help.helpScreens) {
            pages.push_back(page->activeSelf());
        }
        return pages;
    }
    static void expectAt(const HelpScreen& help, int index, bool canGoBack, bool canGoOn) {
        // Comparing the whole list proves that one page is shown and the rest are hidden: index 1
        // of 3 expects false, true, false. The index must lie within the page count, as the access
        // is unchecked.
        std::vector<bool> expected(help.helpScreens.size(), false);
        expected[static_cast<std::size_t>(index)] = true;
        EXPECT_EQ(help.getIndex(), index);
        EXPECT_EQ(shown(help), expected);
        EXPECT_EQ(help.prevBtn->interactable, canGoBack);
        EXPECT_EQ(help.nextBtn->interactable, canGoOn);
    }
};

TEST_F(Help, ThreePagesWalkedForwardAndBack) {
    auto& help = build(3);
    expectAt(help, 0, false, true);
    help.next();
    expectAt(help, 1, true, true);
    help.next();
    expectAt(help, 2, true, false);
    help.prev();
    expectAt(help, 1, true, true);
    help.prev();
    expectAt(help, 0, false, true);
}

TEST_F(Help, StaysOnItsPagesWhenAskedPastEitherEnd) {
    auto& help = build(3);
    // Already at page 0, so this must change nothing. The three calls of next below go to 1, to 2
    // and then stay at 2.
    help.prev();
    expectAt(help, 0, false, true);
    help.next();
    help.next();
    help.next();
    expectAt(help, 2, true, false);
}

// The only page is both first and last, so both buttons are off from the start.
TEST_F(Help, ASinglePageHasNowhereToGo) {
    auto& help = build(1);
    expectAt(help, 0, false, false);
    help.next();
    expectAt(help, 0, false, false);
}

TEST_F(Help, EveryOpeningStartsAtTheFirstPage) {
    auto& help = build(3);
    help.next();
    help.next();
    // Closed on page 2, so an index kept from the last showing would be seen after reopening.
    help.object().setActive(false);
    help.object().setActive(true);
    expectAt(help, 0, false, true);
}

TEST_F(Help, TheGamesHelpIsPagedByItsButtons) {
    registerInLevelScreens();
    auto root = test.engine().resources().instantiate("HelpScreen");
    auto& help = *root->getComponent<HelpScreen>();
    // Three pages at least guarantee a middle page, where both buttons are enabled.
    ASSERT_GE(help.pageCount(), 3);
    const int last = help.pageCount() - 1;
    expectAt(help, 0, false, true);
    EXPECT_EQ(labelText(*help.helpScreens[0], "Heading"), "Matching");

    for (int page = 1; page <= last; ++page) {
        // The tap goes through the button itself, so this also proves that the template connects
        // it to the paging.
        tapOn(*root, "NextBtn");
        expectAt(help, page, true, page < last);
    }
    // The disabled button does nothing under the player's finger.
    tapOn(*root, "NextBtn");
    expectAt(help, last, true, false);
    tapOn(*root, "PrevBtn");
    expectAt(help, last - 1, true, true);

    tapOn(*root, "CloseBtn");
    // The handle turns false once its object is gone, so neither root nor help may be used after
    // the close.
    EXPECT_FALSE(root);
}

}  // namespace
