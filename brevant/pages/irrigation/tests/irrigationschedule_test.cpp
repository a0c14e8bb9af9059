/*
 * Tests the schedule view: its tabs, the table of run times and the delayed storing of changes. A
 * press changes the zone in memory and marks it dirty; a timer later sends the zone's run times,
 * and an answer clears the mark. Rows() shows what the table displays, Zone() what the model
 * holds, and SentSince() what went out after a mark. Tests therefore take the mark before the step
 * that sends, and let time pass with Idle.
 */
#include <string>

#include "brevant/pages/irrigation/irrigationzone.h"
#include "brevant/pages/irrigation/seasonalmapwnd.h"
#include "brevant/pages/irrigation/starttimelistwnd.h"
#include "brevant/pages/irrigation/tests/schedulefixture.h"
#include "brevant/pages/irrigation/wateringdayswnd.h"
#include "brevant/pages/irrigation/zoneruntimelist.h"
#include "brevant/pages/irrigation/zoneruntimewnd.h"
#include "brevant/ui/tabstrippanel.h"
#include "common/listitemat.h"
#include "common/qmtimespan.h"

namespace {

using irrigationtest::IntsOf;
using irrigationtest::ScheduleTest;
using Ints32 = std::vector<std::int32_t>;

using irrigationtest::Text;
// Expected texts come from the same formatter as the table's, so the tests check the seconds and
// not the wording.
std::string Duration(int seconds) { return Text(CQMTimeSpan::DurationText(seconds)); }

class RunTimeTest : public ScheduleTest {
protected:
    CZoneRunTimeWnd* Table() const { return Schedule()->GetRunTimeWnd(); }
    CZoneRunTimeList* List() const { return Table()->GetList(); }
    // Cells of every row, "|" between them.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int i = 0; i < List()->GetCount(); ++i) {
            CColumnListRow* row = List()->GetRow(i);
            rows.push_back(Text(row->GetCell(0)) + "|" + Text(row->GetCell(1)) + "|" + Text(row->GetCell(2)));
        }
        return rows;
    }
    // The step acts on the selected row, so the selection comes first. Rows count headings too: 0
    // and 5 are headings, 4 is empty, 1 to 3 and 6 to 8 are the zones.
    void Press(int row, int command) {
        List()->SelectIndex(row, 0);
        List()->SendCommand(command);
    }
    // Counts zones in the controller's order, not table rows: 0 is Lawn, 1 is Beds and 2 is Hedge.
    CIrrigationZone* Zone(int i) { return GetListItemAt<CIrrigationZone>(Schedule()->GetZones(), i); }
};

TEST_F(ScheduleTest, TabsNameEveryControllerThenStartTimesAndTheSeasonalMap) {
    ASSERT_NE(Schedule(), nullptr);
    ASSERT_TRUE(controller.WaitForRecord(irrigation::kMsgZones));
    CQMWindow* first = View()->GetContent();
    // Controller tabs count up from 1000 in list order; 1200 is the start times and 1201 the
    // seasonal map.
    EXPECT_EQ(View()->GetCurrentCommand(), 1000);

    ShowTab(1000);  // the tab shown keeps its content
    EXPECT_EQ(View()->GetContent(), first);
    ShowTab(1201);
    EXPECT_NE(dynamic_cast<CSeasonalMapWnd*>(View()->GetContent()), nullptr);
    ShowTab(1200);
    EXPECT_NE(dynamic_cast<CStartTimeListWnd*>(View()->GetContent()), nullptr);
    const std::size_t mark = Mark();
    ShowTab(1001);
    ASSERT_NE(Schedule(), nullptr);
    const auto asked = SentSince(mark, irrigation::kMsgZones);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(IntsOf(asked[0]), Ints32{8});
    ShowTab(1002);  // no third controller: the tab is ignored
    // 1002 still counts as a controller's command, so it becomes the current one and the old
    // content goes, with nothing to replace it. 999 lies below that range and changes nothing.
    EXPECT_EQ(View()->GetCurrentCommand(), 1002);
    EXPECT_EQ(View()->GetContent(), nullptr);
    ShowTab(999);
    EXPECT_EQ(View()->GetCurrentCommand(), 1002);
}

