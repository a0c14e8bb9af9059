/*
 * Checks how the settings view asks for a layout, scales its definitions into controls, switches
 * between pages and copes with a cached, truncated or absent reply. Where a reply is wanted, the
 * test arranges it before making the view, since making it sends the request and builds the
 * controls. Pages are told apart by colour: each of the three served pages has a patch of its own
 * tint, and painted pixels are sorted back into tints to see which page is on screen.
 */
#include "brevant/pages/media/zone/mediasettingsview.h"

#include "brevant/pages/media/controls/layouttogglebutton.h"
#include "brevant/pages/media/zone/medialayoutpage.h"
#include "brevant/pages/media/controls/tests/layoutfixture.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/scrollstrip.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/tabstrippanel.h"
#include "brevant/ui/tests/animationfixture.h"

namespace {

using layouttest::Definition;
using layouttest::Ints;
using layoutrecords::Page;

constexpr int kLayout = 40;
constexpr int kZone = 3;
constexpr int kToggle = 77;
constexpr int kMargin = 10;  // theme metric 40
const CQMRect kPlace{100, 50, 530, 300};

// A command button of one colour over the rectangle: what a page shows.
Definition Patch(COLORREF face, int x = 0, int y = 0, int width = 255, int height = 255) {
    Definition d;
    d.type = 124;
    d.id = 500;
    d.faceColor = face;
    d.x = x;
    d.y = y;
    d.width = width;
    d.height = height;
    return d;
}

Definition ToggleDef() {
    Definition d;
    d.type = 125;
    d.id = kToggle;
    d.caption = "Loud";
    d.style[0] = layouttest::kFontSize;
    // 51 is a fifth of 255, so the toggle starts a fifth of the way in and takes up a fifth of
    // each side.
    d.x = d.y = d.width = d.height = 51;
    return d;
}

// Pages of a red, a green and a blue patch; the patches shade their faces, so a pixel is told
// by its strongest channel.
const COLORREF kPageColours[] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)};
// The values follow the order of kPageColours, so a tint is also the index of its page.
constexpr int kRed = 0, kGreen = 1, kBlue = 2, kNone = -1;

// Unpacks a 5-6-5 pixel and doubles the 5-bit channels to bring them near green's range. A channel
// wins when it exceeds twice the sum of the others plus 8: r = 50 with g = b = 0 passes (50 > 8),
// a grey of 50, 50, 50 fails (50 > 208), and the 8 keeps near-black pixels out.
int Tint(std::uint16_t p) {
    const int r = (p >> 11) * 2, g = (p >> 5) & 63, b = (p & 31) * 2;  // on 0..63
    if (r > 2 * (g + b) + 8) return kRed;
    if (g > 2 * (r + b) + 8) return kGreen;
    if (b > 2 * (r + g) + 8) return kBlue;
    return kNone;
}

class SettingsViewTest : public layouttest::LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        theme.SetMetric(40, kMargin);
    }
    CMediaSettingsView* MakeView(int layout = kLayout) {
        auto* view = new CMediaSettingsView(host.get(), kPlace, CQMWindow::kKindPlain, layout, kZone);
        host->AddChild(view);
        return view;
    }
    // Three pages of one colour each.
    void ServeThreePages() {
        std::vector<Page> pages;
        for (int i = 0; i < 3; ++i)
            pages.push_back({"Page " + std::to_string(i), "", {Patch(kPageColours[i])}});
        SetLayout(kLayout, pages);
    }
    int CountTint(const CQMRect& r, int tint) {
        int n = 0;
        for (std::uint16_t p : Pixels(r)) n += Tint(p) == tint;
        return n;
    }
    // Needs a view of several pages: with a single page the tab strip is null.
    static CQMPushButton* Tab(CMediaSettingsView* v, int i) { return v->GetTabStrip()->GetStrip()->GetButton(i); }
};

