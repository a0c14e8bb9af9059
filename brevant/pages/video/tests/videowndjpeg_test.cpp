// JPEG tiles and frames of the video window, made with libjpeg: where they land in the frame,
// turned or not, decoded at once or later as the newest frame, acknowledged, and the size class
// they give; both display paths.
#include <gtest/gtest.h>

#include "brevant/frame/touchactivity.h"
#include "brevant/pages/video/tests/videofixture.h"
#include "platform/namedevent.h"

namespace {

using videotest::WireRecord;

constexpr Rgb8 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// Red top left, green top right, blue bottom left, white bottom right.
std::vector<std::uint8_t> Quarters(int width, int height) {
    return MakeJpeg(width, height, [=](int x, int y) {
        return y < height / 2 ? (x < width / 2 ? kRed : kGreen) : (x < width / 2 ? kBlue : kWhite);
    });
}

std::vector<std::uint8_t> Flat(int width, int height, Rgb8 colour) {
    return MakeJpeg(width, height, [=](int, int) { return colour; });
}

// The pixel is near the colour (JPEG keeps flat areas within a step).
bool Near(std::uint16_t pixel, Rgb8 c) {
    return std::abs((pixel >> 11) - (c.r >> 3)) <= 1 && std::abs((pixel >> 5 & 63) - (c.g >> 2)) <= 2 &&
           std::abs((pixel & 31) - (c.b >> 3)) <= 1;
}

class VideoJpegTest : public videotest::VideoTest {
protected:
    WireRecord Tile(int x, int y, int w, int h, int flags, const std::vector<std::uint8_t>& jpeg, int sizeClass = 1) {
        return ToVideo(CVideoWnd::kMsgTile, {sizeClass, 1, 0, x, y, w, h, flags}, jpeg);
    }
    WireRecord Frame(const std::vector<std::uint8_t>& jpeg, std::int16_t id = CVideoWnd::kMsgFrame) {
        return {video->ID(), id, jpeg};
    }
    std::uint16_t At(int x, int y) { return *video->GetFrame()->GetPixelAddress(x, y); }
    std::vector<int> Acks() {
        std::vector<int> sizes;
        for (const WireRecord& r : RecordsSent(CVideoWnd::kMsgAck)) sizes.push_back(qmtest::Int32s(r)[0]);
        return sizes;
    }
};

TEST_F(VideoJpegTest, TilesLandInTheFrameUprightOrTurnedAndOnlyWhollyInside) {
    MakeVideo({0, 0, 320, 240});
    const std::vector<std::uint8_t> jpeg = Quarters(32, 32);
    Deliver(Tile(16, 8, 32, 32, 0, jpeg));
    EXPECT_TRUE(Near(At(16, 8), kRed));
    EXPECT_TRUE(Near(At(47, 8), kGreen));
    EXPECT_TRUE(Near(At(16, 39), kBlue));
    EXPECT_EQ(At(15, 8), ToRGB565(0x320000));  // the placeholder around it
    EXPECT_EQ(listener.classes, std::vector<int>{1});

    // Turned: mirrored to (320 - 32 - 16, 240 - 32 - 8), the picture by 180 degrees.
    Deliver(Tile(16, 8, 32, 32, 1, jpeg, 2));
    EXPECT_TRUE(Near(At(272, 200), kWhite));
    EXPECT_TRUE(Near(At(303, 200), kBlue));
    EXPECT_TRUE(Near(At(272, 231), kGreen));
    EXPECT_TRUE(Near(At(303, 231), kRed));
    EXPECT_EQ(listener.classes, (std::vector<int>{1, 2}));
    EXPECT_EQ(ScreenAt(303, 231), At(303, 231));

    // Acknowledged, but not decoded: past the right edge, and turned to a negative x.
    ClearSent();
    video->ClearFrame();
    Deliver({Tile(300, 0, 32, 32, 0, jpeg), Tile(300, 0, 32, 32, 1, jpeg), Tile(0, 0, 32, 32, 0, {1, 2, 3})});
    EXPECT_EQ(Acks().size(), 3u);
    for (int x : {0, 100, 300, 319}) EXPECT_EQ(At(x, 10), 0) << x;
}

TEST_F(VideoJpegTest, AFrameIsDecodedAtOnceScaledToTheWindowAndAcknowledgedWithItsWireSize) {
    MakeVideo({100, 100, 320, 240});
    const std::vector<std::uint8_t> jpeg = Quarters(64, 48);
    Deliver({Frame(jpeg), Frame({9, 9, 9})});
    EXPECT_EQ(Acks(), (std::vector<int>{static_cast<int>(jpeg.size()) + 8, 3 + 8}));
    EXPECT_TRUE(Near(At(10, 10), kRed));
    EXPECT_TRUE(Near(At(310, 230), kWhite));
    EXPECT_TRUE(Near(ScreenAt(100 + 310, 100 + 10), kGreen));

    Deliver(Frame(jpeg, CVideoWnd::kMsgFrameTurned));
    EXPECT_TRUE(Near(At(10, 10), kWhite));
    EXPECT_TRUE(Near(At(310, 10), kBlue));
}

TEST_F(VideoJpegTest, WhileTouchedFramesWaitForOneTaskAndTheNewestWins) {
    MakeVideo({0, 0, 320, 240});
    clock.Advance(600);
    SetTouchActive(1);
    ClearSent();
    Deliver(Frame(Flat(64, 48, kRed), CVideoWnd::kMsgFrameTurned));
    EXPECT_EQ(Acks().size(), 1u);
    EXPECT_EQ(At(10, 10), ToRGB565(0x320000));  // not yet
    clock.Advance(500);
    Deliver(Frame(Quarters(64, 48)));
    EXPECT_EQ(Acks().size(), 2u);
    ASSERT_TRUE(wnd->HasQueuedTasks());
    ASSERT_TRUE(wnd->RunQueuedTask());
    EXPECT_FALSE(wnd->HasQueuedTasks());  // one task for both
    EXPECT_TRUE(Near(At(10, 10), kRed));  // the second, upright
    EXPECT_TRUE(Near(At(310, 230), kWhite));
}

TEST_F(VideoJpegTest, TheSizeClassFollowsTheWidthAndIsToldOnlyWhenItChanges) {
    MakeVideo({0, 0, 320, 240});
    for (int width : {319, 320, 639, 640, 640, 100})
        Deliver(Frame(Flat(width, 16, kBlue)));
    EXPECT_EQ(listener.classes, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(video->GetSizeClass(), 0);
}

TEST_F(VideoJpegTest, WithTheDisplaysStretchAFrameKeepsItsSizeAndSetsTheScalingSignal) {
    UseDisplay();
    MakeVideo({100, 100, 320, 240});
    for (int width : {64, 400}) {  // straight onto the screen, and through the window-size surface
        SCOPED_TRACE(width);
        Deliver(Frame(Quarters(width, width * 3 / 4)));
        ASSERT_NE(video->GetFrame(), nullptr);
        EXPECT_EQ(video->GetFrame()->m_width, width);
        EXPECT_TRUE(Near(hosttest::PixelAt(Shown(), 100 + 10, 100 + 10), kRed));
        EXPECT_TRUE(Near(hosttest::PixelAt(Shown(), 100 + 310, 100 + 230), kWhite));
        EXPECT_TRUE(Near(hosttest::PixelAt(Shown(), 100 + 10, 100 + 230), kBlue));
    }
    EXPECT_EQ(display->GetScalingState(), 0);
    EXPECT_TRUE(platform::NamedEvent::Open(platform::kDisableScaleEventName)->IsSet());

    // A deferred frame is decoded at its size too, and the screen follows.
    clock.Advance(600);
    SetTouchActive(1);
    Deliver(Frame(Flat(80, 60, kGreen)));
    RunTasks();
    EXPECT_EQ(video->GetFrame()->m_width, 80);
    EXPECT_TRUE(Near(hosttest::PixelAt(Shown(), 100 + 160, 100 + 120), kGreen));
}

}  // namespace
