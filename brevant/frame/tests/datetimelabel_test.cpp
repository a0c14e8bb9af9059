/*
 * Drives date and time labels with a clock moved by hand and checks their text, their ticking and
 * when they paint. MakeLabel hangs a label on a shared holder; Pass moves the clock and runs the
 * holder's idle handling, through which the labels tick. The last test builds the labels and the
 * calendar through the control factory instead.
 */
#include <gtest/gtest.h>

#include <memory>

#include "brevant/frame/calendarcontrols.h"
#include "brevant/frame/datetimelabel.h"
#include "brevant/frame/tests/calendarfixture.h"
#include "brevant/ui/controlfactory.h"
#include "brevant/ui/popupwnd.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/theme.h"

namespace {

using calendartest::Date;
using calendartest::Text;

class DateTimeLabelTest : public calendartest::CalendarTest {
protected:
    void SetUp() override {
        CalendarTest::SetUp();
        MakeWindow();
        holder = Place(new CQMWindow(wnd, PageRect(), CQMWindow::kKindPlain));
        // The first test expects the labels' face colour to be this green, taken from their
        // surroundings.
        holder->SetFaceColor(hosttest::kGreen);
    }
    CDateTimeLabel* MakeLabel(int type) {
        auto* label = new CDateTimeLabel(holder, {100, 100, 400, 40}, type);
        holder->AddChild(label);
        return label;
    }
    // Time passes for the labels in idle passes of 10 ms; a timer fires on the pass after its
    // interval is over.
    void Pass(int ms) {
        // The clock moves before the idle call, so a pass already sees the new time. A length that
        // is no multiple of 10 is rounded up: 25 gives three passes, 30 ms.
        for (int t = 0; t < ms; t += 10) {
            clock.Advance(10);
            holder->OnIdle(0);
        }
    }
    // Tells something only if the screen was filled with kMarker beforehand; it looks at one pixel
    // just inside the label's top left corner.
    bool Painted(CDateTimeLabel* label) {
        const CQMRect r = label->GetScreenRect();
        return ScreenPixel(r.x + 1, r.y + 1) != hosttest::kMarker;
    }

