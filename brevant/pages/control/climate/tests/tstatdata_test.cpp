// The thermostat model's decoding, formatting and schedule editing, fed records directly.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "brevant/pages/control/climate/tests/thermostatrecords.h"
#include "brevant/pages/control/climate/tstat.h"
#include "platform/clock.h"
#include "platform/debugoutput.h"

namespace {

namespace tr = thermostatrecords;
using thermostatrecords::Text;

// Fixture that holds one thermostat with id 5 and feeds it records by hand. Members are built in
// order and destroyed in reverse, so the clock exists before the thermostat's constructor takes
// its command stamp and outlives its destructor.
class ThermostatData : public ::testing::Test {
protected:
    // The fill callback writes the payload and OnMessage then decodes the same record, which works
    // because OnMessage rewinds the read position first. Everything runs before Feed returns, so
    // callbacks may capture locals by reference.
    void Feed(std::int16_t messageId, const std::function<void(CQMMSG&)>& fill) {
        CQMMSG record(0, messageId);
        fill(record);
        tstat.OnMessage(&record);
    }
    void Configure(const tr::Config& config) {
        Feed(CThermostat::kMsgConfigReply, [&](CQMMSG& r) { tr::PutConfig(r, config); });
    }
    // Needs a fed configuration that holds the schedule, since GetSchedule answers null outside
    // its list. The pointer is good only until the next Configure, because decoding a
    // configuration clears the schedules.
    CHVACScheduleDay* Day(int schedule = 0, int day = 0) { return tstat.GetSchedule(schedule)->GetDay(day); }

