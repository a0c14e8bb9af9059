// The live video window on the headless display, against the capture driver, GPIO and I2C
// simulators; pictures checked on what the screen shows, overlays included.
#include "brevant/pages/video/videoinputwnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "brevant/core/gcudisplay.h"
#include "brevant/pages/video/videocontrols.h"
#include "brevant/ui/controlfactory.h"
#include "brevant/ui/tests/windowhostfixture.h"
#include "platform/display.h"
#include "tests/support/capturesimulator.h"
#include "tests/support/gpiosimulator.h"
#include "tests/support/i2csimulator.h"

namespace {

using Call = qmtest::CaptureSimulator::Call;
using qmtest::CaptureSimulator;

// Drives the live video window pass by pass and checks it from both ends: the calls logged by the
// capture simulator and the pixels composed on the headless screen. Showing or refreshing a window
// merely leaves a start pending; the next free idle pass opens the device, and the passes after it
// normally take one frame each. The tests therefore count passes exactly, and one pass more or
// less shifts the frame checks that follow. The fixture owns the display, the simulators and the
// window under test.
constexpr std::uint16_t kDarkBlue565 = 0x0010;  // 0x800000 as RGB565
// A call pairs a code with its argument. The two picture mode calls share a code and differ in the
// argument alone: 0 for full screen, 1 for windowed.
const Call kSetBuffers{CaptureSimulator::kSetBuffers, 0};
const Call kStart{CaptureSimulator::kStart, 0};
const Call kStop{CaptureSimulator::kStop, 0};
const Call kFullScreenMode{CaptureSimulator::kPictureMode, 0};
const Call kWindowedMode{CaptureSimulator::kPictureMode, 1};

// Puts the simulator's YUV colour for a frame number through the platform's RGB565 conversion, so
// that screen pixels can be compared for equality.
std::uint16_t FrameShows(int frame) { return platform::YuvToRgb565(CaptureSimulator::FrameColour(frame)); }

class VideoInputTest : public hosttest::HostTest {
protected:
    // The display comes first because the capture simulator takes its DirectDraw object, and the
    // device names are registered before a test can make a window that opens them.
    void SetUp() override {
        HostTest::SetUp();
        driver = std::make_unique<platform::DisplayDriver>(platform::DisplayBackEnd::Headless, platform::DisplayMode{});
        display = std::make_unique<CGCUDisplay>();
        ASSERT_EQ(display->Init(nullptr), 1);
        capture = std::make_shared<CaptureSimulator>(display->GetDirectDraw());
        platform::RegisterDeviceFile("GIO1:", gpio);
        platform::RegisterDeviceFile("I2C1:", bus);
        platform::RegisterDeviceFile("QMV1:", capture);
        MakeHost(800, 480);
        // The tree paints on the display's screen, as the panel's does.
        platform::SetWindowSurface(g_hMainWnd, display->GetPrimary());
    }
    // The window goes first, while the devices and the display it uses still exist. A test that
    // deletes its window itself sets the pointer to null, which skips the removal and makes the
    // delete harmless. The display then goes before its driver, the reverse of SetUp.
    void TearDown() override {
        if (video) host->RemoveChild(video);
        delete video;
        for (const char* name : {"GIO1:", "I2C1:", "QMV1:"}) platform::UnregisterDeviceFile(name);
        HostTest::TearDown();
        display.reset();
        driver.reset();
    }

    // The window is added to the host but deleted by the fixture. One pointer is kept, so a test
    // that needs a second window must first remove, delete and null the earlier one.
    CVideoInputWnd* MakeVideo(const CQMRect& rect) {
        video = new CVideoInputWnd(host.get(), rect);
        host->AddChild(video);
        video->Show(1, 0);
        return video;
    }
    // Free idle passes, as the main loop gives them when nothing else is busy.
    void Passes(int n) {
        // The argument 0 marks a pass in which nothing else was busy; with 1 a windowed video
        // neither starts nor takes a frame.
        for (int i = 0; i < n; ++i) video->OnIdle(0);
    }
    platform::Surface& Primary() { return *display->GetPrimary(); }
    // What the screen shows at the point, overlays included.
    std::uint16_t Shown(int x, int y) { return hosttest::PixelAt(*Primary().Composed(), x, y); }
    // Counts the changes to level 0 in the whole GPIO log, whichever pin they are on. The count is
    // cumulative, so a check on a single step compares it with the count taken before that step.
    int ResetPulses() {
        int lows = 0;
        for (const auto& change : gpio->Changes()) lows += change.level == 0;
        return lows;
    }

