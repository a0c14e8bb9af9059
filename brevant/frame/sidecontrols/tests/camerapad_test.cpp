#include "brevant/frame/sidecontrols/camerapad.h"

#include <gtest/gtest.h>

#include <set>

#include "brevant/frame/sidecontrols/tests/sidecontrolfixture.h"
#include "brevant/graphics/colorfunctions.h"

namespace {

using sidetest::Ints;
using sidetest::WireRecord;

constexpr int kCamera = 44;
constexpr COLORREF kPad = RGB(80, 160, 200);
constexpr COLORREF kFrame = RGB(40, 0, 0);
// 201 x 101: 200 and 100 steps from the first pixel to the last
const CQMRect kPlace{100, 100, 201, 101};

class CameraPadTest : public sidetest::SideControlTest {
protected:
    void SetUp() override {
        SideControlTest::SetUp();
        theme.SetColour(CCameraPad::kFrameColour, kFrame);
    }
    CCameraPad* Make(int type, int tiltMode = 0, int frame = 1) {
        return pad = Place(new CCameraPad(owner, kCamera, kPlace, kPad, frame, type, tiltMode));
    }
    // A touch at (dx, dy) of the pad; the record it sent.
    WireRecord Touch(int dx, int dy, std::int16_t message) {
        wnd->OnPenInput(platform::kWmPenDown, pad->ToScreenX(dx), pad->ToScreenY(dy), 1);
        wnd->OnPenInput(platform::kWmPenUp, pad->ToScreenX(dx), pad->ToScreenY(dy), 0);
        return NextRecord(message);
    }
    std::uint16_t At(int dx, int dy) { return ScreenAt(pad->ToScreenX(dx), pad->ToScreenY(dy)); }
    // The columns (or rows) of the pad's line of pixels that differ from the frame colour.
    std::set<int> Marked(bool columns, int across) {
        std::set<int> marked;
        const int n = columns ? pad->GetWidth() : pad->GetHeight();
        for (int i = 0; i < n; ++i)
            if ((columns ? At(i, across) : At(across, i)) != ToRGB565(kFrame)) marked.insert(i);
        return marked;
    }

    CCameraPad* pad = nullptr;
};

TEST_F(CameraPadTest, ATouchSendsItsPercentagesWithTheTiltOfTheMode) {
    const struct {
        int type, tiltMode, dx, dy;
        std::int16_t message;
        std::vector<std::int32_t> data;
    } cases[] = {
        {162, 0, 200, 50, CCameraPad::kMsgPanTilt, {kCamera, 100, 50}},  // the right edge is 100
        {162, 0, 1, 100, CCameraPad::kMsgPanTilt, {kCamera, 0, 100}},    // one pixel in from the left is 0
        {162, 1, 100, 0, CCameraPad::kMsgPanTilt, {kCamera, 50, 50}},    // mode 1: the top is 50
        {162, 1, 100, 100, CCameraPad::kMsgPanTilt, {kCamera, 50, 100}},  // and the bottom 100
        {162, 2, 100, 100, CCameraPad::kMsgPanTilt, {kCamera, 50, 50}},   // mode 2: the bottom is 50
        {163, 0, 150, 10, CCameraPad::kMsgZoom, {kCamera, 75}},
    };
    for (const auto& c : cases) {
        Make(c.type, c.tiltMode);
        const WireRecord sent = Touch(c.dx, c.dy, c.message);
        std::vector<std::uint8_t> expected;
        for (std::int32_t v : c.data) qmtest::AppendInt32(expected, v);
        EXPECT_EQ(sent.data, expected) << c.type << " " << c.tiltMode << " " << c.dx << "," << c.dy;
        EXPECT_EQ(sent.senderId, 0);
        Remove(pad);
    }
    Make(162);
    SentSinceFence();
    wnd->OnPenInput(platform::kWmPenDown, kPlace.x - 5, kPlace.y, 1);  // beside the pad
    wnd->OnPenInput(platform::kWmPenUp, kPlace.x - 5, kPlace.y, 0);
    const std::vector<std::int16_t> ids = SentSinceFence();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), CCameraPad::kMsgPanTilt), 0);
}

TEST_F(CameraPadTest, APositionReportRepaintsTheGridAndTheCrosshairAtOnce) {
    Make(162);
    PaintScreen();
    NotifyCameraState(kCamera + 1, 10, 10, 10, 0);  // another camera's
    EXPECT_EQ(pad->GetXPercent(), -1);
    NotifyCameraState(kCamera, 60, 25, 90, 3);
    EXPECT_EQ(pad->GetXPercent(), 60);
    EXPECT_EQ(pad->GetYPercent(), 25);
    // Crosshair through (120, 25); grid lines at 50, 100 and 150 across and 25, 50 and 75 down.
    const std::uint16_t dark = ToRGB565(ScaleColor(0.8, kPad));
    EXPECT_EQ(Marked(true, 10), (std::set<int>{50, 100, 119, 120, 121, 150}));
    EXPECT_EQ(Marked(false, 10), (std::set<int>{24, 25, 26, 50, 75}));
    EXPECT_EQ(At(119, 10), dark);
    EXPECT_EQ(At(121, 10), ToRGB565(ScaleColor(1.25, kPad)));
    EXPECT_EQ(At(120, 10), ToRGB565(kPad));
    EXPECT_EQ(At(50, 10), dark);
    EXPECT_EQ(At(10, 75), dark);
    EXPECT_EQ(At(10, 25), ToRGB565(kPad));  // the crosshair's row over the grid's
    EXPECT_EQ(At(10, 10), ToRGB565(kFrame));

    // At the edges it is kept two pixels in.
    NotifyCameraState(kCamera, 100, 0, 0, 0);
    EXPECT_EQ(At(199, 10), ToRGB565(kPad));
    EXPECT_EQ(At(10, 2), ToRGB565(kPad));
}

TEST_F(CameraPadTest, TheZoomSliderShowsItsMarkerOverEightDivisions) {
    Make(163);
    NotifyCameraState(kCamera, 10, 20, 30, 0);
    EXPECT_EQ(pad->GetXPercent(), 30);  // the zoom
    // Marker at 60; divisions at 25, 50, 75, 100, 125, 150 and 175; no rows.
    EXPECT_EQ(Marked(true, 40), (std::set<int>{25, 50, 60, 75, 100, 125, 150, 175}));
    EXPECT_EQ(At(60, 40), ToRGB565(kPad));
    EXPECT_EQ(Marked(false, 10), std::set<int>{});
    NotifyCameraState(kCamera, 0, 0, 0, 0);
    EXPECT_EQ(At(1, 40), ToRGB565(kPad));  // kept off the edge
}

TEST_F(CameraPadTest, APadGoneHearsNoMoreReports) {
    Make(162);
    Remove(pad);
    NotifyCameraState(kCamera, 50, 50, 50, 0);
    EXPECT_FALSE(debug.Contains(u"cameraregistry"));
}

}  // namespace
