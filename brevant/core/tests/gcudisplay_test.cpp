#include "brevant/core/gcudisplay.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "brevant/core/perftimer.h"
#include "platform/clock.h"
#include "platform/debugoutput.h"
#include "tests/support/temproot.h"

namespace {

using platform::DisplayBackEnd;
using platform::DisplayDriver;
using platform::PixelFormat;
using platform::Surface;

class CGCUDisplayTest : public ::testing::Test {
protected:
    CGCUDisplayTest() { InitPerfFrequency(); }

    // Installs a memory display driver of the given depth.
    void InstallDriver(int bitsPerPixel = 16) {
        driver.reset();  // one driver at a time
        driver = std::make_unique<DisplayDriver>(DisplayBackEnd::Headless, platform::DisplayMode{800, 480, bitsPerPixel});
    }
    std::unique_ptr<platform::NamedEvent> Event(const char* name) { return platform::NamedEvent::Open(name); }

    qmtest::TempRoot root;
    platform::FakeClock clock;
    platform::DebugCapture debug;
    std::unique_ptr<DisplayDriver> driver;
    CGCUDisplay display;
};

TEST_F(CGCUDisplayTest, IsTheProcessDisplayWhileItLives) {
    EXPECT_EQ(g_pDisplay, &display);
    {
        CGCUDisplay second;
        EXPECT_EQ(g_pDisplay, &second);
    }
    EXPECT_EQ(g_pDisplay, nullptr);
}

TEST_F(CGCUDisplayTest, InitMakesASixteenBitScreenWithoutBackBuffer) {
    InstallDriver();
    ASSERT_EQ(display.Init(nullptr), 1);
    EXPECT_TRUE(debug.Contains(u"DDRAW.DLL Loaded OK"));
    EXPECT_TRUE(debug.Contains(u"DDraw Init OK"));
    ASSERT_NE(display.GetPrimary(), nullptr);
    EXPECT_EQ(display.GetPrimary()->Format(), PixelFormat::Rgb565);
    EXPECT_EQ(display.GetPrimary()->Width(), 800);
    EXPECT_EQ(display.GetBackBuffer(), nullptr);
    EXPECT_TRUE(display.GetDirectDraw()->IsFullScreen());
    display.SetFullScreen(0);
    EXPECT_FALSE(display.GetDirectDraw()->IsFullScreen());
    display.Release();
    EXPECT_EQ(display.GetPrimary(), nullptr);
    EXPECT_EQ(display.GetDirectDraw(), nullptr);
}

TEST_F(CGCUDisplayTest, InitFailsWithTheDriversWords) {
    EXPECT_EQ(display.Init(nullptr), 0);
    EXPECT_TRUE(debug.Contains(u"ERROR: Can't Load DDRAW.DLL"));
    for (int bits : {24, 32}) {
        debug.Clear();
        InstallDriver(bits);
        EXPECT_EQ(display.Init(nullptr), 0) << bits;
        EXPECT_TRUE(debug.Contains(u"Aborting DDRAW Init, not 16 bpp")) << bits;
        EXPECT_FALSE(debug.Contains(u"DDraw Init OK")) << bits;
        EXPECT_EQ(display.GetPrimary(), nullptr);
        display.Release();
    }
}

TEST_F(CGCUDisplayTest, AWindowDriverWithoutAScreenFailsToCreate) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", ":qm-none", 1);
    driver = std::make_unique<DisplayDriver>(DisplayBackEnd::Window, platform::DisplayMode{});
    EXPECT_EQ(display.Init(nullptr), 0);
    EXPECT_TRUE(debug.Contains(u"DirectDrawCreate Failed ERROR=88760007"));
}