    std::unique_ptr<platform::DisplayDriver> driver;
    std::unique_ptr<CGCUDisplay> display;
    std::shared_ptr<qmtest::GpioSimulator> gpio = std::make_shared<qmtest::GpioSimulator>();
    std::shared_ptr<qmtest::I2CSimulator> bus = std::make_shared<qmtest::I2CSimulator>();
    std::shared_ptr<CaptureSimulator> capture;
    CVideoInputWnd* video = nullptr;
};

TEST_F(VideoInputTest, ShowingStartsInTheFirstFreePassAndHandsTheDriverItsThreeBuffers) {
    MakeVideo({100, 60, 300, 200});
    EXPECT_EQ(CVideoInputWnd::GetActive(), video);
    // The 300 x 200 window shrinks to a 288 x 192 picture, centred within it: (300 - 288) / 2 = 6
    // and (200 - 192) / 2 = 4.
    EXPECT_EQ(video->GetVideoRect(), CQMRect(6, 4, 288, 192));
    EXPECT_TRUE(video->IsStartPending());
    EXPECT_EQ(video->OnIdle(1), 1);  // something else was busy: not yet
    EXPECT_TRUE(capture->Calls().empty());
    EXPECT_EQ(video->OnIdle(0), 1);
    EXPECT_FALSE(video->IsStartPending());
    EXPECT_TRUE(video->IsShowingVideo());
    // No stop for a device that was never open; the buffers, then the start.
    EXPECT_EQ(capture->Calls(), (std::vector<Call>{kSetBuffers, kStart}));
    // The driver is handed addresses, not surfaces. Each must belong to a live surface of 704 x
    // 480, whatever the size of the window.
    for (std::uint32_t address : capture->Addresses()) {
        std::shared_ptr<platform::Surface> buffer = display->GetDirectDraw()->FindSurfaceAt(address);
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(buffer->Width(), 704);
        EXPECT_EQ(buffer->Height(), 480);
    }
    EXPECT_EQ(ResetPulses(), 1);  // the decoder came up
    EXPECT_FALSE(bus->Accesses().empty());
}

TEST_F(VideoInputTest, TheWindowFadesInFromDarkBlueOnTheFirstStartOnly) {
    MakeVideo({100, 60, 300, 200});
    const int cx = 100 + 150, cy = 60 + 100;
    // The start takes a pass but no frame, so frame n is shown by pass n + 2: after 1 + 1 + 10
    // passes the latest is frame 10, halfway through the 20 frames of the fade.
    Passes(1);  // the start
    Passes(1);  // frame 0 at 0 %
    EXPECT_EQ(Shown(cx, cy), kDarkBlue565);
    EXPECT_EQ(Shown(105, cy), 0);  // outside the 288 x 192 area nothing is drawn
    Passes(10);  // frame 10 at 50 %
    const std::uint16_t half = Shown(cx, cy);
    EXPECT_NE(half, kDarkBlue565);
    EXPECT_NE(half, FrameShows(10));
    {
        CQMDC dc(host.get());
        video->Paint(&dc, 1);  // the tree shows dark blue until the fade is over
        EXPECT_EQ(Shown(cx, cy), kDarkBlue565);
    }
    Passes(9);
    EXPECT_EQ(video->GetFrameCount(), 20);
    Passes(1);  // frame 20 goes straight to the screen
    EXPECT_EQ(Shown(cx, cy), FrameShows(20));
    // The picture starts at 100 + 6 = 106 across and 60 + 4 = 64 down, so this is its first pixel.
    EXPECT_EQ(Shown(106, 64), FrameShows(20));
    EXPECT_EQ(Shown(104, 64), 0);  // beyond the area's rim
    EXPECT_EQ(video->OnIdle(1), 1);  // a busy pass shows nothing
    // Frames 0 to 20 make 21; the busy pass took none.
    EXPECT_EQ(capture->Frames(), 21);
    // Repaints of the tree show the last frame.
    Primary().Fill(nullptr, 0);
    // The screen was just cleared, so the frame's colour can only come from this paint.
    CQMDC dc(host.get());
    video->Paint(&dc, 1);
    EXPECT_EQ(Shown(cx, cy), FrameShows(20));

    // A later start shows nothing for 20 frames, then the frames.
    video->Refresh();
    Passes(1);
    EXPECT_EQ(video->GetFrameCount(), 0);
    // Cleared so that a black pixel after the next twenty passes proves that none of their frames
    // was drawn.
    Primary().Fill(nullptr, 0);
    Passes(20);
    EXPECT_EQ(Shown(cx, cy), 0);
    Passes(1);
    EXPECT_EQ(Shown(cx, cy), FrameShows(capture->Frames() - 1));
}

TEST_F(VideoInputTest, ATapGoesFullScreenThroughTheOverlayAndAnotherReturnsToTheWindow) {
    MakeVideo({100, 60, 300, 200});
    Passes(1);
    EXPECT_EQ(video->OnPenDown(20, 20, 0), 0);  // outside the window while windowed
    // Pen positions are the host's: the window spans 100 to 399 across and 60 to 259 down, so this
    // point is inside it.
    EXPECT_EQ(video->OnPenDown(150, 100, 0), 1);
    EXPECT_TRUE(video->IsFullScreen());
    EXPECT_EQ(capture->Calls().back(), kFullScreenMode);
    Passes(1);
    ASSERT_EQ(Primary().ShownOverlays().size(), 1u);
    const platform::Surface::ShownOverlay& shown = Primary().ShownOverlays().front();
    EXPECT_EQ(shown.dst.right, 800);
    EXPECT_EQ(shown.dst.bottom, 480);
    Passes(19);  // the first 20 frames are only counted
    EXPECT_EQ(video->GetFrameCount(), 20);
    Passes(1);
    const int last = capture->Frames() - 1;
    EXPECT_EQ(Shown(400, 240), FrameShows(last));
    EXPECT_EQ(Shown(0, 0), FrameShows(last));
    EXPECT_EQ(Shown(799, 479), FrameShows(last));
    Passes(1);
    EXPECT_EQ(Shown(400, 240), FrameShows(last + 1));

    // A tap anywhere returns to the window.
    EXPECT_EQ(video->OnPenDown(700, 400, 0), 1);
    EXPECT_FALSE(video->IsFullScreen());
    EXPECT_EQ(capture->Calls().back(), kWindowedMode);
    EXPECT_TRUE(Primary().ShownOverlays().empty());
    // Leaving full screen changes the picture mode without a new start, so there is no 20-frame
    // wait and the very next frame is drawn.
    Passes(1);
    EXPECT_EQ(Shown(250, 160), FrameShows(capture->Frames() - 1));
}

TEST_F(VideoInputTest, APopupStopsWindowedFramesButNotFullScreenOnes) {
    MakeVideo({100, 60, 300, 200});
    Passes(1);
    // Blocked after the start, so the device is running and it is the frames that are held back,
    // not the start.
    host->blocked = 1;
    EXPECT_EQ(video->OnIdle(0), 0);
    EXPECT_EQ(capture->Frames(), 0);
    video->SetFullScreen(1);
    Passes(3);
    EXPECT_EQ(capture->Frames(), 3);
}

TEST_F(VideoInputTest, HidingOrDeactivatingStopsEverythingAndReturnsTheDriverToWindowedMode) {
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hide" : "deactivate");
        MakeVideo({100, 60, 300, 200});
        Passes(1);
        video->SetFullScreen(1);
        Passes(2);
        ASSERT_FALSE(Primary().ShownOverlays().empty());
        // Copied now, because the check below needs the addresses after the window has let go of
        // the buffers.
        const std::vector<std::uint32_t> buffers = capture->Addresses();
        const int pulses = ResetPulses();
        if (hide)
            video->Show(0, 0);
        else
            video->OnDeactivate();
        const std::vector<Call> calls = capture->Calls();
        ASSERT_GE(calls.size(), 2u);
        // The order matters: the driver is stopped first and then put back to windowed mode.
        EXPECT_EQ(calls[calls.size() - 2], kStop);
        EXPECT_EQ(calls.back(), kWindowedMode);
        EXPECT_EQ(ResetPulses(), pulses + 1);  // the decoder went down
        EXPECT_FALSE(video->IsShowingVideo());
        EXPECT_FALSE(video->IsStartPending());
        EXPECT_FALSE(video->IsFullScreen());
        EXPECT_TRUE(Primary().ShownOverlays().empty());
        for (std::uint32_t address : buffers) EXPECT_EQ(display->GetDirectDraw()->FindSurfaceAt(address), nullptr);
        Passes(3);
        EXPECT_EQ(capture->Calls().size(), calls.size());
        host->RemoveChild(video);
        delete video;
        // Without this the teardown would remove and delete the same window again.
        video = nullptr;
        EXPECT_EQ(CVideoInputWnd::GetActive(), nullptr);
    }
}

