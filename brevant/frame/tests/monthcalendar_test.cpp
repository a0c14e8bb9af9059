/*
 * Exercises the month calendar against a settable date and a fake controller: the grid's layout,
 * paging, the framed days, the move past midnight and the day pad. A test sets today's date first
 * and then builds the calendar, which picks its month from that date and sends a month query. Mark
 * notes a place in the sent traffic and SentSince returns what followed, so queries can be tied to
 * one action. Replies are handed in with Deliver, and idle passes let the calendar notice that
 * time has passed.
 */
#include <gtest/gtest.h>

#include <set>

#include "brevant/frame/calendardaybutton.h"
#include "brevant/frame/tests/calendarfixture.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/stripbutton.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"

namespace {

using calendartest::Date;
using calendartest::DayMask;
using calendartest::Text;
using calendartest::TimeBytes;
using calendartest::WireRecord;

class MonthCalendarTest : public calendartest::CalendarTest {
protected:
    // Creates the window on first use and puts a new calendar in it. The mark is taken before
    // construction, because the query goes out while the calendar is being made. That first query
    // carries a default time rather than the shown month, unlike the ones sent after paging.
    CMonthCalendar* MakeCalendar() {
        if (!wnd) MakeWindow();
        const std::size_t from = Mark();
        calendar = Place(new CMonthCalendar(wnd, PageRect(), 8));
        const std::vector<WireRecord> asked = SentSince(from, CMonthCalendar::kMsgMonthQuery);
        EXPECT_EQ(asked.size(), 1u);
        if (!asked.empty()) {
            EXPECT_EQ(asked[0], (WireRecord{calendar->ID(), 17000, TimeBytes(CQMTime())}));
        }
        return calendar;
    }
    // The command as its button gives it, with the clock moving while the slide plays.
    void Command(int id) {
        Animated([&] { calendar->SendCommand(id); });
    }
    CRRegionWnd* Content() { return calendar->GetContentPanel(); }
    // The grid's row and column of a day button, from where it lies in the content.
    std::pair<int, int> CellOf(const CCalendarDayButton* button) {
        // The content holds a row of weekday names above the weeks, hence rows + 1 in the division
        // and the - 1 on the result. Buttons lie one pixel inside their cell. In an area 700 wide
        // and 350 high with six weeks, a button at left 201, top 101 gives column 200 / 100 = 2
        // and row 100 / 50 - 1 = 1, the second week.
        const CQMRect area = Content()->GetClientRect();
        const int rows = Rows();
        const int rowHeight = area.height / (rows + 1);
        return {(button->GetTop() - 1) / rowHeight - 1, (button->GetLeft() - 1) / ((area.width) / 7)};
    }
    int Rows() {
        // Adding 6 before dividing rounds up to whole weeks: 28 days from column 0 give 34 / 7 = 4
        // rows, 31 days from column 6 give 43 / 7 = 6.
        const int days = static_cast<int>(calendar->GetDayButtons().size());
        const int first = FirstColumn();
        return (days + first + 6) / 7;
    }
    int FirstColumn() {
        // Reads the first day's button, so the grid must be showing; with a day pad open there is
        // no button to read.
        const CQMRect area = Content()->GetClientRect();
        return (calendar->GetDayButtons().front()->GetLeft() - 1) / (area.width / 7);
    }
    // Time passes for the calendar alone, in idle passes of a second.
    void Pass(int ms) {
        // A part of a second counts as a whole step: 60010 ms makes 61 passes. The small extra the
        // callers add therefore carries them a full second past the limit they test.
        for (int t = 0; t < ms; t += 1000) {
            clock.Advance(1000);
            calendar->OnIdle(0);
        }
    }
    // The colour of days and weekday names that are not today's. It is worked out from the
    // calendar's own face colour, so the calendar must exist first.
    COLORREF Dimmed() { return BlendColorPercent(calendar->GetFaceColor(), CTheme::CurrentColour(3), 50); }