    CQMWindow* holder = nullptr;
};

TEST_F(DateTimeLabelTest, EachTypeShowsItsPartOfThePresentLocalTime) {
    struct Case {
        CQMTime time;
        const char* both;
        const char* date;
        const char* clockText;
    };
    // The hours cover both twelves: 0:05 must read 12:05 AM and 12:00 must read 12:00 PM.
    const Case cases[] = {
        {Date(2026, 12, 31, 23, 59, 58), "Thursday, December 31, 2026  11:59 PM", "Thursday, December 31, 2026",
         "11:59:58 PM"},
        {Date(2028, 2, 29, 0, 5, 7), "Tuesday, February 29, 2028  12:05 AM", "Tuesday, February 29, 2028",
         "12:05:07 AM"},
        {Date(2027, 1, 3, 12, 0, 0), "Sunday, January 3, 2027  12:00 PM", "Sunday, January 3, 2027", "12:00:00 PM"},
    };
    for (const Case& c : cases) {
        // The date is set before the labels are made, because no Pass follows and they must show
        // the time from the start.
        SetToday(c.time);
        EXPECT_EQ(Text(MakeLabel(107)->GetText()), c.both);
        EXPECT_EQ(Text(MakeLabel(108)->GetText()), c.date);
        CDateTimeLabel* clockLabel = MakeLabel(109);
        EXPECT_EQ(Text(clockLabel->GetText()), c.clockText);
        EXPECT_EQ(clockLabel->GetFaceColor(), hosttest::kGreen);
    }
}

TEST_F(DateTimeLabelTest, TheClockTicksEverySecondTheDateLabelsEveryMinute) {
    SetToday(Date(2026, 12, 31, 23, 58, 0));
    CDateTimeLabel* seconds = MakeLabel(109);
    CDateTimeLabel* minutes = MakeLabel(107);
    Pass(1100);
    EXPECT_EQ(Text(seconds->GetText()), "11:58:01 PM");
    EXPECT_EQ(Text(minutes->GetText()), "Thursday, December 31, 2026  11:58 PM");
    // With the 1100 ms before, 60100 ms have passed: just beyond the minute label's first
    // interval, so it has ticked once.
    Pass(59000);
    EXPECT_EQ(Text(minutes->GetText()), "Thursday, December 31, 2026  11:59 PM");
    Pass(60000);  // midnight and the year's turn
    EXPECT_EQ(Text(minutes->GetText()), "Friday, January 1, 2027  12:00 AM");
    Pass(2000);
    // The last digit of the seconds is left open: each tick comes a little late, and over some 122
    // seconds the lateness adds up.
    EXPECT_EQ(Text(seconds->GetText()).substr(0, 7), "12:00:0");
    EXPECT_EQ(Text(seconds->GetText()).substr(8), " AM");
}

TEST_F(DateTimeLabelTest, ALabelRepaintsAtOnceOnlyWhenNothingHoldsTheScreen) {
    SetToday(Date(2026, 12, 31, 10, 0, 0));
    CDateTimeLabel* label = MakeLabel(109);
    Screen().Fill(nullptr, hosttest::kMarker);
    Pass(1100);
    EXPECT_EQ(Text(label->GetText()), "10:00:01 AM");
    EXPECT_TRUE(Painted(label));

    // A modal window: the text moves on, the screen is left to the modal window.
    Screen().Fill(nullptr, hosttest::kMarker);
    // The window gets only a raw pointer and the test keeps ownership, so the modal window is
    // taken off again below, before it is destroyed.
    auto modal = std::make_unique<CPopupWnd>(wnd, CQMRect{0, 0, 100, 100}, u"");
    wnd->SetModalWindow(modal.get());
    Pass(1100);
    EXPECT_EQ(Text(label->GetText()), "10:00:02 AM");
    EXPECT_FALSE(Painted(label));
    wnd->SetModalWindow(nullptr);

    // Full-screen video suspends the screen's updates: the label waits.
    wnd->SetFullScreenVideo(1);
    Pass(1100);
    EXPECT_EQ(Text(label->GetText()), "10:00:02 AM");
    wnd->SetFullScreenVideo(0);
    // The text goes from 02 to 04: a tick reads the present time, 4.4 seconds after the start, and
    // does not count up from the last text.
    Pass(1100);
    EXPECT_EQ(Text(label->GetText()), "10:00:04 AM");

    // Without the controller the label stays as it was.
    controller.DropNow();
    // The drop has to be noticed first, or the label could still tick during the Pass that
    // follows.
    ASSERT_TRUE(PumpUntil([&] { return !server.IsConnected(); }));
    Pass(3000);
    EXPECT_EQ(Text(label->GetText()), "10:00:04 AM");
}

TEST_F(DateTimeLabelTest, TheFactoryMakesTheCalendarAndTheLabels) {
    RegisterCalendarControls();
    CControlDef def;
    for (int type : {107, 108, 109}) {
        def.m_type = type;
        // The made window is not added to the holder here; the unique_ptr deletes it at the end of
        // each round.
        std::unique_ptr<CQMWindow> window(CreateControl(holder, holder, {0, 0, 300, 30}, def, 0, nullptr, 0));
        auto* label = dynamic_cast<CDateTimeLabel*>(window.get());
        ASSERT_NE(label, nullptr) << type;
        EXPECT_EQ(label->GetType(), type);
    }
    theme.SetMetric(9, 13);
    def.m_type = 180;
    // With this flag the panel's corner radius comes from the theme, so the 13 set above must turn
    // up in it. The metric is set before the calendar is made.
    def.m_flags = CControlDef::kThemeRadius;
    std::unique_ptr<CQMWindow> window(CreateControl(holder, holder, PageRect(), def, 0, nullptr, 0));
    auto* calendar = dynamic_cast<CMonthCalendar*>(window.get());
    ASSERT_NE(calendar, nullptr);
    ASSERT_NE(calendar->GetContentPanel(), nullptr);
    EXPECT_EQ(calendar->GetContentPanel()->GetCornerRadius(), 13);
}

}  // namespace
