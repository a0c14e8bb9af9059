// The player box over the voice mail list: its layout, buttons, meter, position bar, the dimming
// around it and its fades on either kind of screen.
#include "brevant/pages/messaging/messageplayerpopup.h"

#include "brevant/graphics/tests/pixelcheck.h"
#include "brevant/pages/messaging/tests/messagingfixture.h"
#include "brevant/ui/bargauge.h"
#include "brevant/ui/editwnd.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/textlabel.h"
#include "platform/namedevent.h"

namespace {

using messagingtest::Text;

constexpr COLORREF kPage = RGB(0, 200, 0);
constexpr COLORREF kDim = RGB(0, 0, 255);
const CQMRect kArea{0, 40, 800, 380};

// The page under the popup: one colour, and the commands that reach it.
class Page : public CQMWindow {
public:
    Page(CQMWindow* parent, const CQMRect& rect) : CQMWindow(parent, rect, kKindPlain) {}
    void Draw(CQMDC* dc) override { dc->FillRect(kPage, 0, 0, m_width, m_height); }
    int OnCommand(int id, int) override {
        commands.push_back(id);
        return 1;
    }
    std::vector<int> commands;
};

class PlayerPopup : public messagingtest::MessagingTest {
protected:
    void SetUp() override {
        MessagingTest::SetUp();
        theme.SetMetric(2, 20);
        theme.SetMetric(4, 20);
        theme.SetMetric(9, 6);
        theme.SetColour(2, kDim);
        MakeHost(800, 480);
        page = new Page(host.get(), {0, 0, 800, 480});
        host->AddChild(page);
        content = new Page(page, kArea);
        page->AddChild(content);
    }
    void TearDown() override {
        host.reset();
        MessagingTest::TearDown();
    }
    CMessagePlayerPopup* Make(int mode) {
        popup = new CMessagePlayerPopup(page, kArea, mode, {CQMString("Ann"), CQMString("555-0101"), CQMString("Monday"), CQMString("9:07 AM")});
        page->AddChild(popup);
        return popup;
    }
    // A tap on the button as the user gives it.
    void Tap(CQMWindow* button) {
        const CQMRect r = button->GetScreenRect();
        host->OnPenDown(r.x + r.width / 2, r.y + r.height / 2, 1);
        host->OnPenUp(r.x + r.width / 2, r.y + r.height / 2, 0);
    }
    // The page's colour after the dimming.
    static std::uint16_t Dimmed() {
        CDIBDC pixel(1, 1, 0, 0, 0, 0);
        pixel.Clear(ToRGB565(kPage));
        pixel.FillRectAlpha({0, 0, 1, 1}, ToRGB565(kDim), CMessagePlayerPopup::kDimAlpha);
        return *pixel.GetPixelAddress(0, 0);
    }

