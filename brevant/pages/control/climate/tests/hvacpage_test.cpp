// The HVAC page of a climate tile item: its side bar by the thermostat's page features, the view
// it opens on, the controller's layout for an item without a model, the side bar under a popup,
// and what releasing the pages resets.
#include "brevant/pages/control/climate/hvacpage.h"

#include <string>

#include "brevant/pages/control/climate/hvactempview.h"
#include "brevant/pages/control/climate/tests/climatefixture.h"
#include "brevant/ui/layoutwnd.h"
#include "brevant/ui/popupwnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/sidebar.h"

namespace {

namespace tr = thermostatrecords;
using climatetest::IntsOf;
using qmtest::WireRecord;
using tr::Text;

// Opens the HVAC page as a user would, by selecting the climate tab on a built main window, then
// reads back its side bar, its view and the view remembered for next time. Open builds the house
// around thermostat 5 with the wanted page features and hands over to Show, which a test may also
// call by itself after building another tile. The remembered view is static in CClimateTile and
// outlives a page, so it is set before each opening. Tests that run several cases rebuild the
// whole fixture between them.
class HVACPageTest : public climatetest::ClimateTest {
protected:
    // The page of thermostat 5, opened from the tab with the remembered view.
    CHVACPage* Open(int features, int lastView, int height = 480) {
        tr::Config config = tr::HallConfig();
        config.pageFeatures = features;
        tr::Status status;
        if (!BuildHall(config, status, 800, height)) return nullptr;
        return Show(lastView);
    }
    // The remembered view has to be set before the tab is selected, because the page picks its
    // view while it opens. Returns null when the page that comes up is of another type.
    CHVACPage* Show(int lastView) {
        PaintScreen();
        CClimateTile::SetLastView(lastView);
        Animated([&] { bar->SelectTab(CClimateTile::kType, 0, nullptr, 0); });
        return dynamic_cast<CHVACPage*>(wnd->GetCurrentPage());
    }
    // Only temperature (1) and humidity (2) are shown by a CHVACTempView; for a schedules or
    // history view the cast fails and the result is 0.
    int ShownKind(CHVACPage* page) const {
        auto* view = dynamic_cast<CHVACTempView*>(page->GetViewWindow());
        return view ? view->GetKind() : 0;
    }
};

TEST_F(HVACPageTest, TheSideBarHasAButtonPerPageFeature) {
    const struct {
        int features;
        const char* buttons;  // as the bar shows them, upper case
    } cases[] = {
        {0xF, "TEMP:1 HUMIDITY:2 SCHEDULE:4 HISTORY:8 "},
        {0x5, "TEMP:1 SCHEDULE:4 "},
        {0x8, "HISTORY:8 "},
    };
    const char* icons[] = {"MAIN\\96PT\\SIDEBAR\\TEMP", "MAIN\\96PT\\OVERVIEW\\IRRIGATION",
                           "MAIN\\96PT\\SIDEBAR\\SCHEDULE", "MAIN\\96PT\\SIDEBAR\\HISTORY"};
    for (const auto& c : cases) {
        CHVACPage* page = Open(c.features, 1);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetPageTypeId(), 5002);
        CSideBar* side = page->GetSideBar();
        ASSERT_NE(side, nullptr);
        std::string buttons;
        int next = 0;  // the buttons in the order of the features
        // Walks the features from the lowest bit up. For 0x5, bit 0 is found at index 0 and bit 2
        // at index 1, while bits 1 and 3 give a negative index and are passed over.
        for (int bit = 0; bit < 4; ++bit) {
            const int i = side->FindValue(1 << bit);
            if (i < 0) continue;
            EXPECT_EQ(i, next++);
            buttons += Text(side->GetButton(i)->GetText()) + ":" + std::to_string(1 << bit) + " ";
            EXPECT_EQ(Text(side->GetButton(i)->GetIconName()), icons[bit]);
            EXPECT_EQ(side->GetButton(i)->GetLayoutCode(), 0x24);
        }
        // Equal counts prove that the bar has no button beyond those found for the four features.
        EXPECT_EQ(next, side->GetButtonCount());
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(side->GetWidth(), 80 * side->GetButtonCount());
        // Open builds a new window, so the old fixture is taken down first. The SetUp after it
        // also leaves a live fixture for the TearDown that the test framework runs at the end.
        TearDown();
        SetUp();
    }
}

