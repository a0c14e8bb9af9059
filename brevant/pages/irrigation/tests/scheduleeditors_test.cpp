/*
 * Drives the two editors of the schedule view, the start time list and the seasonal map, with pen,
 * clicks and commands, and checks what they show, store and draw. Each fixture brings up the
 * schedule view and switches to its tab, after which the view's content is the editor under test.
 * Outgoing records are counted from a mark, and timers run only as Idle moves the fake clock. A
 * start time is stored at every change and the list sorts itself later, while a month's percent is
 * stored once, when the button is released. Broadcast notices come the other way and update the
 * rows and columns.
 */
#include <algorithm>
#include <string>

#include "brevant/frame/tests/timelinefixture.h"
#include "brevant/pages/irrigation/irrigationstarttime.h"
#include "brevant/pages/irrigation/seasonalmapwnd.h"
#include "brevant/pages/irrigation/seasonalmonthwnd.h"
#include "brevant/pages/irrigation/starttimelistwnd.h"
#include "brevant/pages/irrigation/starttimerow.h"
#include "brevant/pages/irrigation/tests/schedulefixture.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/qmradio.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/tests/buttonfixture.h"
#include "common/listitemat.h"

namespace {

using irrigationtest::Ints;
using irrigationtest::IntsOf;
using Ints32 = std::vector<std::int32_t>;

using irrigationtest::Text;

// The centre of a window in screen coordinates, which is where the tests put the pen down and lift
// it.
int X(CQMWindow* w) { return w->ToScreenX(0) + w->GetWidth() / 2; }
int Y(CQMWindow* w) { return w->ToScreenY(0) + w->GetHeight() / 2; }

// Two clock start times ten minutes apart, then one from sunset.
class StartTimesTest : public irrigationtest::ScheduleTest {
protected:
    // Set in the constructor because the base SetUp already opens the page, and the lists have to
    // be in place by then.
    StartTimesTest() {
        startTimes = {{10, "Early", CScheduleTime::kClock, 600},
                      {11, "Late", CScheduleTime::kClock, 610},
                      {12, "Dusk", CScheduleTime::kSunset, 0}};
        // The base zones hold one time for each of its two start times, which would not match the
        // three used here. With the map empty the controller answers with no zones.
        zones.clear();
    }
    void SetUp() override {
        ScheduleTest::SetUp();
        ShowTab(CIrrigationScheduleView::kCmdStartTimes);
        ASSERT_NE(List(), nullptr);
    }
    CStartTimeListWnd* List() const { return dynamic_cast<CStartTimeListWnd*>(View()->GetContent()); }
    // Looks the row up by name, so a test need not know where sorting has put it. Null when no row
    // has that name.
    CStartTimeRow* Row(const char* name) const {
        for (int i = 0; i < List()->GetRowCount(); ++i)
            if (List()->GetRow(i)->GetStartTime().GetName() == name) return List()->GetRow(i);
        return nullptr;
    }
    std::vector<std::string> TabOrder() const {
        std::vector<std::string> names;
        // Reads the tab's own list and not the rows, so a test can tell whether the data was
        // sorted apart from where the rows sit.
        CQMObList& list = CIrrigationTile::Instance()->GetStartTimes();
        for (int i = 0; i < list.GetCount(); ++i) names.push_back(Text(GetListItemAt<CIrrigationStartTime>(list, i)->GetName()));
        return names;
    }
    void Tap(CQMButton* button) {
        button->OnPenDown(X(button), Y(button), 0);
        button->OnPenUp(X(button), Y(button), 0);
    }
};

TEST_F(StartTimesTest, RowsShowKindAndTimeInTheTabsOrder) {
    ASSERT_EQ(List()->GetRowCount(), 3);
    const char* names[] = {"Early", "Late", "Dusk"};
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(List()->GetRow(i)->GetStartTime().GetName() == names[i]);
    // The radio's buttons are in the order of the kind values, so a selection can be compared with
    // a kind directly.
    EXPECT_EQ(Row("Early")->GetKindRadio()->GetSelection(), CScheduleTime::kClock);
    EXPECT_EQ(Row("Dusk")->GetKindRadio()->GetSelection(), CScheduleTime::kSunset);
    EXPECT_EQ(Text(Row("Early")->GetTimeLabel()->GetText()), Text(TimeOfDayText(600)));
    EXPECT_LT(Row("Early")->GetTop(), Row("Late")->GetTop());
    EXPECT_EQ(Row("Late")->GetTop() - Row("Early")->GetTop(), CStartTimeListWnd::kRowHeight);
}

TEST_F(StartTimesTest, KindsAndArrowsStoreTheStartTimeAtOnce) {
    // Each record holds id, kind and minutes. A new kind replaces the minutes: clock starts at
    // 360, which is 6:00, and sunrise at offset 0. An arrow moves by 10, so the third step goes
    // from 0 to -10 and Early from 600 to 610. The Dusk steps build on one another.
    const struct {
        const char* row;
        int action;  // a kind to choose, or -1 up, -2 down
        Ints32 sent;
    } steps[] = {
        {"Dusk", CScheduleTime::kClock, {12, 2, 360}},
        {"Dusk", CScheduleTime::kSunrise, {12, 0, 0}},
        {"Dusk", -2, {12, 0, -10}},
        {"Early", -1, {10, 2, 610}},
    };
    for (const auto& s : steps) {
        CStartTimeRow* row = Row(s.row);
        // A fresh mark for each step, so that exactly one record per change can be asserted.
        const std::size_t mark = Mark();
        if (s.action >= 0)
            row->GetKindRadio()->GetButton(s.action)->Click();
        else
            row->SendCommand(s.action == -1 ? CStartTimeRow::kCmdUp : CStartTimeRow::kCmdDown);
        const auto sent = SentSince(mark, irrigation::kMsgStartTime);
        ASSERT_EQ(sent.size(), 1u) << s.row << s.action;
        EXPECT_EQ(IntsOf(sent[0]), s.sent);
        EXPECT_TRUE(row->GetTimeLabel()->GetText() == row->GetStartTime().FormatOffset(0));
        EXPECT_TRUE(row->IsChanged());
    }
    EXPECT_TRUE(List()->IsChanged());
}

TEST_F(StartTimesTest, HoldingAnArrowStepsEveryRepeat) {
    CQM3DButton* up = Row("Early")->GetUpButton();
    const std::size_t mark = Mark();
    up->OnPenDown(X(up), Y(up), 0);
    Idle(1500);
    up->OnPenUp(X(up), Y(up), 0);
    const int minutes = Row("Early")->GetStartTime().GetValue();
    // How many repeats fit into the hold is left to the button, so only a lower bound of three
    // steps is set. The next check ties the records to the steps: at 630 it expects (630 - 600) /
    // 10 = 3.
    EXPECT_GE(minutes, 630);
    EXPECT_EQ(static_cast<int>(SentSince(mark, irrigation::kMsgStartTime).size()), (minutes - 600) / 10);
}

TEST_F(StartTimesTest, TheListResortsASecondAfterTheLastChangeAndSlidesTheRows) {
    const int firstTop = Row("Early")->GetTop();
    Row("Early")->SendCommand(CStartTimeRow::kCmdUp);
    Row("Early")->SendCommand(CStartTimeRow::kCmdUp);  // 10:20, past Late
    // Still within the second after the last change. Early is at 620 and Late at 610, but neither
    // the list nor the rows may move yet, or a row would slip away under the pen.
    Idle(900);
    EXPECT_EQ(TabOrder(), (std::vector<std::string>{"Early", "Late", "Dusk"}));
    EXPECT_EQ(Row("Early")->GetTop(), firstTop);
    // Brings the total to 1100 ms, past the second, so the sort and the slide of the rows happen
    // in here.
    Animated([&] { Idle(200); });
    EXPECT_EQ(TabOrder(), (std::vector<std::string>{"Late", "Early", "Dusk"}));
    EXPECT_EQ(Row("Late")->GetTop(), firstTop);
    EXPECT_EQ(Row("Early")->GetTop(), firstTop + CStartTimeListWnd::kRowHeight);
    // Sorting also clears the changed mark that the two arrow commands set.
    EXPECT_FALSE(List()->IsChanged());
    PaintScreen();
    ExpectScreenShowsTree("starttimes-resorted");
}

TEST_F(StartTimesTest, NoticesRefreshTheRowAndAChangedRowStoresOnceMoreOnClosing) {
    // A notice updates the row without marking it changed, so a value that came from the
    // controller is not stored back when the list closes.
    DeliverToPanel(Ints(kBroadcastSender, irrigation::kMsgStartTime, {12, CScheduleTime::kSunrise, 30}));
    EXPECT_EQ(Row("Dusk")->GetKindRadio()->GetSelection(), CScheduleTime::kSunrise);
    EXPECT_TRUE(Row("Dusk")->GetTimeLabel()->GetText() == Row("Dusk")->GetStartTime().FormatOffset(0));
    EXPECT_FALSE(Row("Dusk")->IsChanged());

    Row("Late")->SendCommand(CStartTimeRow::kCmdDown);
    // Taken after the arrow command, whose own record of 610 - 10 = 600 is thereby left out. The
    // one record found is the repeat sent as the tab switch closes the list.
    const std::size_t mark = Mark();
    ShowTab(CIrrigationScheduleView::kCmdSeasonalMap);
    const auto sent = SentSince(mark, irrigation::kMsgStartTime);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(IntsOf(sent[0]), (Ints32{11, 2, 600}));
}

class SeasonalMapTest : public irrigationtest::ScheduleTest {
protected:
    void SetUp() override {
        ScheduleTest::SetUp();
        ShowTab(CIrrigationScheduleView::kCmdSeasonalMap);
        ASSERT_NE(Map(), nullptr);
    }
    CSeasonalMapWnd* Map() const { return dynamic_cast<CSeasonalMapWnd*>(View()->GetContent()); }
    // Counts the map's children from 1, as the columns are created in month order. Null past the
    // last child, which is how the tests find that there are just twelve.
    CSeasonalMonthWnd* Month(int month) const {
        int m = 0;
        for (CQMWindow* w = Map()->GetFirstChild(); w; w = w->GetNextSibling())
            if (++m == month) return dynamic_cast<CSeasonalMonthWnd*>(w);
        return nullptr;
    }
    // Screen rows of the month's bar where column x of the bar differs from February's (0%).
    std::vector<int> RowsUnlikeFebruary(int month, int x) {
        std::vector<int> rows;
        CSeasonalMonthWnd* w = Month(month);
        CSeasonalMonthWnd* february = Month(2);
        const CQMRect bar = w->GetBarRect();
        // The first and last rows are left out; the height - 2 rows between them are the ones a
        // percentage fills.
        for (int y = 1; y < bar.height - 1; ++y)
            if (ScreenAt(w->ToScreenX(x), w->ToScreenY(y)) != ScreenAt(february->ToScreenX(x), february->ToScreenY(y)))
                rows.push_back(y);
        return rows;
    }
    // The bar rows holding pixels of the figure's colour.
    std::pair<int, int> TextRows(int month) {
        CSeasonalMonthWnd* w = Month(month);
        // The colour is brought to the screen's 16-bit form first, since the pixels are compared
        // for equality. Without a match both results stay -1.
        const std::uint16_t text = ToRGB565(CTheme::CurrentColour(3));
        int first = -1;
        int last = -1;
        for (int y = 1; y < w->GetBarRect().height - 1; ++y)
            for (int x = 1; x < w->GetWidth() - 1; ++x)
                if (ScreenAt(w->ToScreenX(x), w->ToScreenY(y)) == text) {
                    if (first < 0) first = y;
                    last = y;
                }
        return {first, last};
    }
};

TEST_F(SeasonalMapTest, TwelveColumnsShareTheWidth) {
    // With a map 600 wide, w is 50: March starts at 2 + 2 * 50 = 102 and is 45 wide, leaving 5
    // between columns.
    const int w = Map()->GetWidth() / 12;
    for (int m = 1; m <= 12; ++m) {
        ASSERT_NE(Month(m), nullptr);
        EXPECT_EQ(Month(m)->GetLeft(), 2 + (m - 1) * w);
        EXPECT_EQ(Month(m)->GetWidth(), w - 5);
        EXPECT_EQ(Month(m)->GetBarRect().height, Month(m)->GetHeight() - 111);
    }
    EXPECT_EQ(Month(13), nullptr);
}

TEST_F(SeasonalMapTest, BarsFillByPercentWithTheFigureAboveOrInsideTheFilledPart) {
    timelinetest::TestFont font(root, 20, 3, u"0123456789%");
    ASSERT_TRUE(font.loaded);
    // January is full, March half full and February empty as the reference for both.
    DeliverSeasonalMap({150, 0, 75, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    PaintScreen();
    for (int month : {1, 3}) {
        CSeasonalMonthWnd* w = Month(month);
        const int inner = w->GetBarRect().height - 2;
        // With 200 inner rows, 75 percent fills 200 * 75 / 150 = 100, so the fill starts at row
        // 101 and the text band at 74. At 150 percent the fill starts at row 1, and the band at 1
        // - 27 + 26 = 0.
        const int filled = inner * w->GetPercent() / 150;
        const int filledTop = 1 + inner - filled;
        const CQMRect band = w->GetTextBand();
        // 27 above the filled part; a full bar leaves no room there and takes it 26 lower.
        EXPECT_EQ(band.y, filledTop - 27 + (month == 1 ? 26 : 0)) << month;
        // Left of the figure, the filled rows are the ones unlike an empty bar.
        std::vector<int> rows = RowsUnlikeFebruary(month, 1);
        // The band's rows are dropped here and from the expected rows alike, so the comparison
        // does not depend on how the band itself is painted.
        rows.erase(std::remove_if(rows.begin(), rows.end(), [&](int y) { return y >= band.y && y < band.y + band.height; }),
                   rows.end());
        std::vector<int> expected;
        for (int y = filledTop; y <= inner; ++y)
            if (y < band.y || y >= band.y + band.height) expected.push_back(y);
        EXPECT_EQ(rows, expected) << month;
        const auto [first, last] = TextRows(month);
        EXPECT_GE(first, band.y) << month;
        EXPECT_LT(last, band.y + band.height) << month;
        // Fails when the figure was not drawn at all, as TextRows then gives -1.
        EXPECT_GE(first, 0) << month;
    }
}

TEST_F(SeasonalMapTest, HoldingUpStopsAt150AndTheReleaseStoresOnce) {
    DeliverSeasonalMap({0, 0, 0, 0, 148, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Month(5)->GetPercent(), 148);
    CQM3DButton* up = Month(5)->GetUpButton();
    const std::size_t mark = Mark();
    up->OnPenDown(X(up), Y(up), 0);
    Idle(1500);
    EXPECT_EQ(Month(5)->GetPercent(), 150);
    // While the button is held the percent changes on screen only. The release sends the final
    // value, so a long press costs one record.
    EXPECT_TRUE(SentSince(mark, irrigation::kMsgMonthPercent).empty());
    up->OnPenUp(X(up), Y(up), 0);
    const auto sent = SentSince(mark, irrigation::kMsgMonthPercent);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(IntsOf(sent[0]), (Ints32{5, 150}));
    EXPECT_EQ(page->GetSeasonalMap().GetPercent(5), 150);
}

TEST_F(SeasonalMapTest, DownStopsAtZeroAndNoticesOfOtherMonthsLeaveTheColumn) {
    DeliverSeasonalMap({0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0});
    // A down command carrying 5 takes 2 percent to 0 and not below.
    Month(8)->OnCommand(CSeasonalMonthWnd::kCmdDown, 5);
    EXPECT_EQ(Month(8)->GetPercent(), 0);
    DeliverToPanel(Ints(kBroadcastSender, irrigation::kMsgMonthPercent, {9, 40}));
    EXPECT_EQ(Month(8)->GetPercent(), 0);
    EXPECT_EQ(Month(9)->GetPercent(), 40);
    // Month 13 lies outside the map. The last column is checked, as the one a wrong index would
    // most likely touch.
    DeliverToPanel(Ints(kBroadcastSender, irrigation::kMsgMonthPercent, {13, 40}));  // no such month
    EXPECT_EQ(Month(12)->GetPercent(), 0);
}

}  // namespace
