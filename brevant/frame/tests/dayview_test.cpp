#include <gtest/gtest.h>

#include "brevant/frame/tests/calendarfixture.h"
#include "brevant/ui/flat3dbutton.h"

namespace {

using calendartest::Date;
using calendartest::StoredNote;
using calendartest::StoreNote;
using calendartest::Stroke;
using calendartest::Strokes;
using calendartest::StrokesOf;
using calendartest::WireRecord;

// The pad's owner: it notes the commands that reach it.
class Owner : public CQMWindow {
public:
    explicit Owner(CQMWindow* parent) : CQMWindow(parent, {0, 0, 1, 1}, kKindPlain) {}
    CQMWindow* SendCommand(int id) override {
        commands.push_back(id);
        return this;
    }
    std::vector<int> commands;
};

// A drawing area of 800 x 400: pad space is five times its pixels down and 2.5 across.
const CQMRect kPlace{0, 100, 800, 445};

class DayViewTest : public calendartest::CalendarTest {
protected:
    void SetUp() override {
        CalendarTest::SetUp();
        date = Date(2026, 12, 24, 0, 0);
    }
    // A pad over the rectangle, first in the window's child list so that it is offered the pen
    // before the top bar.
    CDayView* MakePad(const CQMRect& rect) {
        if (!wnd) MakeWindow(800, 600);
        if (!owner) owner = Place(new Owner(wnd));
        pad = new CDayView(wnd, rect, owner, date, CQMString("December 24, 2026"));
        wnd->AddChildFirst(pad);
        return pad;
    }
    // The pad deleted as its owner deletes it; what it sent as it went.
    std::vector<WireRecord> ClosePad() {
        const std::size_t from = Mark();
        wnd->RemoveChild(pad);
        delete pad;
        pad = nullptr;
        return SentSince(from, CDayView::kMsgStoreNote);
    }
    // The screen point of a canvas pixel, and the canvas pixel.
    int ScreenX(int x) const { return pad->GetScreenRect().x + x; }
    int ScreenY(int y) const { return pad->GetScreenRect().y + CDayView::kBandHeight + y; }
    std::uint16_t CanvasAt(int x, int y) const { return *pad->GetCanvas()->GetPixelAddress(x, y); }
    // Whether the brush left colour at the canvas pixel: the background there is a grey ramp.
    bool Inked(int x, int y) const { return CanvasAt(x, y) != background.at(y * 10000 + x); }
    void NoteBackground(std::initializer_list<std::pair<int, int>> points) {
        for (auto [x, y] : points) background[y * 10000 + x] = CanvasAt(x, y);
    }
    void FillScreen(std::uint16_t value) {
        Screen().Fill(nullptr, value);
    }
    // A canvas pixel in pad space, and back.
    int PadX(int x) const { return x * 2000 / pad->GetWidth(); }
    int PadY(int y) const { return y * 2000 / DrawingHeight(); }
    std::size_t Lines() const { return StrokesOf(pad->GetStrokes()).size(); }
    int DrawingHeight() const { return pad->GetHeight() - CDayView::kBandHeight; }

    CQMTime date;
    Owner* owner = nullptr;
    CDayView* pad = nullptr;
    std::map<int, std::uint16_t> background;
};

TEST_F(DayViewTest, OpeningAsksForTheDaysNoteAndClosingUntouchedStoresNothing) {
    MakeWindow(800, 600);
    const std::size_t from = Mark();
    MakePad(kPlace);
    EXPECT_EQ(SentSince(from, CDayView::kMsgNoteRequest),
              (std::vector<WireRecord>{{pad->ID(), 17002, calendartest::TimeBytes(date)}}));
    EXPECT_TRUE(ClosePad().empty());
}

TEST_F(DayViewTest, ATapLeavesADotAndOnePointAndOnlyItsBoxReachesTheScreen) {
    MakePad(kPlace);
    const int cx = 400, cy = 200;
    NoteBackground({{cx, cy}, {cx + 4, cy}, {cx + 6, cy}});
    FillScreen(hosttest::kMarker);
    Down(ScreenX(cx), ScreenY(cy));
    Up(ScreenX(cx), ScreenY(cy));

    EXPECT_TRUE(pad->IsModified());
    const Strokes strokes = StrokesOf(pad->GetStrokes());
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0], (Stroke{{1000, PadY(cy)}}));
    // The dot is the brush's 8 x 8, centred on the point: a pixel 6 away is clear of it.
    EXPECT_TRUE(Inked(cx, cy));
    EXPECT_FALSE(Inked(cx + 6, cy));
    // The screen gets the point's box grown by 5, nothing more.
    EXPECT_EQ(ScreenPixel(ScreenX(cx), ScreenY(cy)), CanvasAt(cx, cy));
    EXPECT_EQ(ScreenPixel(ScreenX(cx + 5), ScreenY(cy + 5)), CanvasAt(cx + 5, cy + 5));
    EXPECT_EQ(ScreenPixel(ScreenX(cx - 5), ScreenY(cy - 5)), CanvasAt(cx - 5, cy - 5));
    EXPECT_EQ(ScreenPixel(ScreenX(cx + 6), ScreenY(cy)), hosttest::kMarker);
    EXPECT_EQ(ScreenPixel(ScreenX(cx), ScreenY(cy - 6)), hosttest::kMarker);

    EXPECT_EQ(ClosePad(), (std::vector<WireRecord>{StoreNote(date, strokes)}));
}

