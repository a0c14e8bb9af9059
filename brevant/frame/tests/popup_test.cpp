#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "brevant/frame/tests/mainwndfixture.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/tests/pixelcheck.h"
#include "brevant/ui/popupwnd.h"
#include "platform/clock.h"

namespace mainwndtest {
namespace {

constexpr COLORREF kDim = RGB(0, 0, 64);
constexpr COLORREF kFrame = RGB(255, 255, 0);

// A popup of one colour whose hooks the test sets; it notes its own end.
class Popup : public CPopupWnd {
public:
    Popup(CQMWindow* parent, const CQMRect& rect, COLORREF colour, bool* gone = nullptr)
        : CPopupWnd(parent, rect, u"Title"), m_colour(colour), m_pGone(gone) {}
    ~Popup() override {
        if (m_pGone) *m_pGone = true;
    }
    void Draw(CQMDC* dc) override {
        dc->FillRect(m_colour, 0, 0, m_width, m_height);
        CPopupWnd::Draw(dc);
    }
    bool PlayOpenEffect() override { return ownOpening; }
    bool PlayCloseEffect() override { return ownClosing; }
    bool BlocksWindow(CQMWindow* window) override { return blocks ? CPopupWnd::BlocksWindow(window) : false; }

    bool ownOpening = false;
    bool ownClosing = false;
    bool blocks = true;

private:
    COLORREF m_colour;
    bool* m_pGone;
};

// A window that counts the popup-closed commands sent from it.
class Listener : public CQMWindow {
public:
    using CQMWindow::CQMWindow;
    CQMWindow* SendCommand(int id) override {
        if (id == CMainWnd::kCommandPopupClosed) ++closedNotices;
        return CQMWindow::SendCommand(id);
    }
    int closedNotices = 0;
};

class Popups : public MainWndTest {
protected:
    void SetUp() override {
        MainWndTest::SetUp();
        theme.SetColour(2, kDim);
        theme.SetColour(4, kFrame);
        wnd = MakeMainWnd();
        bar = new CTopBar(wnd, {0, 0, 320, 30});
        wnd->SetTopBar(bar);
        barButton = new Probe(bar, {0, 0, 40, 30}, kGreen, log, "bar");
        bar->AddChild(barButton);
        tabPanel = new CQMWindow(bar, {100, 0, 200, 30}, 0);
        bar->AddChild(tabPanel);
        tab = new Listener(tabPanel, {0, 0, 40, 30}, 0);
        tabPanel->AddChild(tab);
        bar->SetTabPanel(tabPanel);
        page = new Probe(wnd, {0, 30, 320, 210}, kRed, log, "page");
        wnd->SetPage(page);
        pageChild = new Listener(page, {0, 0, 10, 10}, 0);
        page->AddChild(pageChild);
        Screen().Fill(nullptr, kMarker);
    }

    void Repaint() {
        wnd->InvalidateRect({0, 0, 320, 240}, 0);
        clock.Advance(20);
        wnd->UpdateScreen();
    }
    void PenDown(int x, int y) {
        platform::SendWindowMessage(wnd->GetHandle(), platform::kWmPenDown, 1, platform::PackPoint(x, y));
    }
    // What the dimming makes of a colour.
    static std::uint16_t Dimmed(COLORREF colour) {
        CDIBDC pixel(1, 1, 0, 0, 0, 0);
        pixel.FillRect(colour, 0, 0, 1, 1);
        pixel.FillRectAlpha({0, 0, 1, 1}, ToRGB565(kDim), CPopupHost::kDimOpacity);
        return *pixel.GetPixelAddress(0, 0);
    }

