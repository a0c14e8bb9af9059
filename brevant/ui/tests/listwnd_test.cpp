/*
 * Drives a list window through its host with pen, key and idle calls and checks selection,
 * commands, scrolling and timing. Make builds a host, an owner that records commands, and a list
 * 200 pixels wide with 24-pixel rows, so most expected positions are multiples of 24. Pen
 * coordinates are given relative to the list and turned into screen coordinates by the fixture. An
 * ordinary tap selects at once but leaves its command for an idle pass, so tests call Idle or
 * OnIdle before looking for it. Time moves through the fixture's clock, which makes the limits
 * exact to the millisecond.
 */
#include "brevant/ui/listwnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "brevant/core/gcudisplay.h"
#include "brevant/ui/fadescrollbar.h"
#include "brevant/ui/skinscrollbar.h"
#include "brevant/ui/qmscrollbar.h"
#include "brevant/ui/tests/listfixture.h"
#include "platform/namedevent.h"

namespace {

using listtest::ListWndTest;

// The selected row takes the row height of 40 and the others the text height of 24. With nothing
// selected the extra 16 pixels are still reserved, so the content measures 136 either way (5 * 24
// + 16 = 4 * 24 + 40) and selecting a row does not change its length.
TEST_F(ListWndTest, RowsTakeTheirHeightsAndKeepRoomForTheSelection) {
    Make(5);
    EXPECT_EQ(list->GetTextOffset(), 23);
    list->SetRowHeight(40);
    EXPECT_EQ(list->Layout(), 5 * 24 + 16);
    list->SelectIndex(2, 0);
    EXPECT_EQ(list->Layout(), 4 * 24 + 40);
    EXPECT_EQ(list->GetItemRectAt(3).y, 24 + 24 + 40 + 1);
    EXPECT_EQ(list->GetItemRectAt(2).height, 41);  // the bottom line is the next row's top line
    const CQMRect none = list->GetItemRectAt(99);
    EXPECT_EQ(none.height, 1);
    EXPECT_EQ(list->GetItemAt(-1), nullptr);
    EXPECT_EQ(list->GetItemData(5), nullptr);
    // An index past the last row clears the selection instead of leaving row 2 chosen.
    list->SelectIndex(7, 0);
    EXPECT_EQ(list->GetSelectedIndex(), -1);
}

// With no rows, top and bottom of the content both read half the window's height, 200 / 2 = 100.
TEST_F(ListWndTest, EmptyListAnswersTheMiddle) {
    Make(0);
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    EXPECT_EQ(list->GetContentTop(), 100);
    EXPECT_EQ(list->GetContentBottom(), 100);
    list->SetTopBandHeight(7);
    EXPECT_EQ(list->Layout(), 7);
    Tap(50, 50);
    Idle();
    EXPECT_TRUE(owner->commands.empty());
}

TEST_F(ListWndTest, FramedMarginsFollowTheStyle) {
    struct Case {
        std::uint32_t style;
        int left, right;
    } cases[] = {{0, 0, 0}, {0x4, 0, 0}, {0x4 | 0x800, 0, 0}, {0x4 | 0x40000, 0, 0}};
    Make(3);
    theme.SetMetric(26, 6);
    list->SetCornerRadius(10);
    // A framed side is the radius plus the strip from metric 26, 10 + 6 = 16. Style 0x800 leaves
    // just the strip on the left, while 0x40000 keeps 16 on both sides for the rows.
    cases[1] = {0x4, 16, 16};
    cases[2] = {0x4 | 0x800, 6, 16};
    cases[3] = {0x4 | 0x40000, 16, 16};
    for (const Case& c : cases) {
        // Clears every flag first, because setting a style adds to the flags already there.
        list->SetListStyle(0xFFFFFFFF, 0);
        list->SetListStyle(c.style, 1);
        const CQMRect r = list->GetItemRectAt(0);
        EXPECT_EQ(r.x, c.left) << c.style;
        EXPECT_EQ(list->GetWidth() - r.x - r.width, c.right) << c.style;
    }
    // The list still carries the style of the last case, 0x40000, so the order of the cases
    // matters here.
    int l = 0, r = 0;
    list->GetSideMargins(&l, &r);
    EXPECT_EQ(l, 6);  // 0x40000: the bands keep only the strip
    EXPECT_EQ(r, 6);
}

// In a window 100 high, a radius of 80 is cut to 49, just under half, and a title band of 50 to
// 33, a third.
TEST_F(ListWndTest, FramedBodyKeepsItsCornersAndBandsInsideTheWindow) {
    Make(3, 100, CListWnd::kFramed);
    list->SetCornerRadius(80);
    list->SetTitleBandHeight(50);
    PaintAll();
    EXPECT_EQ(list->GetCornerRadius(), 49);
    EXPECT_EQ(list->GetTitleBandHeight(), 33);
}

// y 30 falls in row 1, which covers 24 to 48. When that row refuses the hit the answer is null,
// not a neighbouring row.
TEST_F(ListWndTest, ItemAtPointSkipsRowsThatRefuseHits) {
    Make(5);
    EXPECT_EQ(list->ItemAtPoint(50, 30)->index, 1);
    list->refused = 1;
    EXPECT_EQ(list->ItemAtPoint(50, 30), nullptr);
    EXPECT_EQ(list->ItemAtPoint(-1, 30), nullptr);
    EXPECT_EQ(list->ItemAtPoint(50, 201), nullptr);
}

// Selection happens on pen down, but the command waits until no finger is down and an idle pass
// runs. That pass returns -1, and a further pass sends nothing more.
TEST_F(ListWndTest, TapSelectsAndTheCommandGoesOnTheNextIdlePass) {
    Make(5);
    host->OnPenDown(X(50), Y(30), 1);
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    Idle();
    EXPECT_TRUE(owner->commands.empty());  // a finger is still down
    host->OnPenUp(X(50), Y(30), 0);
    EXPECT_EQ(list->OnIdle(0), -1);
    EXPECT_EQ(owner->commands, std::vector<int>{700});
    Idle();
    EXPECT_EQ(owner->commands.size(), 1u);
}

// Keys 0x5 is the pen bit 0x1 with the shift bit 0x4. The command goes out without any idle pass,
// and while the owner handles it the selected index reads -1; row 1 reads as selected again
// afterwards.
TEST_F(ListWndTest, ShiftOrControlSendsAtOnceWithTheSelectionReadingNone) {
    Make(5);
    Tap(50, 30, 0x5);
    EXPECT_EQ(owner->commands, std::vector<int>{700});
    EXPECT_EQ(owner->selectedDuring, std::vector<int>{-1});
    EXPECT_EQ(list->GetSelectedIndex(), 1);
}

TEST_F(ListWndTest, SecondTapWithinHalfASecondSendsItsCommandOnce) {
    Make(5);
    list->SetSecondTapCommand(710);
    // The row has to be selected beforehand, so that each tap lands on a row already chosen. That
    // is also why no plain 700 is sent.
    list->SelectIndex(1, 0);
    Tap(50, 30);  // arms
    clock.Advance(499);
    Tap(50, 30);
    // The third tap comes just 100 ms after the second, yet sends nothing: the command used up the
    // armed state, and the next tap starts over.
    clock.Advance(100);
    Tap(50, 30);  // only re-arms
    Idle();
    EXPECT_EQ(owner->commands, std::vector<int>{710});
}

// Exactly 10 ms is still too short and 11 ms is enough. In this style the command leaves with the
// release, without an idle pass.
TEST_F(ListWndTest, ChooseOnReleaseNeedsMoreThanTenMilliseconds) {
    Make(5, 200, CListWnd::kChooseOnRelease);
    host->OnPenDown(X(50), Y(30), 1);
    clock.Advance(10);
    host->OnPenUp(X(50), Y(30), 0);
    Idle();
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    host->OnPenDown(X(50), Y(30), 1);
    clock.Advance(11);
    host->OnPenUp(X(50), Y(30), 0);
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    EXPECT_EQ(owner->commands, std::vector<int>{700});
}

// The selection belongs to the item and not to its position, so swapping rows 3 and 0 moves the
// selected index to 0. Removing the selected item clears the selection, and the remaining items
// are renumbered from 0 without gaps.
TEST_F(ListWndTest, RemoveAndSwapKeepOrClearTheSelection) {
    Make(5);
    list->SelectIndex(3, 0);
    CListItem* chosen = list->GetSelectedItem();
    list->SwapItems(3, 0);
    EXPECT_EQ(list->GetSelectedItem(), chosen);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    list->SwapItems(0, 9);  // out of range: nothing
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    list->RemoveItem(chosen);
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    EXPECT_EQ(list->GetCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list->GetItemAt(i)->index, i);
    list->RemoveItemAt(17);
    EXPECT_EQ(list->GetCount(), 4);
}

// Each button takes 60 pixels, counted from the row's right end: button 0 starts 60 before it and
// button 2 starts 180 before it. Mask 0xFD has bit 1 clear, which hides button 1 and lets button 2
// move up to 120.
TEST_F(ListWndTest, RowButtonsFillTheRowFromItsRightEnd) {
    Make(5);
    list->AddRowButton(CQMString("a"), 0, CQMString(""), 801, 0, 0, 0, 0x7FFF);
    list->AddRowButton(CQMString("b"), 0, CQMString(""), 802, 0, 0, 1, 0x7FFF);
    CListRowButton* third = list->AddRowButton(CQMString("c"), 0, CQMString(""), 803, 0, 0, 2, 0x7FFF);
    EXPECT_EQ(third->cornerFlags, 0);
    const CQMRect row = list->GetItemRectAt(0);
    EXPECT_EQ(list->PlaceRowButton(0, row, 0xFF).x, row.x + row.width - 1 - 60);
    EXPECT_EQ(list->PlaceRowButton(2, row, 0xFF).x, row.x + row.width - 1 - 180);
    EXPECT_EQ(list->PlaceRowButton(2, row, 0xFD).x, row.x + row.width - 1 - 120);  // button 1 hidden
    list->OnKeyUp('P');
    list->OnKeyUp(' ');
    EXPECT_EQ(owner->commands, (std::vector<int>{803, 801}));
}

TEST_F(ListWndTest, HeldRepeatingRowButtonRepeatsAfterHalfASecond) {
    Make(5);
    CListRowButton* button = list->AddRowButton(CQMString("up"), 0, CQMString(""), 820, 1, 0, 0, 0x7FFF);
    button->pressCommandId = 821;
    list->SelectIndex(0, 0);
    const CQMRect place = list->PlaceRowButton(0, list->GetItemRectAt(0), 0xFF);
    host->OnPenDown(X(place.x + 5), Y(place.y + 5), 1);
    // The press command goes out on pen down, ahead of any repeat.
    EXPECT_EQ(owner->commands, std::vector<int>{821});
    Run(1000);
    host->OnPenUp(X(place.x + 5), Y(place.y + 5), 0);
    const auto repeats = std::count(owner->commands.begin(), owner->commands.end(), 820);
    // Of the 1000 ms held, the first 500 pass without a repeat. Five or six in the rest means
    // about one every 100 ms, with one to spare for where the idle passes fall.
    EXPECT_GE(repeats, 5);
    EXPECT_LE(repeats, 6);
    Run(300);
    EXPECT_EQ(std::count(owner->commands.begin(), owner->commands.end(), 820), repeats);
}

TEST_F(ListWndTest, PageKeysMoveToTheLastVisibleRowThenByAPage) {
    Make(40);
    list->SelectIndex(0, 0);
    // 0x22 is the page down key. The first press stays within the window, where about 200 / 24 = 8
    // rows show; the second has to scroll, which is done as an animation.
    list->OnKeyUp(0x22);
    const int last = list->GetSelectedIndex();
    EXPECT_GT(last, 3);
    list->OnKeyUp(0x22);
    EXPECT_GT(list->GetSelectedIndex(), last + 3);
    EXPECT_TRUE(list->IsAnimating());
}

// Moving from 100 to 91 is 9 pixels and does nothing. At 90 the list jumps by all 10 pixels
// instead of 1, so the content stays under the finger.
TEST_F(ListWndTest, TheTenthPixelStartsTheDragWithTheFullDistance) {
    Make(40);
    ASSERT_NE(list->GetScrollBar(), nullptr);
    host->OnPenDown(X(50), Y(100), 1);
    host->OnPenMove(X(50), Y(91), 1);
    EXPECT_EQ(list->GetScrollPos(), 0);
    EXPECT_EQ(list->GetDragMode(), 0);
    host->OnPenMove(X(50), Y(90), 1);
    EXPECT_EQ(list->GetScrollPos(), 10);
    EXPECT_EQ(list->GetDragMode(), 1);
    host->OnPenMove(X(50), Y(60), 1);
    EXPECT_EQ(list->GetDragMode(), 2);
    host->OnPenUp(X(50), Y(60), 0);
    Idle();
    EXPECT_TRUE(owner->commands.empty() || list->GetSelectedIndex() >= 0);
}

TEST_F(ListWndTest, FlingGlidesFromTheReleaseSpeedAndStops) {
    Make(400);
    // 8 pixels every 10 ms: 800 pixels per second upwards.
    std::vector<int> ys;
    for (int y = 192; y >= 0; y -= 8) ys.push_back(y);
    Drag(200, ys);
    const int released = list->GetScrollPos();
    EXPECT_EQ(list->GetFlingSpeed(), -800);
    Run(5000);
    EXPECT_EQ(list->GetFlingSpeed(), 0);
    // The drag itself has scrolled 200 pixels and the glide adds 1280. The content is 400 * 24 =
    // 9600 high, so the end of the list does not cut the glide short.
    EXPECT_EQ(list->GetScrollPos() - released, 1280);
}

// Dragging down 200 pixels from 300 leaves 100 to the top, far less than a glide at this speed
// covers. Speeds are positive for a downward movement and negative for an upward one.
TEST_F(ListWndTest, FlingStopsAtTheTop) {
    Make(400);
    list->SetScrollPos(300);
    std::vector<int> ys;
    for (int y = 8; y <= 200; y += 8) ys.push_back(y);
    Drag(0, ys);
    EXPECT_GT(list->GetFlingSpeed(), 0);
    Run(3000);
    EXPECT_EQ(list->GetScrollPos(), 0);
    EXPECT_EQ(list->GetFlingSpeed(), 0);
}

TEST_F(ListWndTest, APressDuringAFlingStopsItAndChoosesNothing) {
    Make(400, 200, CListWnd::kChooseOnRelease);
    list->SetScrollPos(2000);
    std::vector<int> up;
    for (int y = 192; y >= 0; y -= 8) up.push_back(y);
    Drag(200, up);
    Run(100);
    // The fling must still be running here, otherwise the tap would prove nothing about stopping
    // it.
    ASSERT_NE(list->GetFlingSpeed(), 0);
    const int selected = list->GetSelectedIndex();
    Tap(50, 50);
    EXPECT_EQ(list->GetFlingSpeed(), 0);
    Idle();
    EXPECT_EQ(list->GetSelectedIndex(), selected);
    EXPECT_TRUE(owner->commands.empty());
}

TEST_F(ListWndTest, BlockedListStopsItsFling) {
    Make(400);
    std::vector<int> ys;
    for (int y = 192; y >= 0; y -= 8) ys.push_back(y);
    Drag(200, ys);
    host->blocked = 1;
    Run(20);
    EXPECT_EQ(list->GetFlingSpeed(), 0);
}

TEST_F(ListWndTest, AFlingStepOfAWindowHeightIsReportedAndGoesOn) {
    Make(2000);
    std::vector<int> ys;
    for (int y = 192; y >= 0; y -= 48) ys.push_back(y);  // 4800 px/s
    Drag(200, ys);
    // One idle step after 200 ms at 4800 pixels per second covers 960 pixels, well over the
    // 200-pixel window. Such a step leaves a debug line naming listwnd, and the fling keeps its
    // speed.
    clock.Advance(200);
    Idle();
    EXPECT_TRUE(debug.Contains(u"listwnd"));
    EXPECT_NE(list->GetFlingSpeed(), 0);
}

// Row 1 starts at 24 + 1 - 30 = -5, so the position goes from 30 to 25 and no further than needed
// to show the row.
TEST_F(ListWndTest, EnsureVisibleScrollsByTheHiddenPart) {
    Make(40);
    list->SetScrollPos(30);  // row 1 starts 5 pixels above the window
    list->SelectIndex(5, 0);
    const int hidden = list->GetItemRectAt(1).y;
    list->EnsureVisible(1, 0);
    EXPECT_EQ(list->GetScrollPos(), 30 + hidden);
    list->EnsureVisible(3, 1);
    EXPECT_FALSE(list->IsAnimating());  // visible: nothing
}

TEST_F(ListWndTest, PageDownOnlyWhenTheContentIsTaller) {
    Make(3);
    list->PageDown();
    EXPECT_FALSE(list->IsAnimating());
    EXPECT_EQ(list->GetScrollBar(), nullptr);
}

TEST_F(ListWndTest, ScrollBarComesAndGoesWithTheRange) {
    Make(40);
    ASSERT_NE(list->GetScrollBar(), nullptr);
    list->RemoveAll(1);
    EXPECT_EQ(list->GetScrollBar(), nullptr);
    EXPECT_EQ(list->GetWidth(), 200);
}

TEST_F(ListWndTest, TheStyleChoosesTheScrollBar) {
    Make(40, 200, CListWnd::kSkinBar);
    EXPECT_NE(dynamic_cast<CSkinScrollBar*>(list->GetScrollBar()), nullptr);
    Make(40, 200, 0x100000);
    EXPECT_NE(dynamic_cast<CFadeScrollBar*>(list->GetScrollBar()), nullptr);
    Make(40, 200, CListWnd::kNoScrollBar);
    EXPECT_EQ(list->GetScrollBar(), nullptr);
    EXPECT_TRUE(list->CanScroll());  // dragging still moves the taller content
}

// No Run call follows, because the function returns when the scroll has arrived.
TEST_F(ListWndTest, ScrollToItemAndWaitArrives) {
    Make(100);
    list->ScrollToItemAndWait(50);
    const CListItem* row = list->GetItemAt(50);
    EXPECT_EQ(list->GetScrollPos(), (row->top + row->bottom) / 2);
}

TEST_F(ListWndTest, ScrollToItemAndWaitGivesUpOnADisplayThatNeverGetsReady) {
    Make(100);
    // The event is created unset and nothing sets it, so the display does not report ready. The
    // scroll must still end at its target instead of waiting for ever.
    auto frame = platform::NamedEvent::Create(platform::kSyncEventName, platform::EventReset::Manual, false);
    CGCUDisplay display;
    g_pDisplay = &display;
    list->ScrollToItemAndWait(50);
    // Cleared before the display goes out of scope, so that no later painting reaches a destroyed
    // object.
    g_pDisplay = nullptr;
    const CListItem* row = list->GetItemAt(50);
    EXPECT_EQ(list->GetScrollPos(), (row->top + row->bottom) / 2);
    EXPECT_FALSE(list->IsAnimating());
}

TEST_F(ListWndTest, AScrollStepGivesTheSamePixelsAsAFullRepaint) {
    // 8 pixels is less than a row and 40 more than one; the signs uncover new rows at the bottom
    // and at the top.
    for (int step : {8, 40, -8, -40}) {
        Make(60);
        EXPECT_TRUE(ScrollStepMatchesRepaint(step)) << step;
    }
}

}  // namespace