TEST_F(CGCUDisplayTest, FlippingAddsAndDropsTheBackBuffer) {
    InstallDriver();
    ASSERT_EQ(display.Init(nullptr), 1);
    display.GetPrimary()->Fill(nullptr, 0x1234);
    ASSERT_EQ(display.SetFlipping(1), 1);
    std::shared_ptr<Surface> back = display.GetBackBuffer();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Row(0)[0], 0);  // a new screen starts black, and the back buffer with it

    back->Fill(nullptr, 0xF800);
    display.Flip(1);  // the new front is copied back, so both show it
    std::uint16_t front, behind;
    std::memcpy(&front, display.GetPrimary()->Row(479) + 2 * 799, 2);
    std::memcpy(&behind, back->Row(479) + 2 * 799, 2);
    EXPECT_EQ(front, 0xF800);
    EXPECT_EQ(behind, 0xF800);

    EXPECT_EQ(display.SetFlipping(0), 1);
    EXPECT_EQ(display.GetBackBuffer(), nullptr);
    EXPECT_NE(display.GetPrimary(), nullptr);
}

TEST_F(CGCUDisplayTest, WithoutTheFrameEventNothingWaits) {
    std::uint32_t before = platform::TickCount();
    display.WaitForSync(nullptr, nullptr);
    display.WaitForSync([](int) { return 0; }, nullptr);
    EXPECT_EQ(platform::TickCount(), before);
    EXPECT_EQ(display.IsSyncSignalled(), 1);
    EXPECT_FALSE(debug.Contains(u"WARNING"));
}

TEST_F(CGCUDisplayTest, WaitForSyncReturnsOnTheFrameSignal) {
    InstallDriver();
    auto frame = Event(platform::kSyncEventName);
    EXPECT_EQ(display.IsSyncSignalled(), 0);
    frame->Set();
    EXPECT_EQ(display.IsSyncSignalled(), 1);
    EXPECT_EQ(display.IsSyncSignalled(), 0);  // the frame is taken by the wait that saw it

    frame->Set();
    std::uint32_t before = platform::TickCount();
    display.WaitForSync(nullptr, nullptr);
    EXPECT_EQ(platform::TickCount(), before);

    // The window works between waits; the frame comes during its third idle pass.
    int passes = 0;
    display.WaitForSync(
        [&](int busy) {
            EXPECT_EQ(busy, 0);
            if (++passes == 3) frame->Set();
            return 0;
        },
        nullptr);
    EXPECT_EQ(passes, 3);
    EXPECT_FALSE(debug.Contains(u"WARNING"));
}

TEST_F(CGCUDisplayTest, WaitForSyncTracesASlowController) {
    InstallDriver();
    std::uint32_t start = platform::TickCount();
    display.WaitForSync(nullptr, nullptr);
    EXPECT_EQ(platform::TickCount() - start, 500u);
    EXPECT_TRUE(debug.Contains(u"WARNING:GCU SLOW1"));

    struct Case {
        bool stopwatch;
        std::uint32_t waited;
    } cases[] = {{false, 1000}, {true, 300}};  // a given stopwatch started 200 ms ago
    for (const Case& c : cases) {
        debug.Clear();
        CPerfTimer timer;
        timer.Start();
        clock.Advance(200);
        start = platform::TickCount();
        display.WaitForSync([](int) { return 0; }, c.stopwatch ? &timer : nullptr);
        EXPECT_EQ(platform::TickCount() - start, c.waited);
        EXPECT_TRUE(debug.Contains(u"WARNING:GCU SLOW2"));
    }
}

TEST_F(CGCUDisplayTest, HardwareScalingTouchesTheEventOnlyOnAChange) {
    display.SetHardwareScaling(0);  // no driver, no event: nothing changes
    EXPECT_EQ(display.GetScalingState(), -1);
    InstallDriver();
    auto scale = Event(platform::kDisableScaleEventName);
    display.SetHardwareScaling(0);
    EXPECT_TRUE(scale->IsSet());
    display.SetHardwareScaling(1);
    EXPECT_FALSE(scale->IsSet());
    scale->Set();  // were the event touched again, it would be reset
    display.SetHardwareScaling(1);
    EXPECT_TRUE(scale->IsSet());
    EXPECT_EQ(display.GetScalingState(), 1);
}

