#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "brevant/frame/tests/framefixture.h"
#include "brevant/frame/topbar.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/pagewnd.h"

namespace {

using frametest::FrameTest;

// The main window with its display state in the test's hand.
class DisplayWnd : public CMainWnd {
public:
    using CMainWnd::CMainWnd;
    void SetDisplayState(int state) { m_nDisplayState = state; }
};

// What the screen showed while a blocking effect played: one row of pixels per captured frame.
struct Frames {
    int runs = 0;
    std::vector<std::vector<std::uint16_t>> rows;
};

// The window a slide refreshes at each of its frames: it captures the row the frame left.
class FrameHook : public CQMWindow {
public:
    FrameHook(std::function<void()> capture) : CQMWindow(nullptr, {0, 0, 1, 1}, kKindPlain), m_capture(std::move(capture)) {}
    int OnIdle(int) override {
        m_capture();
        ++calls;
        return 0;
    }

    std::atomic<int> calls{0};

private:
    std::function<void()> m_capture;
};

class Transitions : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        theme.SetColour(2, mainwndtest::kGrey);
        wnd = new DisplayWnd({0, 0, 320, 240}, 0);
        ASSERT_EQ(wnd->CreateWin32Window(1), 1);
        Screen().Fill(nullptr, mainwndtest::kMarker);
    }
    // Plays the action on a thread of its own while the fake clock moves a millisecond at a
    // time; the row at y is captured every 20 ms while an animation set or slide runs. With a
    // hook, each millisecond waits for the effect's next frame, so that a loaded machine that
    // runs the player late still sees the frames on the way.
    Frames Play(const std::function<void()>& action, int y, const FrameHook* paced = nullptr) {
        Frames frames;
        std::atomic<bool> done{false};
        std::thread player([&] {
            action();
            done = true;
        });
        bool running = false;
        for (int ms = 0; !done; ++ms) {
            const bool now = g_pAnimationDC != nullptr;
            if (now && !running) ++frames.runs;
            running = now;
            if (ms % 20 == 0) frames.rows.push_back(Row(y));
            const int seen = paced ? paced->calls.load() : 0;
            clock.Advance(1);
            std::this_thread::sleep_for(std::chrono::microseconds(20));
            while (paced && !done && paced->calls.load() == seen) std::this_thread::yield();
        }
        player.join();
        frames.rows.push_back(Row(y));
        return frames;
    }
    std::vector<std::uint16_t> Row(int y) {
        std::vector<std::uint16_t> row;
        for (int x = 0; x < 320; ++x) row.push_back(ScreenAt(x, y));
        return row;
    }
    void Repaint() {
        wnd->InvalidateRect({0, 0, 320, 240}, 0);
        clock.Advance(20);
        wnd->UpdateScreen();
    }
    static std::unique_ptr<CDIBDC> Filled(const CQMRect& place, COLORREF colour) {
        auto image = std::make_unique<CDIBDC>(place.width, place.height, place.x, place.y, 0, 0);
        image->FillRect(colour, 0, 0, place.width, place.height);
        return image;
    }

    DisplayWnd* wnd = nullptr;
};

TEST_F(Transitions, TheConnectingScreenZoomsInOnceAndOutAgain) {
    Repaint();
    const std::uint16_t before = ScreenAt(160, 120);
    Frames in = Play([&] { wnd->ShowConnectingScreen(); }, 120);
    EXPECT_EQ(in.runs, 1);
    ASSERT_NE(wnd->GetConnectingScreen(), nullptr);
    const std::vector<std::uint16_t> shown = in.rows.back();
    // The old screen shrinks away: its edge goes first, and its middle fades through mixtures.
    EXPECT_NE(shown[160], before);
    bool mixed = false;
    for (const auto& row : in.rows) mixed |= row[160] != before && row[160] != shown[160];
    EXPECT_TRUE(mixed);
    Frames again = Play([&] { wnd->ShowConnectingScreen(); }, 120);
    EXPECT_EQ(again.runs, 0);
    Frames out = Play([&] { wnd->HideConnectingScreen(); }, 120);
    EXPECT_EQ(out.runs, 1);
    EXPECT_EQ(wnd->GetConnectingScreen(), nullptr);
    EXPECT_EQ(out.rows.back()[160], before);
}

