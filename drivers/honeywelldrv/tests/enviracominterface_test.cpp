// The interface on the simulated bus: the start after a connect, the polls, the exchange with
// its retries, and the decoding of what the thermostats report.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "drivers/honeywelldrv/tests/enviracomfixture.h"
#include "tests/support/zonescope.h"
#include "varkel/house/numericinput.h"

namespace qmtest {
namespace {

using EnviracomInterfaceTest = EnviracomTest;

// Covers the bus from the connect on: an idle pass queues commands, a comm pass sends them, and
// the next idle pass decodes the answers. The fake clock only moves through Advance, so each poll
// falls due exactly where the test puts it.
TEST_F(EnviracomInterfaceTest, AConnectSetsTheClockPollsEveryThermostatAndTellsThemTheZoning) {
    ZoneScope zone("EST5EDT,0/0,J365/25");  // daylight time all year
    Start();
    EXPECT_EQ(At(kHall)->GetState().hvacState, CHVACSystem::kLost);
    system->IdlePass();
    // Start makes a comm pass but no idle pass, so the queue is first filled by the idle pass just
    // above. Eight entries are two for the whole bus plus three polls for each of the two
    // thermostats: the hall's at 2 to 4, the den's from 5 on.
    const std::vector<std::string> queued = bus->QueuedCommands();
    ASSERT_GE(queued.size(), 8u);
    EXPECT_EQ(Text(queued[0]), "M 22D0 00 Q 03 00 00 00 B1") << "the system switch of every zone";
    // Only the header, 15 characters with its last space, is compared, because the data bytes and
    // the checksum change with the time of day.
    EXPECT_EQ(queued[1].substr(0, 15), "M 313F 00 C 08 ");
    EXPECT_EQ(Text(queued[2]), "M 12C0 05 Q 04 00 00 00 00 93");
    EXPECT_EQ(Text(queued[4]), "M 22C0 05 Q 02 00 00 A5") << "the fan query of the Spec's example";
    EXPECT_EQ(Text(queued[5]).substr(0, 9), "M 12C0 07");
    ASSERT_TRUE(DriveUntilQuiet());
    {
        auto lock = sim.Lock();
        ASSERT_EQ(sim.Clock().size(), 8u);
        EXPECT_EQ(sim.Clock()[0], 8);
        EXPECT_TRUE(sim.Clock()[1] & 0x80) << "daylight-saving time is in effect";
    }
    EXPECT_EQ(Count(Text(queued[1])), 1) << "the clock is written once, no answer awaited";
    EXPECT_EQ(At(kHall)->GetState().hvacState, CHVACSystem::kLost) << "a lost thermostat takes its mode after its temperature";
    // The system switch query went out ahead of the first temperature queries, so its answer came
    // while both thermostats were still lost. The mode has to wait for the next such query.
    Advance(CEnviracomInterface::kZoningQueryMs + 1);
    ASSERT_TRUE(DriveUntilQuiet());
    for (int instance : {kHall, kDen}) {
        const CHVACState state = At(instance)->GetState();
        EXPECT_EQ(state.hvacState, 1);
        EXPECT_EQ(state.roomTemp.T(0, 0), 71);
        EXPECT_EQ(state.heatSetpoint.T(0, 0), 68);
        EXPECT_EQ(state.coolSetpoint.T(0, 0), 76);
        EXPECT_EQ(At(instance)->ReportFlags() & 0x1F, 0x1F) << instance;
    }

    // Then one thermostat every 5 s in turn, the room temperature again after 5 minutes.
    Taken();
    // This jump makes both room temperatures due and also passes the one-minute zoning interval.
    // Still only two commands are queued: the zoning query and one thermostat, since the other
    // must wait for its turn.
    Advance(CEnviracom::kRoomTempMs + 1);
    system->IdlePass();
    std::vector<std::string> polled = bus->QueuedCommands();
    ASSERT_EQ(polled.size(), 2u);
    EXPECT_EQ(Text(polled[0]), "M 22D0 00 Q 03 00 00 00 B1");
    const std::string first = polled[1].substr(0, 9);
    // Whose turn it is depends on the polls made so far, so either instance is accepted here and
    // the next poll must name the other one.
    EXPECT_TRUE(first == "M 12C0 05" || first == "M 12C0 07") << first;
    ASSERT_TRUE(DriveUntilQuiet());
    Advance(CEnviracomInterface::kPollMs + 1);
    system->IdlePass();
    polled = bus->QueuedCommands();
    ASSERT_EQ(polled.size(), 1u);
    EXPECT_EQ(polled[0].substr(0, 9), first == "M 12C0 05" ? "M 12C0 07" : "M 12C0 05") << "the next in turn";
    ASSERT_TRUE(DriveUntilQuiet());
    // The zoning query every minute, the clock every 2 hours.
    Advance(CEnviracomInterface::kClockMs + 1);
    system->IdlePass();
    const std::vector<std::string> later = bus->QueuedCommands();
    // Thermostat polls may be due as well, so only the least size is checked; the zoning query and
    // the clock must come first, in this order.
    ASSERT_GE(later.size(), 2u);
    EXPECT_EQ(Text(later[0]), "M 22D0 00 Q 03 00 00 00 B1");
    EXPECT_EQ(later[1].substr(0, 9), "M 313F 00");

    // A new connect empties the queues and marks every thermostat lost.
    bus->Connected(1);
    // The commands of the last idle pass were never sent, so the queue held at least two entries
    // when Connected was called.
    EXPECT_TRUE(bus->QueuedCommands().empty());
    EXPECT_EQ(At(kDen)->GetState().hvacState, CHVACSystem::kLost);
}

// The counterpart of the daylight case: UTC0 names no daylight rule, so the top bit of clock byte
// 1 has to stay clear.
TEST_F(EnviracomInterfaceTest, TheClockKeepsItsDaylightBitClearInStandardTime) {
    ZoneScope zone("UTC0");
    Start();
    system->IdlePass();
    ASSERT_TRUE(DriveUntilQuiet());
    auto lock = sim.Lock();
    ASSERT_EQ(sim.Clock().size(), 8u);
    EXPECT_FALSE(sim.Clock()[1] & 0x80);
}

TEST_F(EnviracomInterfaceTest, AFanReportCountsOnlyWithItsChecksum) {
    StartPolled();
    SetDevice(kHall, [](EnviracomSimulator::Thermostat& t) { t.fan = 0; });
    Advance(CEnviracom::kStaleReportMs + 1);
    // The right checksum is 2D: 40 (M) ^ 22 ^ C0 ^ 05 ^ 40 (R) ^ 02 ^ C8 ^ 00. With 2C the line is
    // well formed but must leave the fan at 0.
    Feed("M 22C0 05 R 02 C8 00 2C\r\n");
    EXPECT_EQ(At(kHall)->GetState().fanState, 0);
    Feed("M 22C0 05 R 02 C8 00 2D\r\n");
    EXPECT_EQ(At(kHall)->GetState().fanState, 1);
    EXPECT_EQ(At(kDen)->GetState().fanState, 0);
}

TEST_F(EnviracomInterfaceTest, GarbageShortLinesAndOverflowsNeverStopTheLink) {
    StartPolled();
    // 600 bytes without a line end are more than the 512 the receive buffer holds, which raises
    // the overflow assertion. The next feed starts with CR LF and must still be cut into lines.
    Feed(std::string(600, 'x'));
    EXPECT_TRUE(Asserted("enviracomi", 976));
    // The last line announces 8 data bytes but carries far fewer, so it is reported as too short
    // instead of being read as set points.
    Feed("\r\nM 22C0\r\n[hello]\r\n\x01\x02 garbage\r\nM 2330 05 R 08 08 AE 00\r\n");
    EXPECT_TRUE(Asserted("enviracomi", 91));
    // A set point the thermostat does not have is skipped, not read as 622 degrees.
    Advance(CEnviracom::kStaleReportMs + 1);
    // Heat is 0x7FFF, not available, so the 68 from the start stays. Cool is 0x0A6F = 2671, or
    // 26.71 °C, which is 80.08 °F and rounds to 80.
    Feed(EnviracomSimulator::Line('R', 0x2330, kHall, {0x7F, 0xFF, 0, 0x0A, 0x6F, 0, 0, 0}));
    EXPECT_EQ(At(kHall)->GetState().heatSetpoint.T(0, 0), 68);
    EXPECT_EQ(At(kHall)->GetState().coolSetpoint.T(0, 0), 80);
    // Answers after a '[' line, and answers with a wrong checksum until they come right.
    {
        auto lock = sim.Lock();
        sim.SetFault(EnviracomSimulator::Fault::kBracketLines);
    }
    // SetDevice changes the simulated state without a message on the bus, so the driver can learn
    // of the 64 only by asking.
    SetDevice(kHall, [](EnviracomSimulator::Thermostat& t) { t.roomTemp = 64; });
    // The flag has been set since StartPolled; clearing it marks the temperature as not yet
    // reported, so that the poll below asks for it again.
    At(kHall)->SetReportFlag(CEnviracomInterface::kReportRoomTemp, false);
    bus->PollZone(At(kHall));
    ASSERT_TRUE(DriveUntilQuiet());
    EXPECT_EQ(At(kHall)->GetState().roomTemp.T(0, 0), 64);
    // Outdoor values become the interface's inputs.
    Feed(EnviracomSimulator::Line('R', 0x1290, 0, {0x01, 0xF4}) + EnviracomSimulator::Line('R', 0x1280, 0, {45}) +
         EnviracomSimulator::Line('R', 0x1280, 0, {101}));
    // 0x01F4 is 500, or 5.00 °C, which is 41 °F. The humidity of 101 is refused with a trace and
    // leaves the 45 taken just before it.
    ASSERT_NE(bus->InputByUserData(CEnviracomInterface::kTemperatureInput), nullptr);
    EXPECT_EQ(bus->InputByUserData(CEnviracomInterface::kTemperatureInput)->Value(), 41);
    EXPECT_EQ(bus->InputByUserData(CEnviracomInterface::kHumidityInput)->Value(), 45);
    EXPECT_TRUE(Traced("Outdoor Humidity Not Available"));
}

// Two commands are queued for a silent thermostat. The first uses up its ten tries, and the
// failure drops the second unsent and marks the thermostat lost.
TEST_F(EnviracomInterfaceTest, AThermostatThatNeverAnswersIsTriedTenTimesThenMarkedLost) {
    StartPolled();
    SetDevice(kDen, [](EnviracomSimulator::Thermostat& t) { t.silent = true; });
    At(kDen)->SetFanState(1);
    At(kDen)->HeatSetpoint(CTemp(0, 66, 0));
    ASSERT_EQ(bus->QueuedCommands().size(), 2u);
    // Meanwhile the hall reports its temperature: decoded later, it does not end the wait.
    std::thread other([&] {
        // CommPass blocks while it waits for the den, so the hall's report has to come from
        // another thread, delayed to arrive during that wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        sim.Send(EnviracomSimulator::Line('R', 0x12C0, kHall, {64, 0, 0, 0}));
    });
    Advance(CEnviracom::kStaleReportMs + 1);
    const std::uint32_t before = platform::TickCount();
    system->CommPass();
    other.join();
    // Ten full waits must have passed. Had the hall's report been taken for the den's answer, a
    // wait would have ended early and the total would fall short.
    EXPECT_GE(platform::TickCount() - before, 10 * CEnviracomInterface::kAnswerMs);
    for (int attempt = 1; attempt <= 10; ++attempt)
        EXPECT_TRUE(Traced("Timeout Waiting for Response StatID: 7 Class: 0x22C0 Try #" + std::to_string(attempt)));
    EXPECT_EQ(Count("M 22C0 07 C 02 C8 00 EF"), 10);
    EXPECT_TRUE(Traced("Command Failed for TSTAT #7 setting to not OK"));
    EXPECT_TRUE(bus->QueuedCommands().empty()) << "its set point went with it";
    EXPECT_EQ(At(kDen)->GetState().hvacState, CHVACSystem::kLost);
    // The report came in during the comm pass, but bytes are decoded only on an idle pass, so the
    // old 71 still stands until the next one.
    EXPECT_EQ(At(kHall)->GetState().roomTemp.T(0, 0), 71);
    system->IdlePass();
    EXPECT_EQ(At(kHall)->GetState().roomTemp.T(0, 0), 64);
}

// Sets a message that expects no answer beside one that does, on a bus that has gone silent: the
// clock must not be repeated, the mode change must be.
TEST_F(EnviracomInterfaceTest, AGlobalMessageWithoutAnAnswerFails) {
    StartPolled();
    sim.SetAnswering(false);
    Taken();
    const std::size_t seen = [&] {
        auto lock = sim.Lock();
        return sim.Lines().size();
    }();
    bus->SetClock();
    At(kHall)->SetHVACState(3);
    // A comm pass handles one command: this one sends the clock, and the second pass makes the ten
    // tries of the mode change. Together they give the 11 lines counted below.
    system->CommPass();
    EXPECT_TRUE(sim.WaitUntil([&] { return sim.Lines().size() >= seen + 1; }));
    system->CommPass();
    EXPECT_TRUE(Traced("Global Command Failed, all TSTATS not OK"));
    EXPECT_TRUE(sim.WaitUntil([&] { return sim.Lines().size() >= seen + 11; }));
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0].substr(0, 9), "M 313F 00") << "the clock, once";
    // With simple zoning the mode is sent to instance 0. In the checksum the length 03 and the
    // mode 03 cancel out, leaving 40 ^ 22 ^ D0 ^ 80 = 32.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "M 22D0 00 C 03 03 00 00 32"), 10);
}