TEST_F(DayViewTest, AStrokeIsStampedAlongItsLongerAxisAndStoredWhole) {
    MakePad(kPlace);
    const int y = 100;
    NoteBackground({{200, y}, {250, y}, {299, y}, {200, y + 30}});
    Down(ScreenX(200), ScreenY(y));
    Move(ScreenX(300), ScreenY(y + 1));
    Move(ScreenX(300), ScreenY(y + 31));
    Up(ScreenX(300), ScreenY(y + 31));  // where the last move ended: no further point

    const Strokes strokes = StrokesOf(pad->GetStrokes());
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].size(), 3u);
    for (auto [x, yy] : {std::pair{200, y}, {250, y}, {299, y}}) EXPECT_TRUE(Inked(x, yy)) << x;
    EXPECT_FALSE(Inked(200, y + 30));
    EXPECT_EQ(ClosePad(), (std::vector<WireRecord>{StoreNote(date, strokes)}));
}

TEST_F(DayViewTest, ClearEmptiesTheNoteAndStillStoresIt) {
    MakePad(kPlace);
    NoteBackground({{300, 100}});
    Down(ScreenX(300), ScreenY(100));
    Up(ScreenX(300), ScreenY(100));
    ASSERT_TRUE(Inked(300, 100));
    pad->SendCommand(CDayView::kCmdClear);
    EXPECT_EQ(Lines(), 0u);
    EXPECT_FALSE(Inked(300, 100));
    EXPECT_EQ(ClosePad(), (std::vector<WireRecord>{StoreNote(date, {})}));

    // Cleared on a fresh pad, untouched otherwise: an empty note replaces the stored one.
    MakePad(kPlace);
    pad->SendCommand(CDayView::kCmdClear);
    EXPECT_EQ(ClosePad(), (std::vector<WireRecord>{StoreNote(date, {})}));
}

TEST_F(DayViewTest, DoneAsksTheOwnerToClose) {
    MakePad(kPlace);
    pad->SendCommand(CDayView::kCmdDone);
    EXPECT_EQ(owner->commands, std::vector<int>{1000});
}

TEST_F(DayViewTest, PressesInTheTopBarsAreaOrTheButtonBandDoNotDraw) {
    MakePad({0, 0, 800, 600});
    ASSERT_GT(CTopBar::Height(), CDayView::kBandHeight);
    Down(400, 20);  // the band, between the buttons
    Up(400, 20);
    Down(400, CTopBar::Height() - 1);  // under the band, still in the bar's area
    Up(400, CTopBar::Height() - 1);
    EXPECT_EQ(Lines(), 0u);
    EXPECT_FALSE(pad->IsModified());
    Down(400, CTopBar::Height());
    Up(400, CTopBar::Height());
    EXPECT_EQ(Lines(), 1u);
}

TEST_F(DayViewTest, AStrokeIsCutOffWhereThePenEntersTheButtonBand) {
    MakePad(kPlace);
    Down(ScreenX(400), ScreenY(50));
    Move(ScreenX(400), ScreenY(10));
    Move(ScreenX(400), ScreenY(-10));  // in the band
    Up(ScreenX(400), ScreenY(-20));
    const Strokes strokes = StrokesOf(pad->GetStrokes());
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].size(), 2u);
    for (auto [x, y] : strokes[0]) EXPECT_GE(y, 0);
}

