// The video page view: its text by shape, and full screen with a window of its own or the
// page's own video window, left by a tap, a deactivation or the popup's close.
#include "brevant/pages/video/videopageview.h"

#include <gtest/gtest.h>

#include "brevant/pages/video/tests/videofixture.h"
#include "brevant/ui/qm3dbutton.h"

namespace {

using videotest::kCamera;

class VideoPageViewTest : public videotest::VideoTest {
protected:
    CVideoPageView* MakeView(CVideoWnd* embedded, const CQMRect& rect = {600, 300, 160, 60}) {
        view = new CVideoPageView(page, embedded, rect, kCamera, 1);
        page->AddChild(view);
        return view;
    }
    void TapView() {
        view->OnPenDown(10, 10, 0);
        view->OnPenUp(10, 10, 0);
    }
    CVideoPageView* view = nullptr;
};

TEST_F(VideoPageViewTest, ANarrowViewBreaksItsTextInTwo) {
    EXPECT_EQ(MakeView(nullptr, {0, 0, 100, 80})->GetButton()->GetText(), CQMString("Full\nScreen"));
    EXPECT_EQ(MakeView(nullptr, {0, 100, 130, 80})->GetButton()->GetText(), CQMString("FULL SCREEN"));
    const CQMRect full = CVideoPageView::FullScreenRect();
    EXPECT_EQ(full, (CQMRect{80, 0, 640, 480}));
}

TEST_F(VideoPageViewTest, FullScreenWithAWindowOfItsOwnPausesTheOthersAndATapEndsIt) {
    CVideoWnd* other = MakeVideo({0, 0, 160, 120});
    MakeView(nullptr);
    ClearSent();
    view->SendCommand(CVideoPageView::kCommandFullScreen);
    CVideoWnd* full = view->GetFullScreenWindow();
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(other->IsDecodeEnabled(), 0);
    EXPECT_EQ(full->GetParent(), wnd);
    EXPECT_EQ(wnd->GetFirstChild(), view);  // the popup over it, in front of everything else
    EXPECT_EQ(view->GetNextSibling(), full);
    EXPECT_EQ(full->IsModal(), 1);
    EXPECT_EQ(wnd->AreScreenUpdatesSuspended(), 1);
    EXPECT_EQ(wnd->GetPopupContent(), view);
    EXPECT_EQ(IdsSent(), (std::vector<std::int16_t>{6022, 6039, 6018, 6073}));
    EXPECT_EQ(qmtest::Int32s(RecordsSent(6018)[0]), (std::vector<std::int32_t>{kCamera, full->ID(), 640, 480, 7, 1}));
    // The tap reaches the view wherever it lands.
    EXPECT_EQ(wnd->GetPopupContent()->OnPenDown(5, 5, 0), 1);
    EXPECT_EQ(view->GetFullScreenWindow(), nullptr);
    EXPECT_EQ(view->GetParent(), page);
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    EXPECT_EQ(wnd->AreScreenUpdatesSuspended(), 0);
    EXPECT_EQ(other->IsDecodeEnabled(), 1);
    EXPECT_EQ(other->IsStreaming(), 1);
}

TEST_F(VideoPageViewTest, FullScreenMovesThePagesWindowAndPutsItBack) {
    CVideoWnd* embedded = MakeVideo({20, 30, 400, 300});
    MakeView(embedded);
    Animated([&] { view->SendCommand(CVideoPageView::kCommandFullScreen); });
    EXPECT_EQ(view->GetFullScreenWindow(), embedded);
    EXPECT_EQ(embedded->GetParent(), wnd);
    EXPECT_EQ(embedded->GetScreenRect(), (CQMRect{80, 0, 640, 480}));
    EXPECT_EQ(embedded->IsDecodeEnabled(), 1);  // not paused: it is the one shown
    Animated([&] { TapView(); });
    EXPECT_EQ(embedded->GetParent(), page);
    EXPECT_EQ(embedded->GetScreenRect(), (CQMRect{20, 30, 400, 300}));
    EXPECT_EQ(embedded->IsModal(), 0);

    // Deactivated while full screen: back at once, and the stream stops.
    Animated([&] { view->SendCommand(CVideoPageView::kCommandFullScreen); });
    view->OnDeactivate();
    EXPECT_EQ(embedded->GetParent(), page);
    EXPECT_EQ(embedded->IsStreaming(), 0);
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
}

TEST_F(VideoPageViewTest, ThePopupClosedFromOutsideEndsFullScreen) {
    MakeView(nullptr);
    view->SendCommand(CVideoPageView::kCommandFullScreen);
    ASSERT_TRUE(view->IsFullScreen());
    wnd->ClosePopup(0);
    EXPECT_FALSE(view->IsFullScreen());
    EXPECT_EQ(view->GetParent(), page);
    EXPECT_EQ(wnd->AreScreenUpdatesSuspended(), 0);
}

}  // namespace