    platform::FakeClock clock;
    CThermostat tstat{5, CQMString("Hall")};
};

TEST_F(ThermostatData, ValuesFollowTheDisplayCodeAndThePercentFlags) {
    struct Case {
        int displayCode;
        int percentFlags;
        int value;
        int kind;
        const char* text;
    };
    // Display codes 0 and 1 give whole degrees and 2 and 3 give tenths, so 7260 hundredths reads
    // 73 or 72.6. A percent flag covers its own kind only: with flags 1, 45 of kind 1 is 45%,
    // while 4500 of kind 2 stays 45 degrees. Kind 3 matches no flag, so 46 is 0.46 degrees and
    // rounds to 0.5. The no-value number gives a dash even where percent applies.
    for (const Case& c : {Case{0, 0, 7260, 1, "73\xB0"}, Case{1, 0, 7240, 1, "72\xB0"}, Case{2, 0, 7260, 1, "72.6\xB0"},
                          Case{3, 0, -550, 1, "-5.5\xB0"}, Case{0, 0, 1000000, 1, "-"}, Case{0, 3, 1000000, 2, "-"},
                          Case{0, 1, 45, 1, "45%"}, Case{0, 1, 4500, 2, "45\xB0"}, Case{2, 2, 45, 2, "45%"},
                          Case{2, 2, 4510, 1, "45.1\xB0"}, Case{2, 3, 46, 3, "0.5\xB0"}}) {
        tr::Config config = tr::HallConfig();
        config.displayCode = c.displayCode;
        config.percentFlags = c.percentFlags;
        // The same thermostat is configured again for each case, so a later reply has to replace
        // the display code and flags of the one before.
        Configure(config);
        EXPECT_EQ(Text(tstat.FormatValue(c.value, c.kind)), c.text) << c.displayCode << " " << c.value;
    }
}

TEST_F(ThermostatData, SetPointsAndTheTemperatureFormatByTheirKind) {
    tr::Config config = tr::HallConfig();
    config.percentFlags = 2;
    Configure(config);
    // No status has arrived yet, so the first value is still kNoValue and shows as a dash.
    EXPECT_EQ(Text(tstat.FormatTemperature()), "-");
    Feed(CThermostat::kMsgStatusReply, [](CQMMSG& r) { tr::PutStatus(r, tr::Status{}); });
    EXPECT_EQ(Text(tstat.FormatTemperature()), "72.6\xB0");
    EXPECT_EQ(Text(tstat.FormatSetPoint(1)), "76.0\xB0");
    // Flag 2 makes this set point's value whole percent, so the stored 4000 is printed unscaled;
    // as a temperature it would be divided by 100. Type 8 is not in the configuration and gives
    // empty text.
    EXPECT_EQ(Text(tstat.FormatSetPoint(4)), "4000%");
    EXPECT_EQ(Text(tstat.FormatSetPoint(8)), "");
}

TEST_F(ThermostatData, EntryFieldsShowValuesNamesAndTimesOfDay) {
    Configure(tr::HallConfig());
    CHVACScheduleDay* day = Day();
    // No fan has the id 99, so that entry's fan shows a dash. m_value2 serves both the second set
    // point (code 2) and the mode (code 4): 3 names a mode in entry 1, while the 6800 in entry 0
    // is a set point that matches no mode.
    day->m_fan[1] = 99;
    day->m_value2[1] = 3;
    struct Case {
        int entry;
        int code;
        int time;
        const char* text;
    };
    for (const Case& c : {Case{0, 1, -1, "78.0\xB0"}, Case{0, 2, -1, "68.0\xB0"}, Case{0, 3, -1, "Auto"},
                          Case{1, 3, -1, "-"}, Case{0, 4, -1, "-"}, Case{1, 4, -1, "Auto"}, Case{0, 6, -1, ""},
                          Case{2, 1, -1, ""}, Case{0, 5, 0, "12:00 AM"}, Case{0, 5, 59, "12:59 AM"},
                          Case{0, 5, 720, "12:00 PM"}, Case{0, 5, 750, "12:30 PM"}, Case{0, 5, 779, "12:59 PM"},
                          Case{0, 5, 780, "1:00 PM"}, Case{0, 5, 1439, "11:59 PM"}, Case{0, 5, 1440, "12:00 AM"}}) {
        // A time of -1 marks a case that leaves the entry's time alone. The others store minutes
        // since midnight: 750 is 12 hours and 30 minutes, and 1440 reads 12:00 AM just as 0 does.
        if (c.time >= 0) day->m_time[c.entry] = c.time;
        EXPECT_EQ(Text(tstat.FormatEntryField(day, c.entry, c.code)), c.text) << c.entry << " " << c.code << " " << c.time;
    }
    EXPECT_EQ(Text(tstat.FormatEntryField(nullptr, 0, 1)), "");
}

TEST_F(ThermostatData, MinutesFoldIntoTheDayKeepingItsEnd) {
    // 0 and 1440 stay distinct, as the start and the end of the day. Going up, 2880 folds to 1440
    // and not to 0; going down, -1440 folds to 0 and -1 to 1439.
    for (auto [in, out] : {std::pair{0, 0}, {1440, 1440}, {1441, 1}, {1445, 5}, {2880, 1440}, {2881, 1}, {-1, 1439},
                           {-10, 1430}, {-1440, 0}, {-1441, 1439}})
        EXPECT_EQ(CThermostat::NormalizeMinutes(in), out) << in;
}

// One step on a fresh one-day schedule. Entries are given as time, first value, second value and
// fan; steps may be negative, and result can be left out where the step should succeed.
struct StepCase {
    const char* name;
    int displayCode;
    int fieldLayout;
    int code;
    int steps;
    std::vector<tr::Entry> entries;
    int entry;
    int expected;  // the stepped field
    bool result = true;
};

// Codes 2 and 4 read the same member, as the second set point and the mode share it. Any other
// code falls to the time, which lets the case with code 9 check that the time stayed at 420.
int FieldOf(const CHVACScheduleDay& day, int entry, int code) {
    switch (code) {
        case 1: return day.m_value1[entry];
        case 2: case 4: return day.m_value2[entry];
        case 3: return day.m_fan[entry];
        default: return day.m_time[entry];
    }
}

// Cool down ten steps from 7300 would be 6800, but with heat at 7000 it stops at 7200 for display
// codes 0 and 2 (200 apart) and at 7100 for 1 and 3 (100 apart). Heat is held below cool in the
// same way. A layout without heat drops the separation, so 6800 stands. The type's own limits hold
// as well: with heat at 2000 the separation alone would allow 2100, yet cool stops at 6000.
TEST_F(ThermostatData, SteppingKeepsEntriesWithinTheThermostatsLimits) {
    // Step 5 tenths: 50 hundredths a step. Cool (type 1) 6000..9000, heat (type 2) 4000..8500.
    const std::vector<StepCase> cases = {
        {"cool up", 0, 0x0201, 1, 2, {{0, 7000, 6000, 0}}, 0, 7100},
        {"cool keeps 2 degrees over heat", 0, 0x0201, 1, -10, {{0, 7300, 7000, 0}}, 0, 7200},
        {"cool keeps 1 degree with code 1", 1, 0x0201, 1, -10, {{0, 7300, 7000, 0}}, 0, 7100},
        {"cool keeps 2 degrees with code 2", 2, 0x0201, 1, -10, {{0, 7300, 7000, 0}}, 0, 7200},
        {"cool keeps 1 degree with code 3", 3, 0x0201, 1, -10, {{0, 7300, 7000, 0}}, 0, 7100},
        {"no heat on the layout: no separation", 0, 0x0501, 1, -10, {{0, 7300, 7000, 0}}, 0, 6800},
        {"cool stops at its maximum", 0, 0x0201, 1, 100, {{0, 8900, 6000, 0}}, 0, 9000},
        {"cool stops at its minimum over the separation", 1, 0x0201, 1, -100, {{0, 7000, 2000, 0}}, 0, 6000},
        {"heat keeps under cool", 0, 0x0201, 2, 10, {{0, 7300, 7000, 0}}, 0, 7100},
        {"heat keeps under cool with code 3", 3, 0x0201, 2, 10, {{0, 7300, 7000, 0}}, 0, 7200},
        {"heat stops at its minimum", 0, 0x0201, 2, -100, {{0, 7300, 4100, 0}}, 0, 4000},
        {"fan steps on", 0, 0, 3, 1, {{0, 0, 0, 11}}, 0, 1},
        {"fan past the last position stores the count", 0, 0, 3, 1, {{0, 0, 0, 12}}, 0, 2},
        {"fan from an unknown value wraps to the first", 0, 0, 3, 1, {{0, 0, 0, 99}}, 0, 0},
        {"fan below the first stores the count", 0, 0, 3, -1, {{0, 0, 0, 11}}, 0, 2},
        {"mode steps on", 0, 0, 4, 1, {{0, 0, 1, 0}}, 0, 2},
        {"mode wraps to the first", 0, 0, 4, 1, {{0, 0, 3, 0}}, 0, 1},
        {"mode wraps to the last", 0, 0, 4, -1, {{0, 0, 1, 0}}, 0, 3},
        {"unknown mode steps from before the first", 0, 0, 4, 1, {{0, 0, 77, 0}}, 0, 1},
        {"lone entry wraps forward", 0, 0, 5, 1, {{1435, 0, 0, 0}}, 0, 5},
        {"lone entry wraps back", 0, 0, 5, -1, {{0, 0, 0, 0}}, 0, 1430},
        {"lone entry reaches the end of the day", 0, 0, 5, 1, {{1430, 0, 0, 0}}, 0, 1440},
        {"keeps an hour before the next", 0, 0, 5, 1, {{420, 0, 0, 0}, {450, 0, 0, 0}}, 0, 390},
        {"keeps an hour after the previous", 0, 0, 5, -1, {{420, 0, 0, 0}, {470, 0, 0, 0}}, 1, 480},
        {"the next of the last is the first", 0, 0, 5, 1, {{30, 0, 0, 0}, {1400, 0, 0, 0}}, 1, 1410},
        {"the next of the last, an hour round midnight", 0, 0, 5, 1, {{20, 0, 0, 0}, {1400, 0, 0, 0}}, 1, 1400},
        {"far enough moves freely", 0, 0, 5, 3, {{420, 0, 0, 0}, {600, 0, 0, 0}}, 0, 450},
        {"other codes change nothing", 0, 0, 9, 1, {{420, 7000, 6000, 11}}, 0, 420},
    };
    for (const StepCase& c : cases) {
        tr::Config config = tr::HallConfig();
        config.displayCode = c.displayCode;
        config.fieldLayout = c.fieldLayout;
        // The entries-per-day count is taken from the case, so a lone entry really has no
        // neighbour. The single day covers mask 0x7F.
        config.schedules = {{1, static_cast<std::int32_t>(c.entries.size()), {{0x7F, c.entries}}}};
        // A new thermostat for each case, because the changed flag stays up after an edit and
        // decoding a configuration does not lower it; a shared one would satisfy the last check
        // from the second case on.
        CThermostat fresh(5, CQMString("Hall"));
        CQMMSG record(0, CThermostat::kMsgConfigReply);
        tr::PutConfig(record, config);
        fresh.OnMessage(&record);
        CHVACScheduleDay* day = fresh.GetSchedule(0)->GetDay(0);
        // A time step is 10 minutes, and neighbours stay 60 apart: 420 plus 10 would be 430, but
        // with the next entry at 450 it is set to 390. For the last entry the next is the first
        // one a day later: with that at 30 the limit is 1470 - 60 = 1410, so 1400 may move to
        // 1410; with it at 20 the limit is 1400.
        EXPECT_EQ(fresh.StepEntryField(day, c.entry, c.code, c.steps), c.result) << c.name;
        EXPECT_EQ(FieldOf(*day, c.entry, c.code), c.expected) << c.name;
        // The flag goes up even where the field ends where it began, as with 1400 held at 1400 or
        // code 9.
        EXPECT_TRUE(fresh.SchedulesChanged()) << c.name;
    }
}

TEST_F(ThermostatData, SteppingAnAbsentSetPointOrEntryFails) {
    tr::Config config = tr::HallConfig();
    config.setPoints = {};
    // The pulses go together with the set points, since the trailer's count must equal the
    // set-point count or it is reported.
    config.pulses = {};
    Configure(config);
    EXPECT_FALSE(tstat.StepEntryField(Day(), 0, CThermostat::kFieldSetPoint1, 1));
    EXPECT_FALSE(tstat.StepEntryField(Day(), 0, CThermostat::kFieldSetPoint2, 1));
    EXPECT_EQ(Day()->m_value1[0], 7800);
    EXPECT_FALSE(tstat.StepEntryField(Day(), 2, CThermostat::kFieldTime, 1));
    EXPECT_FALSE(tstat.StepEntryField(nullptr, 0, CThermostat::kFieldTime, 1));
    config.modes = {};
    Configure(config);
    // Only a missing set-point type or entry makes a step fail. With no modes to choose from the
    // step still answers true and leaves the value as it was.
    EXPECT_TRUE(tstat.StepEntryField(Day(), 0, CThermostat::kFieldMode, 1));
    EXPECT_EQ(Day()->m_value2[0], 6800);
}

// Oversized lists are reported and left empty; what follows them still decodes in place.
TEST_F(ThermostatData, OversizedListsAreReadPastAndTheRestDecodesInPlace) {
    struct Case {
        const char* name;
        std::function<void(tr::Config&)> change;
        const char16_t* report;
        std::function<bool(const CThermostat&)> emptied;
    };
    const std::vector<Case> cases = {
        {"17 set points",
         [](tr::Config& c) {
             // One more than kMaxSetPoints. The 17 pulses then no longer match the emptied list,
             // so the trailer is read past too, and the step behind it must still decode.
             c.setPoints.assign(17, tr::SetPoint{"Cool", 1});
             c.pulses.assign(17, {1, 1});
         },
         u"A: hvacdata(line 182)", [](const CThermostat& t) { return t.GetSetPoints().GetCount() == 0; }},
        {"33 modes", [](tr::Config& c) { c.modes.assign(33, tr::Mode{"Heat", 1, 2}); }, u"A: hvacdata(line 349)",
         [](const CThermostat& t) { return t.GetModeCount() == 0 && t.GetFanCount() == 2; }},
        {"33 fans", [](tr::Config& c) { c.fans.assign(33, tr::Mode{"On", 12, 0}); }, u"A: hvacdata(line 349)",
         [](const CThermostat& t) { return t.GetFanCount() == 0 && t.GetModeCount() == 3; }},
        {"257 history items", [](tr::Config& c) { c.history.assign(257, tr::HistoryItem{"Inside", 1}); },
         u"A: hvacdata(line 521)", [](const CThermostat& t) { return t.GetHistoryConfig().GetCount() == 0; }},
    };
    for (const Case& c : cases) {
        CThermostat fresh(5, CQMString("Hall"));
        tr::Config config = tr::HallConfig();
        c.change(config);
        CQMMSG record(0, CThermostat::kMsgConfigReply);
        tr::PutConfig(record, config);
        platform::DebugCapture capture;
        fresh.OnMessage(&record);
        EXPECT_TRUE(capture.Contains(c.report)) << c.name;
        EXPECT_TRUE(c.emptied(fresh)) << c.name;
        EXPECT_TRUE(fresh.IsConfigured()) << c.name;
        // Schedules, trailer and step follow the lists in the record, so a list skipped by the
        // wrong length would shift them all. The step of 5 differs from the default of 10, which
        // proves that it was read.
        EXPECT_EQ(fresh.GetScheduleCount(), 1) << c.name;
        EXPECT_EQ(fresh.GetSchedule(0)->GetDay(1)->m_time[1], 1380) << c.name;
        EXPECT_EQ(fresh.GetStep(), 5) << c.name;
    }
}

TEST_F(ThermostatData, DaysKeepEightEntriesAndReadPastTheRest) {
    tr::Config config = tr::HallConfig();
    std::vector<tr::Entry> ten;
    // Each entry's values carry its index, so a time of 700 can only be entry 7.
    for (int i = 0; i < 10; ++i) ten.push_back({i * 100, 7000 + i, 6000 + i, static_cast<std::uint8_t>(i)});
    // The second schedule acts as a marker: its 600 comes out right only if the two surplus
    // entries of both days before it were consumed.
    config.schedules = {{7, 10, {{0x3E, ten}, {0x41, ten}}}, {8, 1, {{0x7F, {{600, 1, 2, 3}}}}}};
    Configure(config);
    ASSERT_EQ(tstat.GetScheduleCount(), 2);
    const CHVACSchedule* first = tstat.GetSchedule(0);
    EXPECT_EQ(first->GetEntriesPerDay(), 8);
    ASSERT_EQ(first->GetDayCount(), 2);
    EXPECT_EQ(first->GetDay(1)->m_nEntries, 8);
    EXPECT_EQ(first->GetDay(1)->m_time[7], 700);
    EXPECT_EQ(first->GetDay(1)->m_nDayMask, 0x41);
    EXPECT_EQ(tstat.GetSchedule(1)->GetDay(0)->m_time[0], 600);
    EXPECT_EQ(tstat.GetStep(), 5);

    // An update's extra day with too many entries is read past as well.
    Feed(CThermostat::kMsgScheduleReply, [&](CQMMSG& r) {
        // The third day has no place among the two held and is read into a scratch day. The next
        // schedule's time changing from 600 to 660 shows that the read position stayed right.
        tr::PutSchedules(r, {{7, 10, {{0x3E, ten}, {0x41, ten}, {0x80, ten}}}, {8, 1, {{0x7F, {{660, 1, 2, 3}}}}}});
    });
    EXPECT_EQ(tstat.GetSchedule(1)->GetDay(0)->m_time[0], 660);
}

TEST_F(ThermostatData, APulseTrailerOfAnotherLengthIsReportedAndReadPast) {
    tr::Config config = tr::HallConfig();
    // Two pulses against three set points: none is applied, not even the one for type 1, which
    // exists.
    config.pulses = {{1, 1}, {2, 1}};
    platform::DebugCapture capture;
    Configure(config);
    EXPECT_TRUE(capture.Contains(u"A: hvacdata(line 205)"));
    EXPECT_FALSE(tstat.IsSetPointPulsed(1));
    EXPECT_EQ(tstat.GetStep(), 5);
    config.pulses = {{1, 0}, {8, 1}, {4, 1}};  // a type it has not: the byte is still read
    Configure(config);
    EXPECT_FALSE(tstat.IsSetPointPulsed(1));
    EXPECT_TRUE(tstat.IsSetPointPulsed(4));
    EXPECT_EQ(tstat.GetStep(), 5);
}

TEST_F(ThermostatData, TruncatedRecordsKeepWhatWasRead) {
    CQMMSG whole(0, CThermostat::kMsgConfigReply);
    tr::PutConfig(whole, tr::HallConfig());
    // Cut inside the second schedule day: everything before it stays, the step keeps its default.
    CQMMSG cut(0, CThermostat::kMsgConfigReply);
    cut.PutData(whole.Data(), whole.DataSize() - 40);
    cut.SetDataSize(whole.DataSize() - 40);
    tstat.OnMessage(&cut);
    // OnMessage marks the thermostat configured even when decoding stopped early.
    EXPECT_TRUE(tstat.IsConfigured());
    EXPECT_EQ(tstat.GetModeCount(), 3);
    EXPECT_EQ(tstat.GetHistoryConfig().GetCount(), 2);
    ASSERT_EQ(tstat.GetScheduleCount(), 1);
    // The day that was cut short is not kept, while its schedule stays with the day before it.
    EXPECT_EQ(tstat.GetSchedule(0)->GetDayCount(), 1);
    EXPECT_EQ(tstat.GetStep(), 10);

    CQMMSG status(0, CThermostat::kMsgStatusReply);
    // The record ends after the first value: id 5, mode 2, fan 12, hold mode 1, then 7100. Later
    // fields keep what they held, so the second value is still kNoValue.
    tr::PutInts(status, {5, 2, 12, 1, 7100});
    tstat.OnMessage(&status);
    EXPECT_EQ(tstat.GetHVACMode(), 2);
    EXPECT_EQ(tstat.GetFirstValue(), 7100);
    EXPECT_EQ(tstat.GetSecondValue(), 1000000);
}

}  // namespace
