// How the video window shows a picture (nearest pixel with carried remainders, the drag box's
// highlight, children over the picture) and what taps, drags and pans send.
#include <gtest/gtest.h>

#include "brevant/pages/video/tests/videofixture.h"

namespace {

using videotest::kCamera;

class VideoShowTest : public videotest::VideoTest {
protected:
    // A picture whose pixel value is its index, rows stride apart.
    static std::vector<std::uint16_t> Indexed(int width, int height, int stride) {
        std::vector<std::uint16_t> pixels(static_cast<std::size_t>(stride) * height, 0xFFFF);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pixels[static_cast<std::size_t>(y) * stride + x] = static_cast<std::uint16_t>(y * width + x);
        return pixels;
    }
    void Show(const std::vector<std::uint16_t>& pixels, int width, int height, int stride) {
        CQMDC dc(video);
        video->ShowPicture(&dc, pixels.data(), width, height, stride);
    }
    std::vector<std::int32_t> Point() {
        const std::vector<qmtest::WireRecord> sent = RecordsSent(CVideoWnd::kMsgPoint);
        return sent.empty() ? std::vector<std::int32_t>{} : qmtest::Int32s(sent.back());
    }
    void Tap(int x, int y) {
        video->OnPenDown(x, y, 0);
        video->OnPenUp(x, y, 0);
    }
    void Drag(int x, int y, int dx, int dy) {
        video->OnPenDown(x, y, 0);
        video->OnPenMove(x + dx, y + dy, 0);
        video->OnPenUp(x + dx, y + dy, 0);
    }
};

TEST_F(VideoShowTest, NearestPixelScalingCarriesTheRemainders) {
    struct Case {
        int width, height;
        std::vector<int> columns, rows;  // the source column of each frame column, row of each row
    };
    const Case cases[] = {
        {3, 2, {0, 0, 0, 1, 1, 1, 2, 2}, {0, 0, 1, 1}},  // enlarged
        {20, 9, {0, 2, 5, 7, 10, 12, 15, 17}, {0, 2, 4, 6}},  // reduced
        {8, 4, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3}},  // the frame's own size: one copy
    };
    MakeVideo({0, 0, 8, 4});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const int stride = c.width + 3;  // rows further apart than the picture is wide
        Show(Indexed(c.width, c.height, stride), c.width, c.height, stride);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) EXPECT_EQ(*video->GetFrame()->GetPixelAddress(x, y), c.rows[y] * c.width + c.columns[x]) << x << "," << y;
        EXPECT_EQ(ScreenAt(7, 3), c.rows[3] * c.width + c.columns[7]);
    }
}

TEST_F(VideoShowTest, TheDragBoxKeeps4To3IsLitGreenAndSendsItsCentreAndSize) {
    MakeVideo({0, 0, 400, 300});
    video->SetCapabilities(CVideoWnd::kCapDragBox);
    video->GetFrame()->FillRect(RGB(80, 80, 80), 0, 0, 400, 300);
    video->OnPenDown(100, 100, 0);
    video->OnPenMove(140, 110, 0);  // 40 right, 10 down: 40 x 30
    const std::uint16_t picture = *video->GetFrame()->GetPixelAddress(100, 100);
    const int green = picture >> 5 & 63;
    EXPECT_EQ(ScreenAt(100, 100), (picture & ~(63 << 5)) | std::min(2 * green, 63) << 5);  // lit once
    EXPECT_EQ(ScreenAt(10, 10), *video->GetFrame()->GetPixelAddress(10, 10));  // outside the box
    EXPECT_EQ(ScreenAt(59, 100), picture);
    EXPECT_NE(ScreenAt(60, 100), picture);
    ClearSent();
    video->OnPenUp(140, 110, 0);
    // Centre (100, 100) of 400 x 300, half extents 40 and 30 in percent of twice the window.
    EXPECT_EQ(Point(), (std::vector<std::int32_t>{kCamera, (100 - 200) * 100 / 400, (100 - 150) * 100 / 300, 20, 20}));

    Drag(200, 150, 10, 40);  // 10 right, 40 down: 53 x 40
    EXPECT_EQ(Point(), (std::vector<std::int32_t>{kCamera, 0, 0, 53 * 200 / 400, 40 * 200 / 300}));
    Drag(200, 150, 8, 6);  // half extents of 10 or less: a tap
    EXPECT_EQ(Point(), (std::vector<std::int32_t>{kCamera, 2, 2, 0, 0}));
}

TEST_F(VideoShowTest, ATapPansAWidePictureFirstAndSendsOnlyTheRest) {
    MakeVideo({0, 0, 320, 240}, 640);
    ASSERT_EQ(video->GetScrollRange(), 320);
    Tap(160, 120);
    EXPECT_EQ(Point(), (std::vector<std::int32_t>{kCamera, 0, 0, 0, 0}));
    Tap(260, 120);  // 100 right: all of it a pan
    EXPECT_EQ(video->GetScrollPos(), 100);
    EXPECT_EQ(Point(), (std::vector<std::int32_t>{kCamera, 0, 0, 0, 0}));
    Tap(310, 60);  // 150 right, 220 of the range left
    EXPECT_EQ(video->GetScrollPos(), 250);
    Tap(310, 60);  // 70 pan (the position stays below the range), 80 for the camera
    EXPECT_EQ(video->GetScrollPos(), 319);
    EXPECT_EQ(Point(), (std::vector<std::int32_t>{kCamera, 80 * 100 / 320, -60 * 100 / 240, 0, 0}));
    video->ScrollBy(500);  // out of the range: clamped
    EXPECT_EQ(video->GetScrollPos(), 319);
}

TEST_F(VideoShowTest, AModalWindowSwallowsEveryPenDownAndWithoutPenHandlingTapsSendNothing) {
    MakeVideo({0, 0, 320, 240});
    ClearSent();
    video->SetModal(1);
    EXPECT_EQ(video->OnPenDown(5, 5, 0), 1);
    EXPECT_EQ(video->OnPenDown(900, 900, 0), 1);
    video->OnPenUp(5, 5, 0);
    video->SetModal(0);
    video->EnablePen(0);
    Tap(100, 100);
    EXPECT_TRUE(RecordsSent(CVideoWnd::kMsgPoint).empty());
}

TEST_F(VideoShowTest, ChildrenAreComposedOverEachPicture) {
    MakeVideo({50, 50, 320, 240});
    struct Blue : CQMWindow {
        using CQMWindow::CQMWindow;
        void Draw(CQMDC* dc) override { dc->FillRect(hosttest::kBlue, 0, 0, m_width, m_height); }
    };
    video->AddChild(new Blue(video, {20, 20, 40, 30}, CQMWindow::kKindPlain));
    const int stride = 320;
    std::vector<std::uint16_t> red(stride * 240, ToRGB565(hosttest::kRed));
    Show(red, 320, 240, stride);
    EXPECT_EQ(ScreenAt(50 + 30, 50 + 30), ToRGB565(hosttest::kBlue));
    EXPECT_EQ(ScreenAt(50 + 100, 50 + 100), ToRGB565(hosttest::kRed));
    EXPECT_EQ(*video->GetFrame()->GetPixelAddress(30, 30), ToRGB565(hosttest::kRed));  // the frame keeps the picture
}

}  // namespace