TEST_F(HVACPageTest, ThePageOpensOnTheRememberedViewOrItsFallback) {
    const struct {
        int features, last, view;
    } cases[] = {
        {0xF, 2, 2},
        {0xF, 8, 8},
        {0x5, 2, 1},  // no humidity: temperature
        {0xA, 4, 2},  // no schedules: humidity
        {0xC, 1, 8},  // neither temperature nor humidity: history
    };
    for (const auto& c : cases) {
        CHVACPage* page = Open(c.features, c.last);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetView(), c.view) << c.features << " " << c.last;
        // The fallback is remembered too: features 0x5 with a last view of 2 leave 1 behind.
        EXPECT_EQ(CClimateTile::GetLastView(), c.view);
        EXPECT_EQ(ShownKind(page), c.view < 4 ? c.view : 0);
        const int selected = page->GetSideBar()->GetSelectedValue();
        EXPECT_EQ(selected, c.view) << c.features;
        TearDown();
        SetUp();
    }
}

TEST_F(HVACPageTest, AnItemWithoutAModelShowsTheControllersLayout) {
    std::vector<std::vector<std::int32_t>> asked;
    controller.OnRequest(CLayoutWnd::kMsgLayoutRequest, [&](const WireRecord& request) {
        asked.push_back(IntsOf(request));
        // The reply goes to the sender of the request under the next message id, and carries an
        // empty layout.
        return std::vector<WireRecord>{{request.senderId, CLayoutWnd::kMsgLayoutRequest + 1, deftest::LayoutData({})}};
    });
    ServeDisplayCode(0);
    ServeList({{7, "Attic", CClimateTile::kNoModel}}, 1);
    tile = Build();
    ASSERT_NE(tile, nullptr);
    CHVACPage* page = Show(1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetModel(), nullptr);
    EXPECT_EQ(page->GetSideBar(), nullptr);
    auto* layout = dynamic_cast<CLayoutWnd*>(page->GetViewWindow());
    ASSERT_NE(layout, nullptr);
    // The layout fills the page less a margin of 10 pixels.
    CQMRect inner = page->GetScreenRect();
    inner.Inset(10, 10);
    EXPECT_EQ(layout->GetScreenRect(), inner);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].at(0), 7);
}

TEST_F(HVACPageTest, UnderAPopupTheSideBarGoesBackToTheShownView) {
    CHVACPage* page = Open(0xF, 1);
    ASSERT_NE(page, nullptr);
    CSideBar* side = page->GetSideBar();
    CQMWindow* shown = page->GetViewWindow();
    CPopupWnd popup(wnd, {100, 100, 200, 100}, u"Title");
    wnd->OpenPopupWindow(&popup);
    // Select moves only the bar's own selection, here to humidity at index 1; the page acts when
    // the command reaches it.
    side->Select(1, 0);
    page->SendCommand(CHVACPage::kCmdSideBar);
    EXPECT_EQ(side->GetSelectedIndex(), 0);
    EXPECT_EQ(page->GetViewWindow(), shown);
    wnd->ClosePopup(0);

    side->Select(1, 0);
    // The same selection and command as before, now without a popup, do change the view.
    Animated([&] { page->SendCommand(CHVACPage::kCmdSideBar); });
    EXPECT_EQ(page->GetView(), 2);
    EXPECT_EQ(ShownKind(page), 2);
    EXPECT_EQ(CClimateTile::GetLastView(), 2);
    page->SendCommand(1001);  // other commands stop at the page
    EXPECT_EQ(page->GetView(), 2);
}

TEST_F(HVACPageTest, ReleasingThePagesDropsTheZoomAndTheRememberedView) {
    CHVACPage* page = Open(0xF, 2);
    ASSERT_NE(page, nullptr);
    EXPECT_NE(tile->GetZoom(), nullptr);
    // The remembered view drops from 2 to 1 even though a page is kept.
    tile->ReleasePages(page);  // the page kept keeps the zoom it shares
    EXPECT_NE(tile->GetZoom(), nullptr);
    EXPECT_EQ(CClimateTile::GetLastView(), 1);
    // The tab leaves the page first, so that it is not the current one when every page is
    // released.
    Animated([&] { bar->SelectTab(CMainTab::kTypeHome, -1, nullptr, 0); });
    tile->ReleasePages(nullptr);
    EXPECT_EQ(tile->GetZoom(), nullptr);
    EXPECT_EQ(CClimateTile::GetLastView(), 1);
}

}  // namespace