TEST_F(SettingsViewTest, OnePageBuildsItsScaledControlsInTheViewNestedAndWithTheZoneAsContext) {
    Definition far = Patch(RGB(9, 9, 9), 255, 0, 0, 10);  // an empty rectangle: no control
    Definition unknown = Patch(RGB(9, 9, 9));
    unknown.type = 154;  // a type without a control class
    SetLayout(kLayout, {{"Audio", "", {Patch(RGB(200, 0, 0)), unknown, ToggleDef(), far}}});
    const std::size_t from = Mark();
    CMediaSettingsView* v = MakeView();
    EXPECT_EQ(SentInts(CMediaSettingsView::kMsgLayoutRequest, from), (std::vector<Ints>{{kLayout, 2}}));
    EXPECT_EQ(v->GetTabStrip(), nullptr);
    ASSERT_EQ(v->GetPageCount(), 1);
    // The fourth definition is still there: an unknown type or an empty rectangle stays in the
    // page's data and is passed over when controls are made.
    EXPECT_EQ(v->GetLayoutPage(0)->m_defs.at(3).m_x, 510) << "x * 510 / 255";

    auto* patch = dynamic_cast<CQM3DButton*>(v->GetFirstChild());
    ASSERT_NE(patch, nullptr);
    // The margin comes off both sides: 530 - 20 = 510 wide and 300 - 20 = 280 high.
    EXPECT_EQ(patch->GetScreenRect(), CQMRect(kPlace.x + kMargin, kPlace.y + kMargin, 510, 280));
    EXPECT_EQ(patch->GetNextSibling(), nullptr);
    auto* toggle = dynamic_cast<CLayoutToggleButton*>(patch->GetFirstChild());
    ASSERT_NE(toggle, nullptr);
    // Relative to the patch that holds the toggle: 51 * 510 / 255 = 102 across and 51 * 280 / 255
    // = 56 down.
    EXPECT_EQ(CQMRect(toggle->GetLeft(), toggle->GetTop(), toggle->GetWidth(), toggle->GetHeight()),
              CQMRect(102, 56, 102, 56));

    Fence();
    const std::size_t tapped = Mark();
    Tap(toggle);
    EXPECT_EQ(SentInts(119, tapped), (std::vector<Ints>{{kToggle, kZone, 1}}));
    PaintAll();
    EXPECT_GT(CountTint(patch->GetScreenRect(), kRed), 510 * 280 / 2);
}

TEST_F(SettingsViewTest, ASecondViewOfTheLayoutTakesTheCachedReply) {
    SetLayout(kLayout, {{"Audio", "", {Patch(RGB(200, 0, 0))}}});
    const std::size_t from = Mark();
    // The first view is dropped before the second is made, so the second cannot borrow its
    // controls and the single request counted must have served both.
    Drop(MakeView());
    CMediaSettingsView* second = MakeView();
    EXPECT_NE(second->GetFirstChild(), nullptr);
    EXPECT_EQ(Sent(CMediaSettingsView::kMsgLayoutRequest, from).size(), 1u);
}