TEST_F(CGCUDisplayTest, DIBSurfacesAreCutToTheImage) {
    std::vector<std::uint16_t> pixels(40 * 10);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint16_t>(i);
    CImagePixels image{pixels.data(), 40, 10};
    EXPECT_EQ(display.CreateDIBSurface(&image, 0, 0, 8, 8, nullptr), nullptr);  // no display yet
    InstallDriver();
    ASSERT_EQ(display.Init(nullptr), 1);

    int pitch = 0;
    auto surface = display.CreateDIBSurface(&image, -5, 2, 20, 3, &pitch);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->Width(), 15);
    EXPECT_EQ(surface->Height(), 3);
    EXPECT_EQ(pitch, 16);  // pixels a row: the surface's rows are wider than its picture
    std::uint16_t first, last;
    std::memcpy(&first, surface->Row(0), 2);
    std::memcpy(&last, surface->Row(2) + 2 * 14, 2);
    EXPECT_EQ(first, 2 * 40 + 0);
    EXPECT_EQ(last, 4 * 40 + 14);

    auto edge = display.CreateDIBSurface(&image, 35, 8, 20, 20, nullptr);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->Width(), 5);
    EXPECT_EQ(edge->Height(), 2);
    EXPECT_EQ(display.CreateDIBSurface(&image, 40, 0, 5, 5, nullptr), nullptr);
    EXPECT_EQ(display.CreateDIBSurface(&image, -30, 0, 20, 5, nullptr), nullptr);
    EXPECT_EQ(display.CreateDIBSurface(nullptr, 0, 0, 0, 5, nullptr), nullptr);
    EXPECT_FALSE(debug.Contains(u"CreateSurface Failed"));

    auto blank = display.CreateDIBSurface(nullptr, 3, 3, 64, 48, &pitch);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(pitch, 64);
}

TEST_F(CGCUDisplayTest, OverlayAndAlphaSurfacesHaveTheirFormats) {
    EXPECT_EQ(display.CreateAlphaSurface(10, 10, 1), nullptr);
    EXPECT_EQ(display.CreateOverlaySurface(10, 10, 1, 0), nullptr);
    InstallDriver();
    ASSERT_EQ(display.Init(nullptr), 1);
    auto alpha = display.CreateAlphaSurface(30, 20, 1);
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->Format(), PixelFormat::Alpha6666);
    EXPECT_GE(alpha->Pitch(), 90);
    auto overlay = display.CreateOverlaySurface(720, 480, 1, 2);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Format(), PixelFormat::Yv16);
    EXPECT_EQ(overlay->Attached().size(), 2u);
    EXPECT_EQ(overlay->ColourKeyLow(), 0xFFFF);
    EXPECT_EQ(display.CreateAlphaSurface(0, 20, 1), nullptr);
    EXPECT_TRUE(debug.Contains(u"CreateSurface Failed : 88760001"));
}

TEST_F(CGCUDisplayTest, TheSurfaceAddressIsAskedForWithThePhysicalAddressEventSet) {
    InstallDriver();
    ASSERT_EQ(display.Init(nullptr), 1);
    auto overlay = display.CreateOverlaySurface(64, 64, 1, 0);
    std::uintptr_t address = display.GetSurfaceAddress(overlay.get());
    EXPECT_EQ(address, overlay->PhysicalAddress());
    EXPECT_EQ(display.GetDirectDraw()->FindSurfaceAt(static_cast<std::uint32_t>(address)), overlay);
    EXPECT_FALSE(Event(platform::kPhysicalAddressEventName)->IsSet());
    Surface::Bits bits;
    EXPECT_EQ(overlay->Lock(bits), platform::DisplayResult::Ok);  // it was unlocked again
    overlay->Unlock();
}

}  // namespace