TEST_F(VideoInputTest, AFailingDriverLeavesTheAreaDarkBlueUntilTheNextShow) {
    for (std::uint32_t failing : {CaptureSimulator::kSetBuffers, CaptureSimulator::kStart}) {
        SCOPED_TRACE(failing);
        capture->Fail(failing);
        MakeVideo({0, 0, 320, 192});
        Passes(1);
        EXPECT_FALSE(video->IsShowingVideo());
        EXPECT_EQ(capture->Calls().back(), kWindowedMode);  // the open device was stopped
        const std::size_t seen = capture->Calls().size();
        // A failed start is not retried by idle passes, so the call log must not grow.
        Passes(5);
        EXPECT_EQ(capture->Calls().size(), seen);
        CQMDC dc(host.get());
        video->Paint(&dc, 1);
        EXPECT_EQ(Shown(160, 96), kDarkBlue565);
        capture->Fail(failing, false);
        // Showing a window that is already shown asks for a new start, which now succeeds.
        video->Show(1, 0);
        Passes(1);
        EXPECT_TRUE(video->IsShowingVideo());
        host->RemoveChild(video);
        delete video;
        video = nullptr;
    }
}

TEST_F(VideoInputTest, WithoutADriverOrAFrameNothingIsShownAndNothingBreaks) {
    platform::UnregisterDeviceFile("QMV1:");
    MakeVideo({0, 0, 320, 192});
    Passes(3);
    EXPECT_FALSE(video->IsShowingVideo());
    EXPECT_FALSE(video->IsStartPending());
    EXPECT_EQ(video->OnPenDown(100, 100, 0), 0);  // no full screen without a device
    platform::RegisterDeviceFile("QMV1:", capture);
    // The device opens and starts but has no picture ready, so the window counts as showing video
    // while its frame count stays at 0.
    capture->SetNoFrames(true);
    video->Refresh();
    Passes(1);
    ASSERT_TRUE(video->IsShowingVideo());
    EXPECT_EQ(video->OnIdle(0), 0);
    EXPECT_EQ(video->GetFrameCount(), 0);
    // A failing poll must look the same to the idle loop as a missing frame.
    capture->Fail(CaptureSimulator::kPoll);
    EXPECT_EQ(video->OnIdle(0), 0);
}

TEST_F(VideoInputTest, AnOverlayThatCannotBeMadeIsTriedAgainEveryFreePass) {
    MakeVideo({0, 0, 20, 20});  // rounds down to nothing
    for (int i = 0; i < 3; ++i) {
        Passes(2);  // a start, then a frame that finds no overlay
        EXPECT_TRUE(video->IsStartPending());
        EXPECT_FALSE(video->IsShowingVideo());
    }
    // One frame per round: unlike a failing driver, a missing overlay puts the start back to
    // pending, so each round opens the device anew.
    EXPECT_EQ(capture->Frames(), 3);
}

TEST_F(VideoInputTest, TheFactoryMakesItForType194) {
    RegisterVideoControls();
    CControlDef def;
    def.m_type = 194;
    std::unique_ptr<CQMWindow> made(CreateControl(nullptr, host.get(), {10, 10, 320, 240}, def, 0, nullptr, 0));
    // The cast of a null pointer is null too, so this also catches a factory that made nothing.
    EXPECT_NE(dynamic_cast<CVideoInputWnd*>(made.get()), nullptr);
}

}  // namespace