    CMonthCalendar* calendar = nullptr;
};

struct MonthCase {
    int year, month;
    int days, firstColumn, rows;
};

TEST_F(MonthCalendarTest, TheGridOfAnyMonthStartsUnderItsWeekdayAndWrapsAfterSaturday) {
    const MonthCase cases[] = {
        {2026, 2, 28, 0, 4},  // begins on a Sunday, fills four rows exactly
        {2025, 11, 30, 6, 6},  // begins on a Saturday: 30 days reach a sixth row
        {2026, 8, 31, 6, 6},   // a Saturday start with 31 days needs six rows
        {2028, 2, 29, 2, 5},   // a leap February
        {2026, 12, 31, 2, 5},
    };
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        SetToday(Date(c.year, c.month, 10));
        // From the second case on, the previous calendar is detached and deleted before the next
        // is built, since the date was changed to give the new one its month.
        if (calendar) {
            wnd->RemoveChild(calendar);
            delete calendar;
        }
        MakeCalendar();
        const auto& buttons = calendar->GetDayButtons();
        ASSERT_EQ(static_cast<int>(buttons.size()), c.days);
        EXPECT_EQ(FirstColumn(), c.firstColumn);
        EXPECT_EQ(Rows(), c.rows);
        std::set<int> fontSizes;
        for (int i = 0; i < c.days; ++i) {
            EXPECT_EQ(buttons[i]->GetCommandId(), 1100 + i);
            EXPECT_EQ(Text(buttons[i]->GetText()), std::to_string(i + 1));
            // Counts cells from the top left of the grid. In August 2026, starting in column 6,
            // day 2 has cell 7 and so row 1, column 0; day 31 has cell 36 and so row 5, column 1.
            const int cell = c.firstColumn + i;
            EXPECT_EQ(CellOf(buttons[i]), std::make_pair(cell / 7, cell % 7)) << "day " << i + 1;
            fontSizes.insert(buttons[i]->GetFontSize());
        }
        // All days share one font size, whether their number has one digit or two, and it does not
        // exceed the theme's size.
        EXPECT_EQ(fontSizes.size(), 1u);
        EXPECT_LE(*fontSizes.begin(), CTheme::CurrentMetric(4));
        const std::vector<std::string> names{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        ASSERT_EQ(calendar->GetWeekdayLabels().size(), 7u);
        for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(Text(calendar->GetWeekdayLabels()[i]->GetText()), names[i]);
        EXPECT_EQ(Text(calendar->GetCaptionWnd()->GetText()),
                  Text(MonthName(c.month)) + " " + std::to_string(c.year));
    }
}

TEST_F(MonthCalendarTest, TodayKeepsItsColoursOnlyInThePresentMonth) {
    SetToday(Date(2026, 12, 16));  // a Wednesday
    MakeCalendar();
    const COLORREF dimmed = Dimmed();
    const auto& buttons = calendar->GetDayButtons();
    // The comparison must be false for today and true for the rest: index 15 is day 16, and column
    // 3 below is Wednesday.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->GetTextColor() == dimmed, i != 15) << "day " << i + 1;
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(calendar->GetWeekdayLabels()[i]->GetTextColor() == dimmed, i != 3) << "column " << i;

    // January has no today, so neither a day nor a weekday name keeps its own colour. Paging back
    // must bring the colour back, as the buttons are looked up afresh after the move.
    Command(CMonthCalendar::kCmdNext);
    for (CCalendarDayButton* button : calendar->GetDayButtons()) EXPECT_EQ(button->GetTextColor(), dimmed);
    for (CTextLabel* label : calendar->GetWeekdayLabels()) EXPECT_EQ(label->GetTextColor(), dimmed);
    Command(CMonthCalendar::kCmdPrevious);
    EXPECT_NE(calendar->GetDayButtons()[15]->GetTextColor(), dimmed);
}

TEST_F(MonthCalendarTest, PagingCrossesTheYearBothWaysAndAsksForEachMonthShown) {
    SetToday(Date(2026, 12, 16));
    MakeCalendar();
    struct Step {
        int command;
        int year, month;
        int direction;
        const char* before;
    };
    // The steps build on one another: over the year's end, back again, then one month further, so
    // each caption replaced is the one the step before left.
    const Step steps[] = {
        {CMonthCalendar::kCmdNext, 2027, 1, CFadeCaptionStrip::kLeft, "December 2026"},
        {CMonthCalendar::kCmdPrevious, 2026, 12, CFadeCaptionStrip::kRight, "January 2027"},
        {CMonthCalendar::kCmdPrevious, 2026, 11, CFadeCaptionStrip::kRight, "December 2026"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.before);
        const std::size_t from = Mark();
        Command(s.command);
        const CQMTime& shown = calendar->GetShownDate();
        EXPECT_EQ(shown.Year(), s.year);
        EXPECT_EQ(shown.Month(), s.month);
        // Paging lands on the first of the month, whatever day today is, and the query carries
        // that same date.
        EXPECT_EQ(shown.Day(), 1);
        EXPECT_EQ(Text(calendar->GetCaptionWnd()->GetOldText()), s.before);
        EXPECT_EQ(Text(calendar->GetCaptionWnd()->GetText()), Text(MonthName(s.month)) + " " + std::to_string(s.year));
        EXPECT_EQ(SentSince(from, 17000), (std::vector<WireRecord>{{calendar->ID(), 17000, TimeBytes(shown)}}));
    }
    EXPECT_EQ(calendar->GetDayButtons().size(), 30u);
}

TEST_F(MonthCalendarTest, AReplyFramesItsDaysOnlyForTheShownMonth) {
    SetToday(Date(2026, 12, 16));
    MakeCalendar();
    const CQMTime december = Date(2026, 12, 1);
    // Bit n of the mask stands for day n + 1, so 0x4 is day 3. The reply names its month, and one
    // for another month leaves the mask at 0.
    Deliver(DayMask(calendar->ID(), Date(2026, 11, 1), 0x4));  // a month no longer shown
    EXPECT_EQ(calendar->GetDayMask(), 0u);
    // A reply that ends before the mask is complete is dropped whole; no partial mask is taken
    // from it.
    Deliver(DayMask(calendar->ID(), december, 0x4, 16 + 2));  // cut inside its mask
    EXPECT_EQ(calendar->GetDayMask(), 0u);
    Deliver(DayMask(calendar->ID(), december, 0x40000004));  // days 3 and 31
    EXPECT_EQ(calendar->GetDayMask(), 0x40000004u);

    Repaint();
    const std::uint16_t frame = ToRGB565(CTheme::CurrentColour(4));
    // Day 4 is the control: it lies next to a framed day but must show no frame colour at the
    // middle of its top or left edge.
    for (int day : {3, 4, 31}) {
        const CQMRect r = calendar->GetDayButtons()[day - 1]->GetScreenRect();
        const bool framed = day != 4;
        EXPECT_EQ(ScreenPixel(r.x + r.width / 2, r.y) == frame, framed) << "top of day " << day;
        EXPECT_EQ(ScreenPixel(r.x, r.y + r.height / 2) == frame, framed) << "left of day " << day;
        // The rounded corner leaves the corner pixel itself.
        if (framed) {
            EXPECT_NE(ScreenPixel(r.x, r.y), frame) << "corner of day " << day;
        }
    }

    // Paging clears the mask at once, so December's frames do not appear on January's days while
    // the new reply is awaited.
    Command(CMonthCalendar::kCmdNext);
    EXPECT_EQ(calendar->GetDayMask(), 0u);
    Deliver(DayMask(calendar->ID(), december, 0x4));  // late, for the month paged away from
    EXPECT_EQ(calendar->GetDayMask(), 0u);
}

TEST_F(MonthCalendarTest, TheFiveMinuteCheckFollowsTheDateAcrossMidnight) {
    SetToday(Date(2026, 12, 15, 23, 58));
    MakeCalendar();
    const COLORREF dimmed = Dimmed();
    EXPECT_NE(calendar->GetDayButtons()[14]->GetTextColor(), dimmed);
    std::size_t from = Mark();
    // From 23:58 this reaches 00:02. The date has changed, but the calendar has not looked yet, so
    // the 15th still stands out.
    Pass(4 * 60000);  // past midnight, but not yet five minutes since the last check
    EXPECT_TRUE(SentSince(from, 17000).empty());
    EXPECT_NE(calendar->GetDayButtons()[14]->GetTextColor(), dimmed);
    // Now 301 seconds have passed since the calendar was made. The check runs, moves the highlight
    // from index 14 to 15 and sends one query, although the month is the same.
    Pass(60000 + 10);
    EXPECT_EQ(calendar->GetDayButtons()[14]->GetTextColor(), dimmed);
    EXPECT_NE(calendar->GetDayButtons()[15]->GetTextColor(), dimmed);
    EXPECT_EQ(SentSince(from, 17000).size(), 1u);

    // At the year's turn the grid, the caption and the question all move to January.
    SetToday(Date(2026, 12, 31, 23, 54));
    // 301 seconds from 23:54 end at 23:59:01, still in the old year, and bring the calendar to the
    // 31st. The second such pass ends at 00:04:02 on January 1.
    Pass(5 * 60000 + 10);
    // The check takes over the present day, where paging would have set the first.
    EXPECT_EQ(calendar->GetShownDate().Day(), 31);
    // Marked only now, so that queries from the pass before midnight are not counted.
    from = Mark();
    Pass(5 * 60000 + 10);
    const CQMTime& shown = calendar->GetShownDate();
    EXPECT_EQ(shown.Year(), 2027);
    EXPECT_EQ(shown.Month(), 1);
    EXPECT_EQ(calendar->GetDayButtons().size(), 31u);
    EXPECT_NE(calendar->GetDayButtons()[0]->GetTextColor(), dimmed);
    EXPECT_EQ(Text(calendar->GetCaptionWnd()->GetText()), "January 2027");
    const std::vector<WireRecord> asked = SentSince(from, 17000);
    ASSERT_EQ(asked.size(), 1u);
    CQMMSG record(asked[0].senderId, 17000);
    record.PutData(asked[0].data.data(), static_cast<int>(asked[0].data.size()));
    // The captured bytes are put into a fresh message and read from its start again. Reading the
    // time back lets the test check year and month without fixing the day and the clock time.
    record.ResetRead();
    CQMTime month;
    ASSERT_TRUE(record.GetTime(month));
    EXPECT_EQ(month.Year(), 2027);
    EXPECT_EQ(month.Month(), 1);
}

TEST_F(MonthCalendarTest, ADayOpensItsPadInPlaceOfTheGridAndEitherArrowClosesIt) {
    SetToday(Date(2026, 12, 16));
    MakeCalendar();
    // While the pad is open the two arrows lose their paging role: either one brings back the grid
    // of the same month, which is why December is expected after both.
    for (int close : {CMonthCalendar::kCmdPrevious, CMonthCalendar::kCmdNext}) {
        SCOPED_TRACE(close);
        const std::size_t from = Mark();
        // Day commands start at 1100 for day 1, so 1130 - 1100 + 1 = 31.
        Command(1130);  // day 31
        CDayView* pad = calendar->GetDayView();
        ASSERT_NE(pad, nullptr);
        EXPECT_EQ(pad->GetParent(), Content());
        EXPECT_TRUE(calendar->GetDayButtons().empty());
        // The pad replaces the grid's controls, so pointers to day buttons or labels taken earlier
        // must not be used after it opens.
        EXPECT_TRUE(calendar->GetWeekdayLabels().empty());
        EXPECT_EQ(Text(calendar->GetCaptionWnd()->GetText()), "December 31, 2026");
        EXPECT_EQ(SentSince(from, CDayView::kMsgNoteRequest),
                  (std::vector<WireRecord>{{pad->ID(), 17002, TimeBytes(Date(2026, 12, 31))}}));

        Command(close);
        EXPECT_EQ(calendar->GetDayView(), nullptr);
        EXPECT_EQ(calendar->GetShownDate().Month(), 12);
        EXPECT_EQ(calendar->GetDayButtons().size(), 31u);
        EXPECT_EQ(Text(calendar->GetCaptionWnd()->GetText()), "December 2026");
    }
    // Done on the pad asks the calendar to close it.
    Command(1100);
    // The command goes to the pad, not the calendar, so the Command helper does not fit, but the
    // clock still has to move while the pad closes.
    Animated([&] { calendar->GetDayView()->SendCommand(CDayView::kCmdDone); });
    EXPECT_EQ(calendar->GetDayView(), nullptr);
    EXPECT_EQ(calendar->GetDayButtons().size(), 31u);
}

TEST_F(MonthCalendarTest, DayCommandsBeyondTheShownMonthOpenNothing) {
    SetToday(Date(2026, 11, 16));
    MakeCalendar();
    // November has 30 days, so its last valid command is 1129. 1130 is the first one past the end
    // and would be valid in a month of 31 days.
    for (int id : {1130, 1140, 1141}) {
        calendar->SendCommand(id);
        EXPECT_EQ(calendar->GetDayView(), nullptr) << id;
    }
    EXPECT_EQ(calendar->GetDayButtons().size(), 30u);
}

TEST_F(MonthCalendarTest, TheArrowsLieAtTheEndsOfTheCaptionLine) {
    MakeCalendar();
    CStripButton* next = calendar->GetNextButton();
    CStripButton* previous = calendar->GetPreviousButton();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(next->GetCommandId(), 1001);
    EXPECT_EQ(previous->GetCommandId(), 1000);
    EXPECT_EQ(next->GetWidth(), 60);
    EXPECT_EQ(previous->GetWidth(), 60);
    EXPECT_LT(previous->GetLeft(), next->GetLeft());
    EXPECT_EQ(Text(next->GetIconName()), "MAIN\\96PT\\TRANSPORT\\RIGHT");
    EXPECT_EQ(Text(previous->GetIconName()), "MAIN\\96PT\\TRANSPORT\\LEFT");
    // Above the grid, not over it.
    EXPECT_LE(calendar->GetCaptionWnd()->GetScreenRect().Bottom(), Content()->GetScreenRect().y);
}

}  // namespace