TEST_F(Transitions, WithTheDisplayOffHidingOnlyDeletesTheConnectingScreen) {
    Play([&] { wnd->ShowConnectingScreen(); }, 120);
    wnd->SetDisplayState(CMainWnd::kDisplayOff);
    Screen().Fill(nullptr, mainwndtest::kMarker);
    Frames out = Play([&] { wnd->HideConnectingScreen(); }, 120);
    EXPECT_EQ(out.runs, 0);
    EXPECT_EQ(wnd->GetConnectingScreen(), nullptr);
    EXPECT_EQ(out.rows.back()[160], mainwndtest::kMarker);
}

TEST_F(Transitions, ThePageSlideBringsTheNewPageInFromTheSideOverTheOld) {
    const CQMRect page = wnd->GetPageRect();
    ASSERT_GT(page.y, 0);
    std::unique_ptr<CDIBDC> oldImage = Filled(page, mainwndtest::kRed);
    std::unique_ptr<CDIBDC> newImage = Filled(page, mainwndtest::kBlue);
    const std::uint16_t blue = ToRGB565(mainwndtest::kBlue);
    const int y = page.y + page.height / 2;
    std::vector<std::vector<std::uint16_t>> frames;
    FrameHook hook([&] { frames.push_back(Row(y)); });
    Frames slide = Play([&] { wnd->SlidePageTransition(oldImage.get(), newImage.get(), &hook, 1); }, y, &hook);
    EXPECT_EQ(slide.runs, 1);
    for (std::uint16_t pixel : slide.rows.back()) ASSERT_EQ(pixel, blue);
    // On the way the new page has come in at the left while the fading old one still holds
    // the right.
    auto bluish = [](std::uint16_t p) { return (p & 0x1F) > (p >> 11); };
    auto reddish = [](std::uint16_t p) { return (p >> 11) > (p & 0x1F); };
    bool sliding = false;
    for (const auto& row : frames) sliding |= bluish(row[2]) && reddish(row[317]);
    EXPECT_TRUE(sliding);
    const std::uint16_t red = ToRGB565(mainwndtest::kRed);
    EXPECT_EQ(ScreenAt(160, page.y - 1), mainwndtest::kMarker);  // the bar is not the slide's
    Frames back = Play([&] { wnd->SlidePageTransition(newImage.get(), oldImage.get(), nullptr, 2); }, y);
    EXPECT_EQ(back.runs, 1);
    for (std::uint16_t pixel : back.rows.back()) ASSERT_EQ(pixel, red);
}

TEST_F(Transitions, TheUpdatePageSlidesInFromTheRightInHalfASecond) {
    Repaint();
    const CQMRect page = wnd->GetPageRect();
    const int y = page.y + 5;
    const std::uint16_t old = ScreenAt(160, y);
    const std::uint16_t black = ToRGB565(RGB(0, 0, 0));  // the update page's face
    ASSERT_NE(old, black);
    const std::uint32_t start = platform::TickCount();
    Frames slide = Play([&] { wnd->OpenUpdaterPage(); }, y);
    EXPECT_GE(platform::TickCount() - start, 450u);  // the eased motion lands its last steps a little early
    ASSERT_NE(wnd->GetUpdaterPage(), nullptr);
    EXPECT_EQ(wnd->GetUpdaterPage()->IsActive(), 1);
    EXPECT_EQ(wnd->GetUpdaterPage()->GetParent(), wnd);
    EXPECT_EQ(slide.rows.back()[2], black);
    EXPECT_EQ(slide.rows.back()[317], black);
    bool sliding = false;
    for (const auto& row : slide.rows) sliding |= row[317] == black && row[2] == old;
    EXPECT_TRUE(sliding);
}

}  // namespace