namespace {

TEST_F(ListWndTest, LongPressSweepsTheRowsUnderTheFinger) {
    Make(5, 200, CListWnd::kLongPress);
    host->OnPenDown(X(50), Y(30), 1);
    list->OnIdle(0);
    owner->commands.clear();
    // 390 ms is still an ordinary press and 410 ms is a long one. Afterwards each new row under
    // the finger is selected and sends its command at once: y 60 is row 2 and y 85 is row 3, hence
    // two commands.
    Run(390);
    EXPECT_EQ(list->GetDragMode(), 0);
    Run(20);
    EXPECT_EQ(list->GetDragMode(), 3);
    host->OnPenMove(X(50), Y(60), 1);
    host->OnPenMove(X(50), Y(85), 1);
    EXPECT_EQ(list->GetSelectedIndex(), 3);
    host->OnPenUp(X(50), Y(85), 0);
    EXPECT_EQ(owner->commands, (std::vector<int>{700, 700}));
}

// While the display is not ready, the state changes but the row keeps its old pixels. Once the
// event is set, 200 ms is too early for the postponed painting and 251 ms is late enough.
TEST_F(ListWndTest, ChangedRowsArePaintedAtMostEveryQuarterSecond) {
    Make(5);
    CListItem* row = list->GetItemAt(1);
    const auto middle = [this] { return reinterpret_cast<const std::uint16_t*>(Screen().Row(Y(36)))[X(50)]; };
    const std::uint16_t plain = middle();
    auto frame = platform::NamedEvent::Create(platform::kSyncEventName, platform::EventReset::Manual, false);
    CGCUDisplay display;
    g_pDisplay = &display;
    list->AnimateItemState(row, 200, 0);
    list->OnIdle(0);  // not ready: the state moves, the row waits
    EXPECT_EQ(row->state, 200);
    EXPECT_EQ(middle(), plain);
    frame->Set();
    clock.Advance(200);
    list->OnIdle(0);
    EXPECT_EQ(middle(), plain);
    clock.Advance(51);
    list->OnIdle(0);
    EXPECT_EQ(middle(), ToRGB565(RGB(200, 0, 0)));
    list->AnimateItemState(row, 96, 0);
    list->OnIdle(0);  // a step while ready paints at once
    EXPECT_EQ(middle(), ToRGB565(RGB(96, 0, 0)));
    g_pDisplay = nullptr;
}

// 20000 rows of 24 pixels make 480000 pixels, more than 16 bits can hold, so positions must be
// kept in wider integers.
TEST_F(ListWndTest, ManyThousandRowsKeepWorking) {
    Make(20000);
    list->ScrollToItemCentred(15000);
    Run(600);
    EXPECT_FALSE(list->IsAnimating());
    const int index = list->ItemAtPoint(50, 100)->index;
    // The middle of the window may fall on the border between two rows, which allows one row of
    // difference.
    EXPECT_NEAR(index, 15000, 1);
    Tap(50, 100);
    EXPECT_EQ(list->GetSelectedIndex(), index);
}

}  // namespace
