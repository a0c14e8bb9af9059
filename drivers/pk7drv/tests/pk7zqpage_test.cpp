// The main menu on the simulated remote: the grid of the configured tabs, what a short and a long
// touch open, and the on-screen display's bar and lock.
#include <gtest/gtest.h>

#include <memory>

#include "drivers/pk7drv/pk7button.h"
#include "drivers/pk7drv/pk7highlightwindow.h"
#include "drivers/pk7drv/pk7iconwindow.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "drivers/pk7drv/pk7zqpage.h"
#include "drivers/pk7drv/tests/pk7pagefixture.h"
#include "varkel/climate/hvacsystem.h"
#include "varkel/lighting/lightingkeypad.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/security/securitysystem.h"
#include "varkel/security/secpartition.h"
#include "varkel/system/tabletserver.h"

namespace {

using pk7test::Lines;
using pk7test::Sim;

// The page number the menu is shown under. Tabs open pages numbered by their list, so the third
// list opens page 2, or its overview 102.
constexpr int kMainMenu = 10;

// Each test states its tabs as a list of counts, one for each kind of entry, and Menu() turns them
// into real objects and a configured remote before it shows the page.
class PK7MainMenu : public pk7test::PageFixture {
protected:
    PK7MainMenu() { zones = 1; }
    // The tablet is a member registered by its address with a static server, so it is withdrawn
    // here, before the fixture goes. The keypads are cleared for the same reason: what one test
    // adds would otherwise be there in the next. Tests that never added the tablet make the same
    // call.
    void TearDown() override {
        CTabletServer::RemoveTablet(&tablet);
        CLightingServer::Clear();
        PageFixture::TearDown();
    }
    // Each list given a number of entries, of objects made for it: overview, zones (the house's
    // one), HVAC systems, security partitions, lighting keypads.
    std::vector<std::vector<int>> Tabs(const std::vector<int>& counts) {
        // There are always five lists. A shorter counts leaves the rest empty, but its first entry
        // is read unconditionally, so counts must not be empty: {1, 0, 3} gives one overview
        // entry, no zone, three HVAC systems and nothing more.
        std::vector<std::vector<int>> tabs(5);
        for (int i = 0; i < counts[0]; ++i) tabs[0].push_back(i);
        // A count above one still gives a single entry, since the house has one zone.
        if (counts.size() > 1 && counts[1] > 0) tabs[1].push_back(ZoneID(0));
        for (int i = 0; counts.size() > 2 && i < counts[2]; ++i) {
            auto* hvac = new CHVACSystem(nullptr, 0);
            system->AddComponent(hvac, 0);
            tabs[2].push_back(hvac->ID());
        }
        // All partitions belong to one security system, made only when there is at least one to
        // hold.
        if (counts.size() > 3 && counts[3] > 0) {
            auto* security = new CSecuritySystem(nullptr, 0);
            system->AddComponent(security, 0);
            for (int i = 0; i < counts[3]; ++i) tabs[3].push_back(security->AddNewPartition()->ID());
        }
        for (int i = 0; counts.size() > 4 && i < counts[4]; ++i) {
            auto* keypad = new CLightingKeypad(1, i, CQMString("Keypad"));
            // IDs run on from the counter's start of 40, so a test's first keypad is 41 and its
            // third 43. A second call in the same test goes on counting and reuses no ID.
            keypad->SetID(++m_nKeypads);
            CLightingServer::AddKeypad(keypad, 0);
            tabs[4].push_back(keypad->ID());
        }
        return tabs;
    }
    // A failed Reconfigure is recorded without ending the test, because the fatal macros cannot be
    // used in a function that returns a value. The caller checks the page for null.
    CPK7_ZQ_Page* Menu(const std::vector<int>& counts, const std::vector<CPK7ZoneLink>& links = {}) {
        EXPECT_TRUE(Reconfigure(0, CPK7Device::kNone, Tabs(counts), links));
        return Show<CPK7_ZQ_Page>(kMainMenu);
    }
    // The pages the menu opens, written down.
    void RecordPages() {
        // Called after Menu(), so that the menu is the real page and only what it opens becomes a
        // recording page that writes to the log.
        device->SetPageMaker([this](CPK7Device& remote, int id, int argument) { return std::make_unique<pk7test::RecordingPage>(log, remote, id, argument); });
    }
    // Takes the first text window that starts lower than the button's top and spans its width: the
    // label at x 120, 100 wide, covers the button at x 125, 90 wide. With two rows the label of
    // the lower row can meet this too, so the order of the children decides.
    static const CPK7TextWindow* LabelUnder(CPK7_ZQ_Page* page, const CPK7Button* button) {
        for (const auto& child : page->Children())
            if (auto* text = dynamic_cast<const CPK7TextWindow*>(child.get());
                text && text->Rect().y > button->Rect().y && text->Rect().x <= button->Rect().x && text->Rect().Right() >= button->Rect().Right())
                return text;
        return nullptr;
    }