    Page* page = nullptr;
    Page* content = nullptr;  // what the popup covers
    CMessagePlayerPopup* popup = nullptr;
};

TEST_F(PlayerPopup, TheBoxHoldsTheTextsBarMeterAndButtonsOfItsMode) {
    Make(CMessagePlayerPopup::kPlayback);
    const CQMRect box = popup->GetRegion()->GetScreenRect();
    EXPECT_EQ(box, CQMRect(187, 130, 425, 200));
    // Title over the second text at the left, third over fourth at the right.
    EXPECT_EQ(Text(popup->GetLabel(0)->GetText()), "Ann");
    EXPECT_EQ(Text(popup->GetLabel(3)->GetText()), "9:07 AM");
    const CQMRect title = popup->GetLabel(0)->GetScreenRect(), second = popup->GetLabel(1)->GetScreenRect();
    const CQMRect third = popup->GetLabel(2)->GetScreenRect(), fourth = popup->GetLabel(3)->GetScreenRect();
    EXPECT_EQ(second.y, title.Bottom() + 1);
    EXPECT_EQ(fourth.y, third.Bottom() + 1);
    EXPECT_EQ(fourth.Bottom(), second.Bottom());
    EXPECT_LT(title.Right(), third.x);
    // STOP at the right of the bottom band, RWD beside it, then the meter of 32 cells.
    const CQMRect stop = popup->GetStopButton()->GetScreenRect();
    ASSERT_NE(popup->GetRewindButton(), nullptr);
    const CQMRect rewind = popup->GetRewindButton()->GetScreenRect();
    EXPECT_EQ(stop.width, 80);
    EXPECT_EQ(stop.Right(), box.Right() - 10);
    EXPECT_EQ(rewind.width, 80);
    EXPECT_EQ(rewind.Right(), stop.x - 1);  // 10 pixels free beyond it
    EXPECT_EQ(popup->GetMeter()->GetTotal(), 32);
    EXPECT_EQ(popup->GetMeter()->GetScreenRect().height, 20);
    EXPECT_EQ(popup->GetMeter()->GetCellColor(0), 0xFF0000u);
    EXPECT_EQ(popup->GetPositionBar()->GetScreenRect().height, 20);

    popup->SetTexts({CQMString("Saving..."), {}, {}, {}});
    EXPECT_EQ(Text(popup->GetLabel(0)->GetText()), "Saving...");
    EXPECT_EQ(Text(popup->GetLabel(2)->GetText()), "");
}

TEST_F(PlayerPopup, StopAndRewindSendTheirCommandsToThePage) {
    Make(CMessagePlayerPopup::kPlayback);
    Tap(popup->GetRewindButton());
    Tap(popup->GetStopButton());
    EXPECT_EQ(page->commands, (std::vector<int>{1008, 1009, 1005}));

    page->RemoveChild(popup);
    delete popup;
    Make(CMessagePlayerPopup::kRecording);
    EXPECT_EQ(popup->GetRewindButton(), nullptr);
    EXPECT_EQ(popup->GetMeter()->GetCellColor(0), 0x0000FFu);
    EXPECT_EQ(popup->GetPositionBar()->GetBarColor(), 200u);
    EXPECT_EQ(popup->GetRegion()->GetTopColor(), 0x141414u);
    EXPECT_EQ(popup->GetRegion()->GetRimColor(), 0x282828u);
    page->commands.clear();
    Tap(popup->GetStopButton());
    EXPECT_EQ(page->commands, (std::vector<int>{1015}));
}

TEST_F(PlayerPopup, TheMeterLightsAThirtySecondOfItsCellsPerThreePercent) {
    Make(CMessagePlayerPopup::kPlayback);
    struct Case {
        int level, cells;
    };
    for (const Case c : {Case{50, 16}, {100, 32}, {3, 0}, {4, 1}}) {
        SCOPED_TRACE(c.level);
        popup->SetMeterLevel(c.level);
        Run(2000);  // the gauge's own motion runs out
        EXPECT_EQ(popup->GetMeter()->GetLevel(), c.cells);
    }
}

TEST_F(PlayerPopup, ThePositionBarMovesAtAQuarterSecondForTheWholeRange) {
    Make(CMessagePlayerPopup::kPlayback);
    CEditWnd* bar = popup->GetPositionBar();
    popup->SetPosition(0);
    EXPECT_FALSE(bar->IsAnimating());
    struct Case {
        int from, to;
        std::uint32_t ms;
    };
    for (const Case c : {Case{0, 100, 250}, {0, 50, 125}}) {
        SCOPED_TRACE(c.to);
        bar->SetValue(c.from, 0, 0, 0);
        popup->SetPosition(c.to);
        EXPECT_EQ(popup->GetPosition(), c.to);
        ASSERT_TRUE(bar->IsAnimating());
        bar->OnIdle(0);
        clock.Advance(c.ms - 1);
        bar->OnIdle(0);
        EXPECT_LT(bar->GetShownValue(), c.to);
        clock.Advance(1);
        bar->OnIdle(0);
        EXPECT_EQ(bar->GetShownValue(), c.to);
        popup->SetPosition(c.to);  // unchanged: nothing moves
        EXPECT_FALSE(bar->IsAnimating());
    }
}

TEST_F(PlayerPopup, ThePageAroundTheBoxIsDimmedAndTheBoxIsNot) {
    Make(CMessagePlayerPopup::kPlayback);
    PaintAll();
    const CQMRect box = popup->GetRegion()->GetScreenRect();
    platform::Surface& screen = Screen();
    pixeltest::ExpectPixels("dimmed-around-box", screen, [&](int x, int y) {
        if (!kArea.IsPointInside(x, y)) return ToRGB565(kPage);
        if (!box.IsPointInside(x, y)) return Dimmed();
        return hosttest::PixelAt(screen, x, y);  // the box's own drawing, over the dimming at its corners
    });
    EXPECT_NE(ScreenAt(box.x + box.width / 2, box.y + 100), ToRGB565(kPage));
    EXPECT_NE(ScreenAt(box.x + box.width / 2, box.y + 100), Dimmed());
}

// The fade ends on the picture the tree paints, on the display's surface with a frame wait per
// step when there is one, else on the window's.
TEST_F(PlayerPopup, FadesInAndOutOnEitherScreen) {
    for (bool withDisplay : {false, true}) {
        SCOPED_TRACE(withDisplay);
        pixeltest::Screen screen(withDisplay);
        auto frame = platform::NamedEvent::Create(platform::kSyncEventName, platform::EventReset::Auto, false);
        std::unique_ptr<CDIBDC> before = content->RenderRectToImage(0, kArea);
        Make(CMessagePlayerPopup::kPlayback);
        CDIBDC tree(800, 480, 0, 0, 0, 0);
        host->Paint(&tree, 1);
        const std::uint32_t start = clock.TickCount();
        popup->FadeIn(before.get());
        const std::uint32_t took = clock.TickCount() - start;
        EXPECT_GE(took, CMessagePlayerPopup::kFadeMs);
        // Without the frame signal each frame wait runs out at 500 ms; the window's steps are short.
        if (withDisplay)
            EXPECT_EQ(took % 500, 0u);
        else
            EXPECT_LT(took, 500u);
        pixeltest::ExpectPixels(withDisplay ? "faded-in-display" : "faded-in-window", screen.Pixels(), [&](int x, int y) {
            return kArea.IsPointInside(x, y) ? *tree.GetPixelAddress(x, y) : 0;
        });

        popup->FadeOut(content);
        pixeltest::ExpectPixels(withDisplay ? "faded-out-display" : "faded-out-window", screen.Pixels(),
                                [&](int x, int y) { return kArea.IsPointInside(x, y) ? ToRGB565(kPage) : 0; });
        page->RemoveChild(popup);
        delete popup;
    }
}

}  // namespace
