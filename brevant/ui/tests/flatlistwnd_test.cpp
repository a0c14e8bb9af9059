/*
 * Drives CFlatListWnd, a list that scrolls its child windows under the finger, with probes as
 * children that log the presses reaching them. Pen events go in through the host, so the list
 * decides first whether a touch is a drag, a press for a child or the stop of a fling. With the
 * choose-on-release style a press is held back until the finger moves, 50 ms pass or the pen is
 * lifted. Time comes from the test clock, and its steps decide which of these happens.
 */
#include "brevant/ui/flatlistwnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "brevant/ui/qmscrollbar.h"
#include "brevant/ui/tests/windowhostfixture.h"

namespace {

using hosttest::Probe;

// A flat list 200 high on the host with buttons (probes) 40 high, 50 apart, from the top.
class FlatLists : public hosttest::HostTest {
protected:
    void Make(int buttons, std::uint32_t style = 0) {
        MakeHost(320, 240);
        list = new CFlatListWnd(host.get(), {10, 20, 200, 200});
        host->AddChild(list);
        list->SetListStyle(style, 1);
        probes.clear();
        for (int i = 0; i < buttons; ++i) {
            // Probe i covers rows 50 i to 50 i + 39 of the list, and its name appears in the log:
            // a touch at row 60 belongs to b1.
            auto* probe = new Probe(list, {10, i * 50, 100, 40}, hosttest::kRed, log, "b" + std::to_string(i));
            list->AddChild(probe);
            probes.push_back(probe);
        }
        PaintAll();
    }
    int X(int x) const { return list->ToScreenX(x); }
    int Y(int y) const { return list->ToScreenY(y); }

    CFlatListWnd* list = nullptr;
    std::vector<Probe*> probes;
};

TEST_F(FlatLists, TheScrollBarComesWithTheFirstChildReachingBelowTheWindow) {
    Make(4);  // the last ends at 189
    EXPECT_EQ(list->GetScrollBar(), nullptr);
    auto* low = new Probe(list, {10, 250, 100, 40}, hosttest::kRed, log, "low");
    list->AddChild(low);
    ASSERT_NE(list->GetScrollBar(), nullptr);
    // The content reaches down to the lowest child, here 250 + 40.
    EXPECT_EQ(list->GetContentHeight(), low->GetBottom());
}

TEST_F(FlatLists, DraggingMovesTheChildren) {
    Make(10);
    host->OnPenDown(X(150), Y(150), 1);  // beside the buttons
    host->OnPenMove(X(150), Y(130), 1);
    host->OnPenMove(X(150), Y(100), 1);
    host->OnPenUp(X(150), Y(100), 0);
    // The finger went up from 150 to 100, so the list scrolls by 50 and the children move up as
    // far.
    EXPECT_EQ(list->GetScrollPos(), 50);
    EXPECT_EQ(probes[2]->GetTop(), 100 - 50);
}

TEST_F(FlatLists, AScrollWhileRepaintsWaitRepaintsTheListAtRest) {
    Make(10);
    // With an update pending the drag itself must not ask for repaints; the list catches up once
    // it has come to rest.
    host->pendingUpdates = 1;
    host->invalidated.clear();
    host->OnPenDown(X(150), Y(150), 1);
    host->OnPenMove(X(150), Y(130), 1);
    EXPECT_TRUE(host->invalidated.empty());
    host->OnPenUp(X(150), Y(130), 0);
    Run(100);
    EXPECT_NE(std::find(host->invalidated.begin(), host->invalidated.end(), list), host->invalidated.end());
}

TEST_F(FlatLists, AHeldBackPressTurnsIntoADragWhenTheFingerMoves) {
    Make(10, CListWnd::kChooseOnRelease);
    host->OnPenDown(X(20), Y(60), 1);
    EXPECT_TRUE(list->IsPressPending());
    // Well within the 50 ms, so the press is still held back when the finger starts to move.
    clock.Advance(20);
    host->OnPenMove(X(20), Y(49), 1);
    host->OnPenMove(X(20), Y(30), 1);
    host->OnPenUp(X(20), Y(30), 0);
    EXPECT_GT(list->GetScrollPos(), 0);
    EXPECT_TRUE(log.empty());  // the button never saw the press
}

TEST_F(FlatLists, AHeldBackPressReachesTheButtonAfterFiftyMillisecondsOrAtTheRelease) {
    Make(10, CListWnd::kChooseOnRelease);
    host->OnPenDown(X(20), Y(60), 1);
    Run(40);
    EXPECT_TRUE(log.empty());
    // 60 ms in all, past the limit: b1 gets its press although the finger is still down.
    Run(20);
    EXPECT_EQ(log, hosttest::Log{"b1 down"});
    host->OnPenUp(X(20), Y(60), 0);
    log.clear();
    host->OnPenDown(X(20), Y(110), 1);
    host->OnPenUp(X(20), Y(110), 0);  // a quick tap presses and releases at once
    EXPECT_EQ(log, (hosttest::Log{"b2 down", "b2 up"}));
}

TEST_F(FlatLists, APressDuringAFlingOnlyStopsIt) {
    Make(20);
    host->OnPenDown(X(150), Y(190), 1);
    // 8 pixels every 10 ms up to the release, fast enough to leave the list moving by itself.
    for (int y = 182; y >= 0; y -= 8) {
        clock.Advance(10);
        host->OnPenMove(X(150), Y(y), 1);
    }
    host->OnPenUp(X(150), Y(0), 0);
    ASSERT_NE(list->GetFlingSpeed(), 0);
    // The log stays empty after this: the touch is used up by stopping the list and no button gets
    // it.
    host->OnPenDown(X(20), Y(60), 1);
    EXPECT_EQ(list->GetFlingSpeed(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(FlatLists, AChildPartlyUnderABandIsComposedWithTheBand) {
    Make(10);
    theme.SetMetric(26, 4);
    list->SetTitleBandHeight(20);
    list->SetScrollPos(10);  // the first button reaches 10 pixels under the top band
    PaintAll();
    const std::uint16_t red = ToRGB565(hosttest::kRed);
    {
        // The block ends the drawing context before the list paints the same area.
        CQMDC dc(host.get());
        dc.FillRect(hosttest::kRed, X(10), Y(0), 100, 30);  // what a child painting over the band leaves
    }
    // A result of 1 means that the list painted the child itself: the band covers the red at row 2
    // again, while row 25, below the band, stays red.
    EXPECT_EQ(list->InvalidateChild(probes[0]), 1);
    EXPECT_NE(ScreenAt(X(20), Y(2)), red);
    EXPECT_EQ(ScreenAt(X(20), Y(25)), red);
    EXPECT_EQ(list->InvalidateChild(probes[2]), 0);  // wholly between the bands
}

}  // namespace