    CTablet tablet{0, 0};

private:
    int m_nKeypads = 40;
};

TEST_F(PK7MainMenu, ZonesAndKeypadsAloneGiveTwoLargeButtonsSideBySide) {
    // Empty lists get no button and leave no gap: the fifth list, the keypads, becomes the second
    // button.
    CPK7_ZQ_Page* page = Menu({0, 1, 0, 0, 2});
    ASSERT_NE(page, nullptr);
    const auto& buttons = page->TabButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->Rect(), CQMRect(25, 126, 90, 90));
    EXPECT_EQ(buttons[1]->Rect(), CQMRect(125, 126, 90, 90));
    EXPECT_EQ(buttons[0]->Picture(), CQMString("MEDIA2"));
    EXPECT_EQ(buttons[1]->Picture(), CQMString("LIGHTING2"));
    EXPECT_EQ(buttons[0]->PictureSet(), 9);
    const CPK7TextWindow* label = LabelUnder(page, buttons[1]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), CQMString("LIGHTING"));
    // The button covers 126 to 215 in height, so the label begins ten pixels clear of it.
    EXPECT_EQ(label->Rect(), CQMRect(120, 226, 100, 29));
    EXPECT_EQ(label->FontSize(), 21);
    // Its own top bar: the title, with the clock and battery, and the plain bar below.
    EXPECT_EQ(page->TopBar()->Rect(), CQMRect(0, 0, 240, 22));
    EXPECT_EQ(page->BarMode(), CPK7BaseWindow::kPlainBar);
    EXPECT_EQ(page->DisplayBar(), nullptr);
}

// One tab gets a 90 pixel button and the picture ending in 2; from three tabs on the buttons are
// 70 pixels with the picture ending in 1. Four tabs make two rows of two, five a row of three
// above a row of two, with the rows 100 pixels apart.
TEST_F(PK7MainMenu, TheGridTakesOneRowUpToThreeTabsThenRowsOfTwoOrThree) {
    struct Case {
        std::vector<int> counts;
        std::vector<CQMRect> buttons;
        const char* first;
        int label;
    };
    const std::vector<Case> cases = {
        {{1}, {{75, 126, 90, 90}}, "HOME2", 29},
        {{1, 1, 1}, {{5, 136, 70, 70}, {85, 136, 70, 70}, {165, 136, 70, 70}}, "HOME1", 22},
        {{1, 1, 1, 1}, {{35, 86, 70, 70}, {135, 86, 70, 70}, {35, 186, 70, 70}, {135, 186, 70, 70}}, "HOME1", 22},
        {{1, 1, 1, 1, 1}, {{5, 86, 70, 70}, {85, 86, 70, 70}, {165, 86, 70, 70}, {25, 186, 70, 70}, {145, 186, 70, 70}}, "HOME1", 22},
    };
    for (const Case& c : cases) {
        CPK7_ZQ_Page* page = Menu(c.counts);
        ASSERT_NE(page, nullptr);
        std::vector<CQMRect> rects;
        for (const CPK7Button* button : page->TabButtons()) rects.push_back(button->Rect());
        // Comparing the whole lists checks number, order and place together. Each count here is 1,
        // so the size printed on failure is the number of tabs.
        EXPECT_EQ(rects, c.buttons) << c.counts.size();
        EXPECT_EQ(page->TabButtons()[0]->Picture(), CQMString(c.first));
        const CPK7TextWindow* label = LabelUnder(page, page->TabButtons()[0]);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Rect().height, c.label) << c.counts.size();
        EXPECT_EQ(label->Rect().y, page->TabButtons()[0]->Rect().Bottom() + 11);
    }
}

TEST_F(PK7MainMenu, AHeldTabOpensItsOverviewWithMoreThanOneEntryAndItsPageOtherwise) {
    // Three systems must lead to the overview, page 102, and a single one straight to page 2.
    for (int systems : {3, 1}) {
        CPK7_ZQ_Page* page = Menu({1, 0, systems});
        ASSERT_EQ(page->TabButtons().size(), 2u);
        RecordPages();
        log.clear();
        // With false the touch stays down, and it is lifted by the kTouchUp at the end of the
        // round.
        ASSERT_TRUE(Tap(page->TabButtons()[1]->Rect(), false));
        // After 400 ms the touch is not yet a long one. The two turns give a page opened too early
        // the chance to show in the log. The next 200 ms bring the touch to 600 ms, which must
        // open the page without a release.
        Advance(400);
        Turns(2);
        EXPECT_TRUE(log.empty());
        Advance(200);
        ASSERT_TRUE(Until([&] { return !log.empty(); }));
        EXPECT_EQ(log[0], systems > 1 ? "page 102 102" : "page 2 2");
        ASSERT_TRUE(Touch(Sim::kTouchUp, 0, 0));
        // The next round's menu has to be a real page again, not a recording one.
        device->SetPageMaker(nullptr);
    }
}