TEST_F(RunTimeTest, TheTableGroupsZonesByStartTimeWithBaseAndApplicationTimes) {
    // Only the sixth month has a percentage, so the times below also show that the table uses
    // June.
    DeliverSeasonalMap({0, 0, 0, 0, 0, 120, 0, 0, 0, 0, 0, 0});
    // The application time comes from the seconds, not from the minutes shown. Hedge has 14380
    // seconds, shown as 239 full minutes, and 14380 * 120 / 100 = 17256. Lawn's 59 seconds show as
    // 0 minutes, yet give 70, the fraction of 70.8 dropped. A run time of zero shows dashes.
    const std::vector<std::string> expected = {
        "Dawn|" + Text(TimeOfDayText(330)) + "|",
        "Lawn|10 Minutes|" + Duration(720),
        "Beds|-|-",
        "Hedge|239 Minutes|" + Duration(17256),
        "||",
        "Evening|" + Text(TimeOfDayText(1140)) + "|",
        "Lawn|0 Minutes|" + Duration(70),
        "Beds|2 Minutes|" + Duration(144),
        "Hedge|0 Minutes|" + Duration(36),
    };
    EXPECT_EQ(Rows(), expected);
    for (int i : {0, 4, 5}) EXPECT_FALSE(List()->IsItemSelectable(List()->GetItemAt(i))) << i;
    for (int i : {1, 2, 3, 6}) EXPECT_TRUE(List()->IsItemSelectable(List()->GetItemAt(i))) << i;
}

TEST_F(RunTimeTest, HeadingRowsLieOnAShadedBand) {
    PaintScreen();
    // Left of the cells, a heading row shows the band and a zone row the list's face.
    auto pixel = [&](int row) {
        const CQMRect r = List()->GetItemRectAt(row);
        return ScreenAt(List()->ToScreenX(r.x + 3), List()->ToScreenY(r.y + r.height / 2));
    };
    // The screen holds 16-bit pixels, so the face colour is converted before it is compared.
    const std::uint16_t face = ToRGB565(List()->GetFaceColor());
    EXPECT_NE(pixel(0), face);
    EXPECT_EQ(pixel(0), pixel(5));
    EXPECT_EQ(pixel(2), face);
}