// Zoning option 1 gives each thermostat the zone manager flag. Messages for instance 0 then change
// nothing, and a mode set on one thermostat stays in its own zone.
TEST_F(EnviracomInterfaceTest, WithAZoneManagerTheInstanceZeroSwitchAndSystemWideValuesAreIgnored) {
    StartPolled(1);
    EXPECT_EQ(At(kHall)->OptionFlags() & CEnviracom::kOptionZoneManager, 1);
    Advance(CEnviracom::kStaleReportMs + 1);
    Feed(EnviracomSimulator::Line('R', 0x22D0, 0, {3, 0, 0}));
    EXPECT_TRUE(Traced("Ignoring System Switch Setting"));
    Feed(EnviracomSimulator::Line('R', 0x22C0, 0, {200, 0x40}));
    EXPECT_TRUE(Traced("Ignoring System Wide Info for Complex Zoning"));
    // The ignored messages carried mode 3 and fan value 200, so the mode of 1 and the fan state of
    // 0 show that neither was applied.
    EXPECT_EQ(At(kHall)->GetState().hvacState, 1);
    EXPECT_EQ(At(kHall)->GetState().fanState, 0);
    // A mode change goes to its own zone.
    At(kHall)->SetHVACState(3);
    ASSERT_EQ(bus->QueuedCommands().size(), 1u);
    EXPECT_EQ(bus->QueuedCommands()[0].substr(0, 9), "M 22D0 05");
    ASSERT_TRUE(DriveUntilQuiet());
    EXPECT_EQ(Device(kHall).mode, 3);
    EXPECT_EQ(Device(kDen).mode, 1);
}

// Without a zone manager the zones share one system switch, so a single command to instance 0
// replaces one for each thermostat. A fan report for instance 0 is ignored here too.
TEST_F(EnviracomInterfaceTest, WithSimpleZoningAModeChangeGoesToEveryZone) {
    StartPolled(0);
    Feed(EnviracomSimulator::Line('R', 0x22C0, 0, {200, 0}));
    EXPECT_TRUE(Traced("Ignoring Global Fan Switch Setting"));
    At(kHall)->SetHVACState(3);
    ASSERT_EQ(bus->QueuedCommands().size(), 1u);
    EXPECT_EQ(Text(bus->QueuedCommands()[0]), "M 22D0 00 C 03 03 00 00 " + std::string("32"));
    // Checked before any comm pass: the driver updates the other thermostats when the command is
    // queued, not when the bus answers.
    EXPECT_EQ(At(kDen)->GetState().hvacState, 3) << "told at once";
    ASSERT_TRUE(DriveUntilQuiet());
    EXPECT_EQ(Device(kHall).mode, 3);
    EXPECT_EQ(Device(kDen).mode, 3);
}

}  // namespace
}  // namespace qmtest