TEST_F(PK7MainMenu, AShortTouchOpensTheTabWithTheEntryLinkedToTheZone) {
    // Keypads 41 to 43, the zone linked to the third.
    CPK7_ZQ_Page* page = Menu({0, 1, 0, 0, 3}, {{ZoneID(0), 43, CPK7Device::kNone, CPK7Device::kNone, CPK7Device::kNone}});
    ASSERT_EQ(page->TabButtons().size(), 2u);
    RecordPages();
    ASSERT_TRUE(Tap(page->TabButtons()[1]->Rect()));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "page 4 4");
    // This is the place in the list, not the ID: 43 is third among 41, 42 and 43, so the index is
    // 2.
    EXPECT_EQ(device->CurrentIndex(CPK7Device::kKeypadTabs), 2);
}

TEST_F(PK7MainMenu, TheDisplayBarLocksTheDisplayAndTheActiveViewStandsInForTheGrid) {
    // The zone's on-screen display, not locked.
    tablet = CTablet(ZoneID(0), 0);
    CTabletServer::AddTablet(&tablet);
    CPK7_ZQ_Page* page = Menu({1, 1});
    // Mode 1 is a display that is not locked, mode 2 a locked one.
    ASSERT_EQ(page->DisplayMode(), 1);
    ASSERT_NE(page->DisplayBar(), nullptr);
    EXPECT_EQ(page->DisplayBar()->Rect(), CQMRect(0, 298, 240, 22));
    EXPECT_FALSE(page->DisplayBar()->IsLit());
    EXPECT_EQ(page->TabButtons().size(), 2u);
    // Other keys are taken and do nothing while there is a display.
    EXPECT_TRUE(Press(kLeftKey).empty());
    // The middle key locks it: the large picture and the words replace the grid.
    Press(kMiddleKey);
    EXPECT_TRUE(tablet.IsDisplayLocked());
    EXPECT_EQ(page->DisplayMode(), 2);
    EXPECT_TRUE(page->DisplayBar()->IsLit());
    EXPECT_TRUE(page->TabButtons().empty());
    // The picture lies two levels down, inside a child of the page, and one match among all the
    // inner windows is enough.
    bool picture = false;
    for (const auto& child : page->Children())
        for (const auto& inner : child->Children())
            if (auto* icon = dynamic_cast<CPK7IconWindow*>(inner.get())) picture |= icon->Picture() == CQMString("ZQ_LARGE");
    EXPECT_TRUE(picture);
    // And again unlocks it.
    Press(kMiddleKey);
    EXPECT_FALSE(tablet.IsDisplayLocked());
    EXPECT_EQ(page->TabButtons().size(), 2u);
    // A display locked elsewhere is seen within half a second.
    tablet.SetStateWord(1);
    Advance(500);
    ASSERT_TRUE(Until([&] { return page->DisplayMode() == 2; }));
    EXPECT_TRUE(page->TabButtons().empty());
}

TEST_F(PK7MainMenu, TheMenuKeyShowsTheMenuAndItsHomeButtonTheHomePage) {
    ASSERT_TRUE(Reconfigure(0, CPK7Device::kNone, Tabs({1, 0, 0, 0, 1})));
    // The home page is shown first so that the menu has a page to replace, whose number
    // ReplacedID() then gives.
    Show<CPK7BaseWindow>(0);
    ASSERT_TRUE(Say(Sim::Button(Sim::kButtonDown, 60)));
    ASSERT_TRUE(Say(Sim::Button(Sim::kButtonUp, 60)));
    auto* page = dynamic_cast<CPK7_ZQ_Page*>(device->CurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ReplacedID(), 0);
    ASSERT_EQ(page->TabButtons().size(), 2u);
    EXPECT_EQ(page->TabButtons()[0]->Picture(), CQMString("HOME2"));
    ASSERT_TRUE(Tap(page->TabButtons()[0]->Rect()));
    ASSERT_NE(device->CurrentPage(), nullptr);
    EXPECT_EQ(device->CurrentPage()->PageID(), 0);
}

TEST_F(PK7MainMenu, WithoutADisplayNoKeyIsTaken) {
    CPK7_ZQ_Page* page = Menu({1, 1});
    // Called directly instead of through Press(), because the result tells whether the key was
    // taken. With a display the left key is taken, even though it does nothing.
    EXPECT_FALSE(page->OnKeyDown(CPK7Device::kSelect));
    EXPECT_FALSE(page->OnKeyDown(CPK7Device::kLeft));
}

}  // namespace