    TestMainWnd* wnd = nullptr;
    CTopBar* bar = nullptr;
    Probe* barButton = nullptr;
    CQMWindow* tabPanel = nullptr;
    Listener* tab = nullptr;
    Probe* page = nullptr;
    Listener* pageChild = nullptr;
};

TEST_F(Popups, ClientRectangleAndTitleBar) {
    Popup popup(wnd, {0, 0, 100, 80}, kBlue);
    const CQMRect client = popup.GetClientRect();
    EXPECT_EQ(client, CQMRect(15, 15, 70, 50));

    Popup titled(wnd, {0, 0, 400, 300}, kBlue);
    CQMRect body{0, 0, 0, 0};
    CQMWindow* panel = titled.BuildTitleBar(&body);
    ASSERT_NE(panel, nullptr);
    const CQMRect whole = panel->GetClientRect();
    EXPECT_EQ(body.height, whole.height - 63);
    EXPECT_EQ(body.y, whole.y + 63);
    EXPECT_EQ(body.width, whole.width);
    // "Done" sends 6001, which closes the open popup.
    auto* done = panel->GetFirstChild()->GetNextSibling();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->GetText(), CQMString(u"Done"));
    EXPECT_EQ(done->GetNextSibling()->GetText(), CQMString(u"Title"));
}

TEST_F(Popups, EdgePixelsAreInsideAndATapBeyondClosesWithoutReachingAnythingBehind) {
    struct Case {
        int x, y;
        bool closes;
    };
    const Case cases[] = {{199, 100, false}, {150, 139, false}, {100, 60, false},
                          {200, 100, true},  {150, 140, true},  {10, 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        log.clear();
        bool gone = false;
        wnd->SetPopup(std::make_unique<Popup>(wnd, CQMRect{100, 60, 100, 80}, kBlue, &gone));
        Animated([&] { PenDown(c.x, c.y); });
        EXPECT_EQ(wnd->GetPopupContent() == nullptr, c.closes);
        EXPECT_EQ(gone, c.closes);
        EXPECT_TRUE(log.empty()) << log.front();
        wnd->ClosePopup(0);
    }
}

TEST_F(Popups, Command6001ClosesAndOtherCommandsStopAtThePopup) {
    auto* popup = new Popup(wnd, {100, 60, 100, 80}, kBlue);
    auto* child = new CQMWindow(popup, {20, 20, 10, 10}, 0);
    popup->AddChild(child);
    wnd->SetPopup(std::unique_ptr<CPopupWnd>(popup));
    EXPECT_EQ(child->SendCommand(CMainWnd::kCommandExit), popup);
    EXPECT_EQ(wnd->GetExitRequest(), 0) << "the command went past the popup";
    EXPECT_EQ(wnd->GetPopupContent(), popup);
    Animated([&] { child->SendCommand(CPopupWnd::kCommandClose); });
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
}

TEST_F(Popups, EveryCloseNotifiesEachWindowOfThePageAndTheTopBarOnce) {
    wnd->ClosePopup(1);  // nothing open: nothing happens
    EXPECT_EQ(pageChild->closedNotices, 0);
    Popup popup(wnd, {100, 60, 100, 80}, kBlue);
    wnd->OpenPopupWindow(&popup);
    wnd->ClosePopup(0);
    EXPECT_EQ(pageChild->closedNotices, 1);
    EXPECT_EQ(tab->closedNotices, 1);
    EXPECT_EQ(wnd->GetFirstChild(), bar) << "the popup left the tree";
}

TEST_F(Popups, OpeningOverAnOpenPopupClosesItFirst) {
    bool firstGone = false;
    auto* first = new Popup(wnd, {100, 60, 100, 80}, kBlue, &firstGone);
    auto* second = new Popup(wnd, {50, 50, 60, 60}, kGreen);
    // Their own (empty) effects: no zoom to wait for.
    first->ownOpening = second->ownOpening = true;
    wnd->OpenPopup(first, {100, 60, 100, 80}, {0, 0, 1, 1}, 1);
    wnd->OpenPopup(second, {50, 50, 60, 60}, {0, 0, 1, 1}, 1);
    EXPECT_TRUE(firstGone);
    EXPECT_EQ(wnd->GetPopupContent(), second);
    int inTree = 0;
    for (CQMWindow* child = wnd->GetFirstChild(); child; child = child->GetNextSibling())
        if (dynamic_cast<Popup*>(child)) ++inTree;
    EXPECT_EQ(inTree, 1);
    // The new popup takes the old one's place: nothing is told that the popup is gone.
    EXPECT_EQ(pageChild->closedNotices, 0);
    EXPECT_EQ(tab->closedNotices, 0);
}

TEST_F(Popups, OwnEffectsAndCloseWithoutAnimationSkipTheZoomAndStillDeleteOwnedPopups) {
    struct Case {
        bool ownOpening, ownClosing;
        int animate;
    };
    for (const Case& c : {Case{true, true, 1}, Case{true, false, 0}}) {
        bool gone = false;
        auto* popup = new Popup(wnd, {100, 60, 100, 80}, kBlue, &gone);
        popup->ownOpening = c.ownOpening;
        popup->ownClosing = c.ownClosing;
        // Played on this thread: a zoom would never end, as the counter stands still.
        wnd->OpenPopup(popup, {100, 60, 100, 80}, {0, 0, 10, 10}, 1);
        EXPECT_EQ(ScreenAt(150, 100), kMarker) << "nothing was drawn";
        wnd->ClosePopup(c.animate);
        EXPECT_TRUE(gone);
        EXPECT_EQ(ScreenAt(150, 100), kMarker);
    }
    Popup kept(wnd, {100, 60, 100, 80}, kBlue);
    kept.ownClosing = true;
    wnd->OpenPopupWindow(&kept);
    wnd->ClosePopup(1);
    EXPECT_EQ(kept.GetParent(), wnd) << "a popup that is not owned lives on";
}

TEST_F(Popups, TheZoomBringsThePopupOverTheFadedPageAndTakesItAway) {
    Repaint();
    bool gone = false;
    auto* popup = new Popup(wnd, {100, 60, 100, 80}, kBlue, &gone);
    Screen().Fill(nullptr, kMarker);
    Animated([&] { wnd->OpenPopup(popup, {100, 60, 100, 80}, {0, 0, 20, 20}, 1); });
    EXPECT_EQ(ScreenAt(150, 100), ToRGB565(kBlue));
    const std::uint16_t faded = ScreenAt(10, 200);
    EXPECT_NE(faded, ToRGB565(kRed));
    EXPECT_NE(faded, kMarker);
    EXPECT_LT(RGB565ToColorRef(faded) & 0xFF, 64u) << "the page shows at 10 percent";

    Animated([&] { wnd->ClosePopup(1); });
    EXPECT_TRUE(gone);
    EXPECT_EQ(ScreenAt(150, 100), ToRGB565(kRed)) << "the page is back where the popup was";
    EXPECT_EQ(ScreenAt(10, 200), ToRGB565(kRed));
}

// A repaint through the back buffer paints the page as it is now and dims it once; the screen's
// own paint dims the snapshot taken as the popup opened.
TEST_F(Popups, WhileOpenEveryRepaintedPartOutsideIsDimmedOnce) {
    Repaint();
    auto* popup = new Popup(wnd, {100, 60, 100, 80}, kBlue);
    Animated([&] { wnd->OpenPopup(popup, {100, 60, 100, 80}, {0, 0, 20, 20}, 1); });
    const std::uint16_t blue = ToRGB565(kBlue);
    for (int through = 0; through < 2; ++through) {
        SCOPED_TRACE(through ? "through the screen" : "through the back buffer");
        page->draws = 0;
        if (through) {
            Screen().Fill(nullptr, kMarker);
            CQMDC screen(wnd);
            wnd->Paint(&screen, 1);
        } else {
            Repaint();
        }
        pixeltest::ExpectPixels("dimmed", Screen(), [&](int x, int y) -> std::uint16_t {
            if (x >= 100 && x < 200 && y >= 60 && y < 140) return blue;
            // The top bar is painted and dimmed with the rest; its own background is its affair.
            if (y < 30 && x < 40) return Dimmed(kGreen);
            if (y < 30) return ScreenAt(x, y);
            return Dimmed(kRed);
        });
        EXPECT_EQ(page->draws > 0, !through);
    }
}

TEST_F(Popups, TheFrameFlagDrawsARimInThemeColour4) {
    Popup popup(wnd, {100, 60, 100, 80}, kBlue);
    popup.SetPopupFlags(CPopupWnd::kFlagFrame);
    wnd->OpenPopupWindow(&popup);
    Repaint();
    // The rim is shaded down its sides: no blue of the face shows through it anywhere.
    EXPECT_EQ(ScreenAt(150, 60), ToRGB565(kFrame));
    for (const auto& [x, y] : {std::pair{100, 100}, std::pair{199, 100}, std::pair{150, 139}})
        EXPECT_EQ(ScreenAt(x, y) & 0x1F, 0) << x << "," << y;
    EXPECT_EQ(ScreenAt(101, 100), ToRGB565(kBlue));
    wnd->ClosePopup(0);
    Popup plain(wnd, {100, 60, 100, 80}, kBlue);
    wnd->OpenPopupWindow(&plain);
    Repaint();
    EXPECT_EQ(ScreenAt(150, 60), ToRGB565(kBlue)) << "no rim without the flag";
    wnd->ClosePopup(0);
}

TEST_F(Popups, BlockedWindowsFollowTheContentExceptForItselfAndTheTabPanel) {
    EXPECT_EQ(wnd->IsWindowBlocked(page), 0);
    Popup popup(wnd, {100, 60, 100, 80}, kBlue);
    auto* inside = new CQMWindow(&popup, {0, 0, 10, 10}, 0);
    popup.AddChild(inside);
    wnd->OpenPopupWindow(&popup);
    EXPECT_EQ(wnd->IsWindowBlocked(nullptr), 1);
    EXPECT_EQ(wnd->IsWindowBlocked(inside), 0);
    EXPECT_EQ(wnd->IsWindowBlocked(tab), 0);
    EXPECT_EQ(wnd->IsWindowBlocked(barButton), 1);
    EXPECT_EQ(wnd->IsWindowBlocked(pageChild), 1);
    popup.blocks = false;
    EXPECT_EQ(wnd->IsWindowBlocked(pageChild), 0);
    EXPECT_EQ(wnd->IsWindowBlocked(nullptr), 1);
    wnd->ClosePopup(0);
}

}  // namespace
}  // namespace mainwndtest
