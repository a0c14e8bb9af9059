// What the frame does for the live video window: pen-downs offered to it first, animation sets
// stopping it while they play, the longer idle time-outs while it shows video.
#include <gtest/gtest.h>

#include "brevant/core/panelsettings.h"
#include "brevant/frame/tests/mainwndfixture.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/livevideownd.h"

namespace mainwndtest {
namespace {

// A live video window that notes what reaches it.
class NotedVideo : public CLiveVideoWnd {
public:
    // The overrides note the call and do not pass it on to the base class, so no real capture is
    // started or stopped.
    NotedVideo(CQMWindow* parent, const CQMRect& rect, Log& log) : CLiveVideoWnd(parent, rect), m_log(log) {}
    int OnPenDown(int, int, int) override {
        m_log.push_back("video down");
        return takes;
    }
    void StopCapture() override { m_log.push_back("video stop"); }
    void Refresh() override { m_log.push_back("video refresh"); }
    int IsShowingVideo() const override { return showing; }

    // The answer to a pen-down: 1 keeps it from the page, 0 lets it go on.
    int takes = 1;
    int showing = 0;

private:
    Log& m_log;
};

class LiveVideo : public MainWndTest {
protected:
    void SetUp() override {
        MainWndTest::SetUp();
        wnd = MakeMainWnd();
        page = new Probe(wnd, {0, 0, 320, 240}, 0, log, "page");
        wnd->SetPage(page);
        // The live window registers itself when it is constructed, with no call from the test,
        // which is why GetLive finds it afterwards.
        video = new NotedVideo(page, {10, 10, 100, 100}, log);
        page->AddChild(video);
    }
    void Down(int x, int y) {
        platform::SendWindowMessage(wnd->GetHandle(), platform::kWmPenDown, 1, platform::PackPoint(x, y));
    }

    TestMainWnd* wnd = nullptr;
    Probe* page = nullptr;
    NotedVideo* video = nullptr;
};

// The point 200, 200 is outside the video's rectangle, so the video is offered pen-downs wherever
// they fall. The first is taken; the second is refused and goes on to the page.
TEST_F(LiveVideo, TakesThePenDownBeforeTheTreeUnlessAPopupIsOpen) {
    EXPECT_EQ(CLiveVideoWnd::GetLive(), video);
    Down(200, 200);
    video->takes = 0;
    Down(200, 200);
    EXPECT_EQ(log, (Log{"video down", "video down", "page down"}));
    log.clear();
    auto popup = std::make_unique<Probe>(wnd, CQMRect{150, 150, 50, 50}, 0, log, "popup");
    wnd->SetPopup(std::move(popup));
    // The video still refuses here, so if it were asked at all its note would stand before the
    // popup's.
    Down(160, 160);
    EXPECT_EQ(log, (Log{"popup down"}));
}

TEST_F(LiveVideo, AnAnimationSetStopsItAndHasItStartAgainWhenItIsShown) {
    for (bool shown : {true, false}) {
        log.clear();
        // The set lives just for its own block, so the log holds what its construction and
        // destruction cause together. The stop comes in both cases, the refresh only for a shown
        // window.
        video->Show(shown, 1);
        { CAnimationSet set({0, 0, 320, 240}, nullptr, nullptr, {0, 0, 0, 0}, 0); }
        EXPECT_EQ(log, (shown ? Log{"video stop", "video refresh"} : Log{"video stop"}));
    }
}

TEST_F(LiveVideo, WhileItShowsVideoBothIdleTimeOutsAreTheVideoTimeOut) {
    CPanelSettings* settings = wnd->GetPanelSettings();
    // Three different values, so that a time-out taken from the wrong setting shows.
    settings->m_nScreenSaverDelay = 300000;
    settings->m_nDisplayOffDelay = 600000;
    settings->m_nVideoDelay = 3600000;
    EXPECT_EQ(wnd->GetScreenSaverTimeout(), 300000u);
    EXPECT_EQ(wnd->GetDisplayOffTimeout(), 600000u);
    video->showing = 1;
    EXPECT_EQ(wnd->GetScreenSaverTimeout(), 3600000u);
    EXPECT_EQ(wnd->GetDisplayOffTimeout(), 3600000u);
    // Taken off the page before it is deleted. With the live window gone the ordinary delay counts
    // again, although showing was still 1.
    page->RemoveChild(video);
    delete video;
    EXPECT_EQ(CLiveVideoWnd::GetLive(), nullptr);
    EXPECT_EQ(wnd->GetScreenSaverTimeout(), 300000u);
}

}  // namespace
}  // namespace mainwndtest