TEST_F(RunTimeTest, ApplicationTimesFollowTheSeasonalMap) {
    EXPECT_EQ(Rows()[1], "Lawn|10 Minutes|" + Duration(0));  // no map yet
    // 600 seconds at 50 percent give 300; the broadcast for month 6 then makes it 900 without a
    // new reply.
    DeliverSeasonalMap({0, 0, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Rows()[1], "Lawn|10 Minutes|" + Duration(300));
    DeliverToPanel(irrigationtest::Ints(kBroadcastSender, irrigation::kMsgMonthPercent, {6, 150}));
    EXPECT_EQ(Rows()[1], "Lawn|10 Minutes|" + Duration(900));
    // A run-time notice for a zone refills the table as well.
    DeliverToPanel(irrigationtest::Ints(kBroadcastSender, irrigation::kMsgRunTimes, {40, 1, 10, 120}));
    // The 150 percent from before still applies to the new run time: 120 seconds give 180.
    EXPECT_EQ(Rows()[1], "Lawn|2 Minutes|" + Duration(180));
}

TEST_F(RunTimeTest, StepsStayWithinFourHoursAndOnlyZoneRowsTakeThem) {
    const struct {
        int row;
        int command;
        int position;
        int zone;
        int seconds;
    } steps[] = {
        {3, CZoneRunTimeWnd::kCmdMoreTime, 0, 2, 14400},  // 14380 + 60
        {3, CZoneRunTimeWnd::kCmdMoreTime, 0, 2, 14400},
        {8, CZoneRunTimeWnd::kCmdLessTime, 1, 2, 0},  // 30 - 60
        {2, CZoneRunTimeWnd::kCmdMoreTime, 0, 1, 60},
    };
    // Position is the start time within the zone, so rows 3 and 8 are the same zone at positions 0
    // and 1. A step is a minute, cut off at 14400 and at 0.
    for (const auto& s : steps) {
        Press(s.row, s.command);
        EXPECT_EQ(Zone(s.zone)->GetRunTime(s.position), s.seconds) << s.row;
        EXPECT_TRUE(Zone(s.zone)->IsDirty());
    }
    // No map has arrived, so the percentage is 0 and the application time is a zero duration. The
    // dashes are gone because the base time no longer is zero.
    EXPECT_EQ(Rows()[2], "Beds|1 Minutes|" + Duration(0));
    // The empty row and a heading row take no step.
    List()->SelectIndex(4, 0);
    List()->SendCommand(CZoneRunTimeWnd::kCmdMoreTime);
    // Zone 0 has not been pressed in this test, so a mark on it could only come from the command
    // just sent.
    EXPECT_FALSE(Zone(0)->IsDirty());
}

TEST_F(RunTimeTest, PressesWithinASecondGoOutAsOneStoreASecondAfterTheLast) {
    const std::size_t mark = Mark();
    Press(1, CZoneRunTimeWnd::kCmdMoreTime);
    Idle(500);
    Press(1, CZoneRunTimeWnd::kCmdMoreTime);
    Idle(500);
    Press(7, CZoneRunTimeWnd::kCmdMoreTime);
    // The last press came at 1000 ms and this ends at 1900, so the second since that press is not
    // yet over although the first press is long past.
    Idle(900);
    EXPECT_TRUE(SentSince(mark, irrigation::kMsgRunTimes).empty());
    Idle(1200);  // the timer's next tick
    const auto sent = SentSince(mark, irrigation::kMsgRunTimes);
    ASSERT_EQ(sent.size(), 2u);
    // One record for each changed zone, with all its pairs. Lawn's two presses add up to 600 + 60
    // + 60 = 720 beside the untouched 59, and Beds goes from 120 to 180.
    EXPECT_EQ(IntsOf(sent[0]), (Ints32{40, 2, 10, 720, 11, 59}));
    EXPECT_EQ(IntsOf(sent[1]), (Ints32{41, 2, 10, 0, 11, 180}));
    EXPECT_FALSE(Zone(0)->IsDirty());
    // Two more seconds bring no further record, since the stored zones are no longer dirty.
    Idle(2100);
    EXPECT_EQ(SentSince(mark, irrigation::kMsgRunTimes).size(), 2u);
}

TEST_F(RunTimeTest, AnUnansweredStoreKeepsTheZoneDirtyAndIsTriedAgain) {
    answerStores = false;
    const std::size_t lost = Mark();
    Press(1, CZoneRunTimeWnd::kCmdLessTime);
    {
        // The clock has to move while the store waits for its answer, or the wait would not end.
        // The block stops the ticker before the second attempt.
        servertest::ClockTicker ticker(clock, 100);
        Idle(2100);
    }
    // No exact count is checked, since the store may be tried more than once in this time.
    EXPECT_FALSE(SentSince(lost, irrigation::kMsgRunTimes).empty());
    EXPECT_TRUE(Zone(0)->IsDirty());
    answerStores = true;
    const std::size_t mark = Mark();
    Idle(2100);
    EXPECT_FALSE(Zone(0)->IsDirty());
    const auto sent = SentSince(mark, irrigation::kMsgRunTimes);
    ASSERT_FALSE(sent.empty());
    // The failed store did not undo the press: the retry sends 600 - 60 = 540.
    EXPECT_EQ(IntsOf(sent.back()), (Ints32{40, 2, 10, 540, 11, 59}));
}

TEST_F(RunTimeTest, ClosingTheScheduleSendsWhatIsUnsent) {
    Press(6, CZoneRunTimeWnd::kCmdMoreTime);
    const std::size_t mark = Mark();
    // No time passes between the press and the tab change, so the record comes from closing the
    // schedule and not from the timer. It holds 59 + 60 = 119 for the second start time.
    ShowTab(1201);
    const auto sent = SentSince(mark, irrigation::kMsgRunTimes);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(IntsOf(sent[0]), (Ints32{40, 2, 10, 600, 11, 119}));
}

}  // namespace