TEST_F(DayViewTest, AStoredNoteIsDrawnScaledToThePadsOwnSize) {
    MakeWindow(800, 600);
    // Drawn on a pad of 640 x 480 ...
    MakePad({0, 120, 640, 480});
    Down(ScreenX(64), ScreenY(87));  // the drawing area is 435 high
    Move(ScreenX(576), ScreenY(87));
    Up(ScreenX(576), ScreenY(87));
    const Strokes drawn = StrokesOf(pad->GetStrokes());
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], (Stroke{{200, 400}, {1800, 400}}));
    ClosePad();

    // ... and shown on one of 800 x 600: a tenth in from either side, a fifth down.
    MakePad({0, 0, 800, 600});
    const int y = DrawingHeight() * 400 / 2000;
    NoteBackground({{80, y}, {400, y}, {719, y}, {64, 87}, {400, y + 20}});
    Deliver(StoredNote(pad->ID(), drawn));
    EXPECT_EQ(StrokesOf(pad->GetStrokes()), drawn);
    for (int x : {80, 400, 719}) EXPECT_TRUE(Inked(x, y)) << x;
    EXPECT_FALSE(Inked(64, 87));
    EXPECT_FALSE(Inked(400, y + 20));
    EXPECT_FALSE(pad->IsModified());
    EXPECT_TRUE(ClosePad().empty());  // shown, not changed
}

TEST_F(DayViewTest, ANoteArrivingAfterDrawingBeganKeepsBothInTheStoredNote) {
    MakePad(kPlace);
    Down(ScreenX(100), ScreenY(100));
    Move(ScreenX(120), ScreenY(100));
    const Strokes early = StrokesOf(pad->GetStrokes());
    const Strokes stored{{{1000, 1000}, {1100, 1000}}, {{10, 20}}};
    Deliver(StoredNote(pad->ID(), stored));
    Move(ScreenX(140), ScreenY(100));
    Up(ScreenX(140), ScreenY(100));

    Strokes expected = stored;
    expected.push_back(early[0]);
    expected.back().emplace_back(PadX(140), PadY(100));
    EXPECT_EQ(StrokesOf(pad->GetStrokes()), expected);
    EXPECT_EQ(ClosePad(), (std::vector<WireRecord>{StoreNote(date, expected)}));
}

TEST_F(DayViewTest, ANoteCutShortKeepsItsWholeLinesAndThePadGoesOn) {
    MakePad(kPlace);
    const Strokes stored{{{100, 100}, {200, 200}}, {{300, 300}, {400, 400}, {500, 500}}};
    // The count, the first line (4 + 8 bytes) and the second line's count and one point.
    Deliver(StoredNote(pad->ID(), stored, 4 + 12 + 4 + 4));
    EXPECT_EQ(StrokesOf(pad->GetStrokes()), (Strokes{stored[0]}));
    // A count no record could hold is refused before anything is read.
    Deliver(StoredNote(pad->ID(), {}, 0));
    Deliver(WireRecord{pad->ID(), CDayView::kMsgNote, {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F}});
    EXPECT_EQ(StrokesOf(pad->GetStrokes()), (Strokes{stored[0]}));
    Down(ScreenX(10), ScreenY(10));
    Up(ScreenX(10), ScreenY(10));
    EXPECT_EQ(Lines(), 2u);
}

TEST_F(DayViewTest, AMoveAfterClearMidStrokeIsReportedAndNotTaken) {
    MakePad(kPlace);
    Down(ScreenX(100), ScreenY(100));
    pad->SendCommand(CDayView::kCmdClear);
    EXPECT_EQ(pad->OnPenMove(ScreenX(110), ScreenY(100), 1), 0);
    EXPECT_TRUE(debug.Contains(u"dayview"));
    EXPECT_EQ(Lines(), 0u);
}

TEST_F(DayViewTest, AnOwnersSecondClearButtonClearsThePad) {
    MakePad(kPlace);
    auto* row = Place(new CQMWindow(wnd, {0, 60, 800, 40}, CQMWindow::kKindPlain));
    const CQMRect rest = pad->AddClearButton(row, {0, 0, 800, 40});
    EXPECT_EQ(rest, (CQMRect{0, 2, 700, 36}));
    auto* button = dynamic_cast<CFlat3DButton*>(row->GetFirstChild());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ((CQMRect{button->GetLeft(), button->GetTop(), button->GetWidth(), button->GetHeight()}),
              (CQMRect{700, 2, 100, 36}));
    Down(ScreenX(100), ScreenY(100));
    Up(ScreenX(100), ScreenY(100));
    button->Click();
    EXPECT_EQ(Lines(), 0u);
    EXPECT_TRUE(pad->IsModified());
}

}  // namespace
