// The pool page's equipment view with its tabs and the bodies' view, and the connection view,
// on the panel logged in to the fake controller.
#include <gtest/gtest.h>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/pages/control/climate/setpointbox.h"
#include "brevant/pages/control/pool/poolbodypage.h"
#include "brevant/pages/control/pool/poolconnectpage.h"
#include "brevant/pages/control/pool/poolfeaturespage.h"
#include "brevant/pages/control/pool/poollightpanels.h"
#include "brevant/pages/control/pool/poollightspage.h"
#include "brevant/pages/control/pool/poolmainpage.h"
#include "brevant/pages/control/pool/poolpages.h"
#include "brevant/pages/control/pool/poolsetpointcontrol.h"
#include "brevant/pages/control/pool/pooltwnd.h"
#include "brevant/pages/control/pool/tests/poolfixture.h"
#include "brevant/ui/choiceitem.h"
#include "brevant/ui/dividerwnd.h"
#include "brevant/ui/editwnd.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/scrollstrip.h"
#include "brevant/ui/tabstrippanel.h"
#include "common/qmoblist.h"

namespace {

using namespace pooltest;
using calendartest::Text;
using poolrecords::Circuit;
using poolrecords::Status;

// The window's rectangle in its parent.
CQMRect RectIn(const CQMWindow* w) { return {w->GetLeft(), w->GetTop(), w->GetWidth(), w->GetHeight()}; }

// The entries come from a static function and need only a model, so the tab set can be checked for
// many configurations without building a page. Each tab is compared as its caption and command.
Tabs TabsOf(const CPoolModel& model) {
    CQMObList entries;
    CPoolMainPage::GetTabEntries(model, entries);
    return TakeTabs(entries);
}

class PoolMainPageTest : public PoolViewTest {
protected:
    // The page shows the model as it is at this moment, so a test that changes config has to call
    // Remodel() before it.
    CPoolMainPage* Page() { return Put(new CPoolMainPage(wnd, PageRect(), model.get())); }
    // The strip's tab of the command.
    static CQMPushButton* TabButton(CPoolMainPage* page, int command) {
        // Strip children other than push buttons are passed over; null means there is no tab with
        // that command.
        for (CQMWindow* w = page->GetTabPanel()->GetStrip()->GetFirstChild(); w; w = w->GetNextSibling())
            if (auto* button = dynamic_cast<CQMPushButton*>(w); button && button->GetCommandId() == command) return button;
        return nullptr;
    }
};

TEST_F(PoolMainPageTest, TabsFollowTheBodiesTheFeaturesAndTheExtendedEquipment) {
    constexpr int kExtended = CPoolMainPage::kExtendedEquipment;
    // These three bits together bring the tabs 1004 to 1006, but only next to the extended option.
    // The same bits without it leave the three standard tabs.
    constexpr std::uint32_t kAll = CPoolModel::kChemistryController | CPoolMainPage::kChlorinator | CPoolMainPage::kFirstPump;
    const Tabs standard = {{"Pool/Spa", 1000}, {"Features", 1001}, {"Lights", 1002}};
    // The first caption names the bodies that exist. Circuit 1 is the spa and circuit 6 the pool:
    // without 1 it reads "Pool", without 6 "Spa", and the command stays 1000 in both cases.
    const struct {
        int options;
        std::uint32_t equipment;
        int without;  // a circuit id taken out, 0 none
        Tabs tabs;
    } cases[] = {
        {0, 0, 0, standard},
        {0, kAll, 0, standard},  // the equipment counts only when extended
        {kExtended, kAll, 0,
         {{"Pool/Spa", 1000}, {"Features", 1001}, {"Lights", 1002}, {"Delays &\nAlerts", 1003}, {"IntelliChem", 1004},
          {"Chlorinator", 1005}, {"IntelliFlo\nPool Light", 1006}}},
        {kExtended, 0, 0, {{"Pool/Spa", 1000}, {"Features", 1001}, {"Lights", 1002}, {"Delays &\nAlerts", 1003}}},
        {kExtended, 0x30, 0, {{"Pool/Spa", 1000}, {"Features", 1001}, {"Lights", 1002}, {"Delays &\nAlerts", 1003}}},
        {kExtended, 0x20, 0, {{"Pool/Spa", 1000}, {"Features", 1001}, {"Lights", 1002}, {"Delays &\nAlerts", 1003}}},
        {0, 0, 1, {{"Pool", 1000}, {"Features", 1001}, {"Lights", 1002}}},
        {0, 0, 6, {{"Spa", 1000}, {"Features", 1001}, {"Lights", 1002}}},
    };
    // The circuit with number 3 is "Pool Light", which becomes the second line of the pump tab's
    // caption.
    config.pumps[0] = 0x83;  // named by circuit number 3
    Open();
    for (const auto& k : cases) {
        // Each case changes a copy, so a circuit taken out for one row is back for the next.
        Configuration c = config;
        c.options = k.options;
        c.equipment = k.equipment;
        // The id must be in the configuration: find_if would otherwise return end(), which erase
        // does not accept.
        if (k.without)
            c.circuits.erase(std::find_if(c.circuits.begin(), c.circuits.end(), [&](const Circuit& x) { return x.id == k.without; }));
        EXPECT_EQ(TabsOf(*Model(c)), k.tabs) << k.options << " " << k.equipment << " " << k.without;
    }
}

TEST_F(PoolMainPageTest, ThePageOpensOnTheFirstTabsView) {
    Open();
    CPoolMainPage* page = Page();
    // The tab panel fills the whole page, and the view sits in its content panel, not directly on
    // the page.
    EXPECT_EQ(page->GetTabPanel()->GetScreenRect(), page->GetScreenRect());
    EXPECT_NE(dynamic_cast<CPoolBodyPage*>(page->GetView()), nullptr);
    EXPECT_EQ(page->GetView()->GetParent(), page->GetTabPanel()->GetContentPanel());
    // Index and command go together: index 0 is command 1000, index 1 is 1001, index 2 is 1002.
    EXPECT_EQ(page->GetCurrentIndex(), 0);
    EXPECT_TRUE(TabButton(page, 1000)->IsSelected());
    // The strip writes the caption in capitals; the entry itself holds "Pool/Spa".
    EXPECT_EQ(Text(TabButton(page, 1000)->GetText()), "POOL/SPA");

    // Without bodies the features come first.
    config.circuits = {{3, "Cleaner", 9, 2, 2}};
    // The only circuit left is neither 1 nor 6, so there is no body. The page then starts with
    // index 1, the index of command 1001, and not with 0.
    Remodel();
    CPoolMainPage* features = Page();
    EXPECT_EQ(features->GetCurrentIndex(), 1);
    EXPECT_NE(dynamic_cast<CPoolFeaturesPage*>(features->GetView()), nullptr);
    EXPECT_TRUE(TabButton(features, 1001)->IsSelected());
}

TEST_F(PoolMainPageTest, SwitchingTabsSlidesAndBringsBackTheMainBar) {
    Open();
    CPoolMainPage* page = Page();
    PaintScreen();
    // Kept to compare the object itself: a view of the same class built anew would not pass the
    // check after the first tap.
    CPoolViewWnd* bodies = page->GetView();
    // The bar is moved out of mode 0 first; otherwise the tap's return to mode 0 could not be
    // seen.
    Animated([&] { bar->SetBarMode(1); });
    ASSERT_EQ(bar->GetBarMode(), 1);

    // Tapping the tab already shown still has an effect: it leaves the view alone but resets the
    // bar.
    Animated([&] { Tap(TabButton(page, 1000)); });
    EXPECT_EQ(page->GetView(), bodies) << "the shown tab keeps its view";
    EXPECT_EQ(bar->GetBarMode(), 0);

    Animated([&] { Tap(TabButton(page, 1002)); });
    EXPECT_EQ(page->GetCurrentIndex(), 2);
    EXPECT_NE(dynamic_cast<CPoolLightsPage*>(page->GetView()), nullptr);

    // The command goes straight to the page without a tap and must switch the view just as a tab
    // does.
    Animated([&] { page->SendCommand(CPoolMainPage::kCmdBodies); });
    ASSERT_NE(dynamic_cast<CPoolBodyPage*>(page->GetView()), nullptr);
    EXPECT_EQ(page->GetCurrentIndex(), 0);
    // One millisecond past the repaint interval, so that UpdateScreen() also repaints what the
    // slide left dirty.
    clock.Advance(CMainWnd::kDirtyRepaintMs + 1);
    wnd->UpdateScreen();
    // The bodies are on the screen as the tree paints them.
    const CQMRect content = page->GetView()->GetScreenRect();
    // The window tree is painted again into a bitmap of the window's size and serves as the
    // expected picture. Outside the content the screen is compared with itself, so only the
    // bodies' area can fail.
    CDIBDC tree(wnd->GetWidth(), wnd->GetHeight(), 0, 0, 0, 0u);
    wnd->Paint(&tree, 1);
    pixeltest::ExpectPixels("pool-main-back-to-bodies", Screen(), [&](int x, int y) {
        return content.IsPointInside(x, y) ? *tree.GetPixelAddress(x, y) : ScreenPixel(x, y);
    });

    page->SendCommand(1999);  // outside the page's commands: nothing changes
    EXPECT_EQ(page->GetCurrentIndex(), 0);
}

TEST_F(PoolMainPageTest, TheBodiesViewHasAColumnEachOrTheOneBodyCentred) {
    Open();
    // The same metric is the margin around the area and the distance between the two columns.
    const int gap = CTheme::CurrentMetric(39);
    CPoolBodyPage* both = Put(new CPoolBodyPage(wnd, {0, 100, 700, 300}, model.get()));
    ASSERT_NE(both->GetPanel(0), nullptr);
    ASSERT_NE(both->GetPanel(1), nullptr);
    ASSERT_NE(both->GetDivider(), nullptr);
    EXPECT_FALSE(both->GetDivider()->IsHorizontal());
    // The divider stands upright with its middle at 350, half of the page's width of 700.
    EXPECT_EQ(both->GetDivider()->GetLeft() + both->GetDivider()->GetWidth() / 2, 350);
    const CQMRect area{gap, gap, 700 - 2 * gap, 300 - 2 * gap};
    // Rectangles are relative to the page, so the top is the gap and the page's own offset of 100
    // does not appear. Column 0 is the pool, column 1 the spa.
    EXPECT_EQ(RectIn(both->GetPanel(0)), area.CreateXSection(0, 2, gap));
    EXPECT_EQ(RectIn(both->GetPanel(1)), area.CreateXSection(1, 2, gap));
    // Each circuit entry links to the button that shows it, and that button must be on the panel
    // of the circuit's own body.
    EXPECT_EQ(model->FindCircuit(6)->m_pViewLink, both->GetPanel(0)->GetCircuitButton(model->FindCircuit(6)));
    EXPECT_EQ(model->FindCircuit(1)->m_pViewLink, both->GetPanel(1)->GetCircuitButton(model->FindCircuit(1)));

    config.circuits.erase(config.circuits.begin());  // no spa
    // The circuit is gone from config only; the model has to be built again before a page can show
    // one body.
    Remodel();
    CPoolBodyPage* one = Put(new CPoolBodyPage(wnd, {0, 100, 700, 300}, model.get()));
    EXPECT_EQ(one->GetPanel(1), nullptr);
    EXPECT_EQ(one->GetDivider(), nullptr);
    // A single body takes half of the area's width at full height, in the middle. With a gap of 20
    // the area is 660 wide, so the panel would be 330 wide from x = 185.
    CQMRect half = area;
    half.CenterDownTo(area.width / 2, area.height);
    EXPECT_EQ(RectIn(one->GetPanel(0)), half);
}

// The equipment view as the pool page shows it: the status reaches the bodies.
class PoolEquipmentPageTest : public PoolPageTest {
protected:
    // The base set-up runs first, then the pool pages are registered for the top page, whose views
    // the tests examine.
    void SetUp() override {
        PoolPageTest::SetUp();
        RegisterPoolPages();
    }
};

TEST_F(PoolEquipmentPageTest, TheStatusReachesTheBodyPanels) {
    CPoolTopPage* page = OpenPageWithOptions(0);
    ASSERT_NE(page, nullptr);
    auto* main = dynamic_cast<CPoolMainPage*>(page->GetView());
    ASSERT_NE(main, nullptr);
    auto* bodies = dynamic_cast<CPoolBodyPage*>(main->GetView());
    ASSERT_NE(bodies, nullptr);
    Status s;
    // A body is given as water temperature, heat status, heat set point, cool set point and heat
    // mode, pool before spa. So the pool is at 79 with set point 84 in mode 3, and the spa at 101
    // with 104 in mode 2.
    s.bodies = {{79, 0, 84, 0, 3}, {101, 2, 104, 0, 2}};
    // Circuit 1, the spa, is on. Circuit 6, the pool, is off with its pending flag set.
    s.circuits = {{1, 1}, {6, 0, 0, 0, 0, 1}};
    DeliverStatus(page, s);
    CPoolBodyPanel* pool = bodies->GetPanel(0);
    CPoolBodyPanel* spa = bodies->GetPanel(1);
    // The control's title carries the measured temperature and box B the heat set point.
    EXPECT_EQ(pool->GetSetPointControl()->GetTitle()->GetValue(), 79);
    EXPECT_EQ(pool->GetSetPointControl()->GetBoxB()->GetValue(), 84);
    EXPECT_EQ(spa->GetSetPointControl()->GetTitle()->GetValue(), 101);
    EXPECT_EQ(pool->GetHeatMode(), 3);
    EXPECT_EQ(spa->GetHeatMode(), 2);
    // Heat mode 3 is the heater, so that mode button must be the selected one.
    EXPECT_TRUE(pool->GetModeButton(CPoolBodyPanel::kModeHeater)->IsSelected());
    // The model is taken from the pool tile in the bar; its circuit entry is the key to the button
    // on the spa's panel.
    CPoolModel* model = dynamic_cast<CPoolTile*>(bar->FindTab(CPoolTile::kType))->GetModel();
    EXPECT_TRUE(spa->GetCircuitButton(model->FindCircuit(1))->IsSelected());

    // The controller goes to service mode: the connection view says so.
    s.connection = 3;
    // The status replaces the equipment view by the connection view, so main, bodies and the
    // panels must not be used after this.
    Animated([&] { DeliverStatus(page, s); });
    auto* connect = dynamic_cast<CPoolConnectPage*>(page->GetView());
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(connect->GetState(), CPoolConnectPage::kServiceMode);
}

class PoolConnectPageTest : public PoolViewTest {
protected:
    // The page is built on the present model, so the connection state has to be set before the
    // call if its first banner is to show it.
    CPoolConnectPage* Page() { return Put(new CPoolConnectPage(wnd, PageRect(), model.get())); }
    // The banner's rectangle on the screen.
    static CQMRect Banner(CPoolConnectPage* page) {
        // The banner is 600 by 125 in the middle of the page, with half the height rounded down to
        // 62. On a page of 800 by 480 at the origin it would be at (100, 178).
        const CQMRect r = page->GetScreenRect();
        return {r.x + r.width / 2 - 300, r.y + r.height / 2 - 62, 600, 125};
    }
};

TEST_F(PoolConnectPageTest, TheBannerTellsTheStateInItsColour) {
    // Connection 7 stands for a value without a text of its own: it is treated as connecting, like
    // 0.
    const struct {
        std::uint8_t connection;
        int state;
        const char* text;
    } cases[] = {
        {0, CPoolConnectPage::kConnecting, "Connecting to Pool Controller\nPlease Wait..."},
        {2, CPoolConnectPage::kSynchronising, "Synchronizing, Please Wait..."},
        {3, CPoolConnectPage::kServiceMode, "System is in Service Mode"},
        {7, CPoolConnectPage::kConnecting, "Connecting to Pool Controller\nPlease Wait..."},
    };
    Open();
    UseFont(u"ConectigtPlrWa.SyhzsMd", 40);
    for (const auto& k : cases) {
        // Each case gets a new page after the change, so the state is right at once and does not
        // wait for the periodic check.
        model->m_byConnectionState = k.connection;
        CPoolConnectPage* page = Page();
        EXPECT_EQ(page->GetState(), k.state);
        EXPECT_EQ(Text(CPoolConnectPage::BannerText(k.state)), k.text);
        PaintScreen();
        const CQMRect banner = Banner(page);
        const COLORREF face = page->GetFaceColor();
        const COLORREF tint = CPoolConnectPage::BannerColour(k.state);
        // Inside the rim the face leans to the state's colour, more towards the bottom.
        const auto lean = [&](int y) {
            // The point 30 pixels in is inside the rim. Only the tint's own channel is compared
            // with the page's face: the low byte of a COLORREF is red, the middle one green, and
            // the remaining case is blue.
            const COLORREF c = RGB565ToColorRef(ScreenPixel(banner.x + 30, y));
            const int channel = tint == 0x0000FF ? GetRValue(c) - GetRValue(face)
                                : tint == 0x00FF00 ? GetGValue(c) - GetGValue(face)
                                                   : GetBValue(c) - GetBValue(face);
            return channel;
        };
        EXPECT_GT(lean(banner.y + 20), 0) << k.text;
        // The difference 20 pixels above the bottom must exceed the one 20 pixels below the top,
        // which tells a gradient from an even tint.
        EXPECT_GT(lean(banner.Bottom() - 20), lean(banner.y + 20)) << k.text;
        // Two pixels outside either side the face is untouched, which fixes the banner's width as
        // well as its place.
        EXPECT_EQ(ScreenPixel(banner.x - 2, banner.y + 60), ToRGB565(face));
        EXPECT_EQ(ScreenPixel(banner.Right() + 2, banner.y + 60), ToRGB565(face));
        int white = 0;
        // The middle row of the banner crosses the text; one pixel of pure white is enough, since
        // the tinted face does not give that colour.
        for (int x = banner.x; x <= banner.Right(); ++x) white += ScreenPixel(x, banner.y + 62) == ToRGB565(0xFFFFFF);
        EXPECT_GT(white, 0) << "the text in white";
    }
}

TEST_F(PoolConnectPageTest, TheBannerIsRebuiltWithin250MsOfAChangeAndOnlyThen) {
    Open();
    model->m_byConnectionState = 0;
    CPoolConnectPage* page = Page();
    PaintScreen();
    const CDIBDC* first = page->GetBanner();
    ASSERT_NE(first, nullptr);
    // Two full intervals pass without a change. The pointer stays the same, so the check alone
    // does not draw a new banner.
    Idle(CPoolConnectPage::kCheckMs + 1);
    Idle(CPoolConnectPage::kCheckMs + 1);
    EXPECT_EQ(page->GetBanner(), first) << "no change: the same banner";

    model->m_byConnectionState = 2;
    // The change is made in the model without telling the page. At 250 ms per check the first wait
    // is 125 ms, too short; the second adds 126 ms, and 251 ms lies past the check.
    Idle(CPoolConnectPage::kCheckMs / 2);
    EXPECT_EQ(page->GetState(), CPoolConnectPage::kConnecting) << "not looked at yet";
    Idle(CPoolConnectPage::kCheckMs / 2 + 1);
    EXPECT_EQ(page->GetState(), CPoolConnectPage::kSynchronising);
    ASSERT_NE(page->GetBanner(), nullptr) << "repainted at once";
    const CQMRect banner = Banner(page);
    // The sample is taken near the bottom, where the tint is strongest, and from the screen, so it
    // proves the repaint and not just the new state.
    const COLORREF c = RGB565ToColorRef(ScreenPixel(banner.x + 30, banner.Bottom() - 20));
    EXPECT_GT(GetBValue(c), GetBValue(page->GetFaceColor())) << "the screen shows the blue banner";
}

// The top page's records reach the views of the equipment page's tabs.
TEST_F(PoolEquipmentPageTest, NoticesReachTheLightCommandsAndStatusesTheFeatures) {
    Configuration c = Backyard();
    // IntelliBrite gives the lights page its tabs, and with them the colour panel that can show a
    // notice.
    c.equipment = CPoolLightsPage::kIntelliBrite;
    MakePoolWindow(&c);
    CPoolTopPage* page = OpenPage();
    ASSERT_NE(page, nullptr);
    auto* main = dynamic_cast<CPoolMainPage*>(page->GetView());
    ASSERT_NE(main, nullptr);

    Animated([&] { main->SendCommand(CPoolMainPage::kCmdFeatures); });
    auto* features = dynamic_cast<CPoolFeaturesPage*>(main->GetView());
    ASSERT_NE(features, nullptr);
    Status s;
    // Circuit 3 is on and circuit 20 off, so the two buttons must differ; a status that selected
    // both would fail.
    s.circuits = {{3, 1}, {20, 0}};
    DeliverStatus(page, s);
    // Nothing is started here; the step only lets the animated run pass before the buttons are
    // read.
    Animated([] {});
    EXPECT_TRUE(features->GetButton(0)->IsSelected());   // the cleaner
    EXPECT_FALSE(features->GetButton(1)->IsSelected());  // aux 7

    Animated([&] { main->SendCommand(CPoolMainPage::kCmdLights); });
    auto* lights = dynamic_cast<CPoolLightsPage*>(main->GetView());
    ASSERT_NE(lights, nullptr);
    ASSERT_NE(lights->GetTabs(), nullptr);
    auto* colours = dynamic_cast<CPoolColorPanel*>(lights->GetTabs()->GetView());
    ASSERT_NE(colours, nullptr);
    // The notice is addressed to the top page, which has to hand it down through the equipment
    // page and the lights page to the colour panel. The numbers come before the text: code 3, step
    // 1 of 2, hence the level of 50.
    CQMMSG notice(page->ID(), pool::kMsgNotice);
    for (int v : {3, 1, 2}) notice.PutInt(v);
    notice.PutString(CQMString("Color Sync"));
    Deliver(WireRecord::From(notice));
    // Button 3 is taken by its index here, not by its code.
    EXPECT_TRUE(colours->GetButtons().GetButton(3)->IsBlinking());
    EXPECT_EQ(colours->GetProgressBar()->GetValue(), 50);
}

}  // namespace