TEST_F(SettingsViewTest, ThreePagesGetThreeTabsAndTheirContentSlidesTowardsTheTabChosen) {
    ServeThreePages();
    CMediaSettingsView* v = MakeView();
    ASSERT_NE(v->GetTabStrip(), nullptr);
    ASSERT_EQ(v->GetTabStrip()->GetStrip()->GetButtonCount(), 3);
    EXPECT_EQ(Str(Tab(v, 2)->GetText()), "PAGE 2");
    EXPECT_EQ(v->GetCurrentPage(), 0);
    PaintAll();
    const CQMRect content = v->GetPageWindow()->GetScreenRect();
    EXPECT_GT(CountTint(content, kRed), content.width * content.height / 2);

    // At each pass of the slide: the colours near the left and the right edge of the content.
    animationtest::ClockHook hook(clock);
    std::vector<std::pair<int, int>> passes;
    hook.onPass = [&](int) {
        passes.push_back(
            {Tint(ScreenAt(content.x + 20, content.y + 40)), Tint(ScreenAt(content.Right() - 20, content.y + 40))});
    };
    v->SetSlideHook(&hook);
    // The first pass at which a side shows the page's tint (the count of passes when none does).
    const auto arrival = [&](bool right, int tint) {
        // A finite result shows that the tint arrived, and comparing the two sides gives the
        // direction: right at pass 3 and left at pass 9 means the page came from the right.
        std::size_t i = 0;
        while (i < passes.size() && (right ? passes[i].second : passes[i].first) != tint) ++i;
        return i;
    };

    // The slide has run by the time Tap returns, as its passes are read straight after.
    Tap(Tab(v, 2));
    EXPECT_EQ(v->GetCurrentPage(), 2);
    EXPECT_EQ(host->barModes, (std::vector<int>{0}));
    EXPECT_LT(arrival(false, kBlue), passes.size());
    EXPECT_LT(arrival(true, kBlue), arrival(false, kBlue)) << "a later page comes in from the right";

    passes.clear();
    // The same pointer afterwards shows that the page window was not rebuilt.
    CQMWindow* shown = v->GetPageWindow();
    Tap(Tab(v, 2));
    EXPECT_EQ(v->GetPageWindow(), shown) << "the tab of the page shown does nothing";
    EXPECT_TRUE(passes.empty());

    Tap(Tab(v, 0));
    EXPECT_EQ(v->GetCurrentPage(), 0);
    EXPECT_LT(arrival(true, kRed), passes.size());
    EXPECT_LT(arrival(false, kRed), arrival(true, kRed)) << "an earlier page comes in from the left";
    PaintAll();
    EXPECT_GT(CountTint(content, kRed), content.width * content.height / 2);
}

// A control's own command (a done command 1001, say) and indexes past the pages select nothing.
TEST_F(SettingsViewTest, OnlyTheTabsSelectPages) {
    ServeThreePages();
    CMediaSettingsView* v = MakeView();
    CQMWindow* shown = v->GetPageWindow();
    ASSERT_NE(shown, nullptr);
    CQMWindow* control = shown->GetFirstChild();
    ASSERT_NE(control, nullptr);
    control->SendCommand(1001);
    // Read as a tab, this is index 3, one past the last page, 2.
    v->SendCommand(1003);
    v->SendCommand(1100);
    EXPECT_EQ(v->GetCurrentPage(), 0);
    EXPECT_EQ(v->GetPageWindow(), shown);
    EXPECT_TRUE(host->barModes.empty());
}

TEST_F(SettingsViewTest, AShortReplyBuildsTheWholePagesItHolds) {
    controller.OnRequest(4618, [](const qmtest::WireRecord& r) {
        qmtest::WireRecord reply = layoutrecords::SettingsLayout(
            r.senderId, {{"One", "", {Patch(kPageColours[0])}}, {"Two", "", {Patch(kPageColours[1]), ToggleDef()}}}, 2);
        // Both pages were encoded in full; losing the last 6 bytes damages just the toggle, so
        // page 1 survives with its patch as the one definition.
        reply.data.resize(reply.data.size() - 6);  // the toggle is cut short
        return std::vector<qmtest::WireRecord>{reply};
    });
    CMediaSettingsView* v = MakeView();
    ASSERT_EQ(v->GetPageCount(), 2);
    EXPECT_EQ(v->GetLayoutPage(1)->m_defs.size(), 1u);
    EXPECT_EQ(v->GetTabStrip()->GetStrip()->GetButtonCount(), 2);
}

TEST_F(SettingsViewTest, WithoutAReplyTheViewStaysEmptyAndThePanelGoesOn) {
    CMediaSettingsView* v = nullptr;
    {
        // No layout is set up under this id, so the clock is ticked while the view waits for a
        // reply; the scope stops the ticker once the view is made.
        servertest::ClockTicker ticker(clock, 500);
        v = MakeView(kLayout + 1);
    }
    EXPECT_EQ(v->GetFirstChild(), nullptr);
    EXPECT_EQ(v->GetPageCount(), 0);
    Fence();  // the link still carries records
}

}  // namespace
