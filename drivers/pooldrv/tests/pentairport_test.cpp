// The Pentair controller as its own port: its line settings and the frames it takes from the bus.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "common/memoryfile.h"
#include "drivers/pooldrv/pentaircontroller.h"
#include "drivers/pooldrv/tests/pentairport.h"
#include "tests/support/temproot.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/traceserver.h"
#include "varkel/system/system.h"

namespace {

using pooltest::Bytes;
using pooltest::ControllerFrame;
using pooltest::PentairPort;

TEST_F(PentairPort, OpensTheBusAt9600In8N1WithPortMode2) {
    const auto& s = pentair.SerialSettings();
    EXPECT_EQ(std::tie(s.portMode, s.baud, s.flow, s.parity, s.dataBits, s.stopBits), std::make_tuple(2, 9600, 0, 0, 8, 1));
}

TEST_F(PentairPort, AnAcknowledgementIsTracedAndAnUnknownActionShowsItsData) {
    Feed(ControllerFrame(1, {0x86}));
    Feed(ControllerFrame(99, {0x0A, 0x0B}));
    Feed(ControllerFrame(252, Bytes(17, 0)));
    const std::string traces = Traces();
    EXPECT_NE(traces.find(". ACK"), std::string::npos);
    EXPECT_NE(traces.find(". Unhandled MSG: OPCODE= 63 -> 0A 0B"), std::string::npos);
    EXPECT_EQ(traces.find("OPCODE= FC"), std::string::npos);
}

TEST_F(PentairPort, EveryHandlerIgnoresAFrameShorterThanItReads) {
    const std::pair<std::uint8_t, int> cases[] = {{2, 29}, {5, 8}, {8, 10}, {10, 12}, {11, 3}, {17, 7}, {40, 10}, {43, 2}, {47, 16}, {168, 10}, {252, 3}};
    for (const auto& [action, needed] : cases) Feed(ControllerFrame(action, Bytes(static_cast<std::size_t>(needed - 1), 0x01)));
    const std::string traces = Traces();
    int shorts = 0;
    for (std::size_t at = traces.find("WARNING: short"); at != std::string::npos; at = traces.find("WARNING: short", at + 1)) ++shorts;
    EXPECT_EQ(shorts, static_cast<int>(std::size(cases)));
    EXPECT_EQ(pentair.NCircuits(), 0);
    EXPECT_EQ(pentair.NScheduleItems(), 0);
    EXPECT_EQ(pentair.Model(), pentair::kModelUnknown);
    EXPECT_EQ(pentair.StatusInt(CPoolController::kPoolHeatSP), 0);
}

TEST_F(PentairPort, ProgramRepliesSetEggTimersAndRefuseNumbersOutOfRange) {
    Feed(ControllerFrame(11, {5, 5, 22}));
    ASSERT_NE(pentair.CircuitByDeviceID(5), nullptr);
    Feed(ControllerFrame(17, {1, 5, 25, 0, 1, 30, 0}));
    EXPECT_EQ(pentair.CircuitByDeviceID(5)->eggTimerMinutes, 90);
    EXPECT_EQ(pentair.CircuitByDeviceID(5)->eggTimerProgram, 1);
    EXPECT_EQ(pentair.NScheduleItems(), 0);
    CCallLog::Enable(true);
    for (std::uint8_t program : {0, 100}) Feed(ControllerFrame(17, {program, 5, 8, 0, 9, 0, 1}));
    EXPECT_EQ(pentair.NScheduleItems(), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(pentairreplies"));
    // Day bit 0 of the device is stored bit 6; stop hour 26 is a flag.
    Feed(ControllerFrame(17, {3, 5 | 0x80, 8, 15, 26, 0, 0x03}));
    ASSERT_EQ(pentair.NScheduleItems(), 1);
    const CPoolScheduleItem* item = pentair.ScheduleItem(0);
    EXPECT_EQ(item->days, 0x41);
    EXPECT_EQ(item->flags, 5);
    EXPECT_EQ(item->startMinutes, 8 * 60 + 15);
    Feed(ControllerFrame(17, {3, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(pentair.NScheduleItems(), 0);
    CCallLog::Enable(false);
}

TEST_F(PentairPort, TheHouseCodeIsSavedAndOlderDataLearnsIt) {
    pentair.Receiver().SetHouseCode(7);
    CMemoryFile file;
    ASSERT_TRUE(pentair.WriteData(&file, CSystem::kDataVersion));
    CPentairController restored(&def);
    ASSERT_TRUE(restored.ReadData(&file, CSystem::kDataVersion));
    EXPECT_EQ(restored.Receiver().HouseCode(), 7);
    EXPECT_FALSE(restored.Receiver().Learning());
    CMemoryFile old;
    ASSERT_TRUE(pentair.WriteData(&old, CPentairController::kHouseCodeVersion - 1));
    CPentairController older(&def);
    ASSERT_TRUE(older.ReadData(&old, CPentairController::kHouseCodeVersion - 1));
    EXPECT_TRUE(older.Receiver().Learning());
}

TEST_F(PentairPort, ResetHouseCodeLearnsAgain) {
    EXPECT_FALSE(pentair.Receiver().Learning());
    pentair.ResetHouseCode();
    EXPECT_TRUE(pentair.Receiver().Learning());
    EXPECT_EQ(pentair.HasCommand(), 0);
}

}  // namespace
