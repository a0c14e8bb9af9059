// The equipment's set commands through the Pentair controller, as the simulated pool controller
// takes and applies them: pump slots, chlorinator, chemistry, calibration, light shows and groups,
// and the configuration blocks the panel sends back whole.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/qmmsg.h"
#include "drivers/pooldrv/tests/pentairfixture.h"
#include "varkel/runtime/calllog.h"

namespace {

using pooltest::PentairTest;
using Sim = qmtest::PentairSimulator;

// Each test prepares the simulator's equipment, lets Load() read it, calls a setter and then
// checks both the frame that went out and what the simulator stored from it. Equipment has to be
// set before Load(), since the load decides which queries and frame forms are used later. The
// helpers look frames up by action, which suits frames too long to write out as text. Time moves
// only by Advance(), so polls and holds are tested to the exact limit.
class PentairEquipmentLink : public PentairTest {
protected:
    // The last frame of that action the simulator took; empty when none.
    Sim::Frame Last(int action) {
        // The lock is held through the search, and the frame is returned as a copy, so the caller
        // may use it after the simulator goes on.
        auto lock = sim.Lock();
        const auto& frames = sim.Frames();
        const auto at = std::find_if(frames.rbegin(), frames.rend(), [&](const Sim::Frame& f) { return f.action == action; });
        return at == frames.rend() ? Sim::Frame{} : *at;
    }
    bool PollUntilAction(int action) {
        // The frame alone isn't enough: the sender must also have stopped awaiting its reply,
        // otherwise the next command could meet an exchange still under way.
        return PollUntil([&] { return Last(action).action == action && !pentair->Sender().Awaiting(); });
    }
    std::string Called(const char* format, int a, int b) {
        char text[96];
        // The controller's ID fills the first place, so a format needs three integer places for
        // the ID, a and b.
        std::snprintf(text, sizeof text, format, pentair->ID(), a, b);
        return text;
    }
};

TEST_F(PentairEquipmentLink, AVSFPumpIsAskedItsLongConfigurationAndItsSlotsGoBackInFull) {
    Sim([](auto& s) { s.SetPump(0, Sim::kVSF, 2000); });
    Load();
    EXPECT_TRUE(Took("216 1"));
    EXPECT_TRUE(Took("219 1")) << "a VSF pump's speeds are in the long reply only";
    EXPECT_TRUE(pentair->PumpPresent(0));
    ASSERT_TRUE(pentair->SetPumpFlow(0, 2, 2750, 1));
    ASSERT_TRUE(PollUntilAction(155));
    const Sim::Frame frame = Last(155);
    ASSERT_EQ(frame.data.size(), 46u);
    EXPECT_EQ(frame.data[0], 1);
    const auto config = Sim([](auto& s) { return s.Pumps()[0].config; });
    // 2750 is 0x0ABE. The stored block lacks the leading pump number, so slot index 2 has its high
    // byte at 9 and its low byte at 23. Bit 2 of byte 3 marks the slot as a speed.
    EXPECT_EQ(config[9], 0x0A);
    EXPECT_EQ(config[23], 0xBE);
    EXPECT_EQ(config[3] & 0x04, 0x04);
}

TEST_F(PentairEquipmentLink, WithoutLongRepliesAPumpsConfigurationGoesShortAndItsStatusIsPolled) {
    Sim([](auto& s) { s.SetPump(1, Sim::kVS, 2400); });
    Load();
    EXPECT_FALSE(Took("219 2"));
    ASSERT_TRUE(pentair->SetPumpFlow(1, 0, 1800, 1));
    ASSERT_TRUE(PollUntilAction(152));
    EXPECT_EQ(Last(152).data.size(), 31u);
    // The short frame still carries the low byte: 7 * 256 + 8 = 1800.
    EXPECT_EQ(Sim([](auto& s) { return s.Pumps()[1].config[5] * 256 + s.Pumps()[1].config[21]; }), 1800);
    Forget();
    // Moves the clock by one full poll interval, which makes the status query due again.
    Advance(CPentairController::kPumpPollMs);
    ASSERT_TRUE(PollUntilTook("215 2"));
    CQMMSG status(0, 0);
    ASSERT_TRUE(pentair->GetPumpStatus(1, &status));
    status.ResetRead();
    EXPECT_EQ(status.X_GetInt(), CPentairController::kVS);
    EXPECT_EQ(status.X_GetInt(), 1);
    status.X_GetInt();
    EXPECT_EQ(status.X_GetInt(), 2400);
}

TEST_F(PentairEquipmentLink, ChlorinatorAndChemistrySettingsReachTheEquipment) {
    Sim([](auto& s) {
        s.Chlorinator()[0] = 1;
        s.Chlorinator()[2] = 1;
        s.SetChemistryPresent(true);
    });
    Load();
    ASSERT_TRUE(PollUntilTook("217 0"));
    EXPECT_TRUE(pentair->FeatureFlags() & pool::kChlorinator);
    CQMMSG scg(0, 0);
    for (int value : {60, 5, 1, 12}) scg.PutInt(value);
    scg.ResetRead();
    ASSERT_TRUE(pentair->SetSCGConfig(&scg));
    // The spa output and the enable bit share a byte: 5 * 2 + 1 = 11. Disabling later gives 10
    // with the rest unchanged. The 12 goes out with its top bit set, as 140.
    ASSERT_TRUE(PollUntilTook("153 11 60 140 0 0 0 0 0 0 0"));
    EXPECT_EQ(Sim([](auto& s) { return s.Chlorinator()[1]; }), 60);
    ASSERT_TRUE(pentair->SetSCGEnable(0));
    ASSERT_TRUE(PollUntilTook("153 10 60 140 0 0 0 0 0 0 0"));
    EXPECT_TRUE(CCallLog::Contains("NotifyInterfaceChanged()"));

    CQMMSG chem(0, 0);
    for (int value : {745, 650, 300, 80, 100, 3000}) chem.PutInt(value);
    chem.ResetRead();
    ASSERT_TRUE(pentair->SetChemConfig(&chem));
    // Values over 255 take two bytes, high one first: 745 is 2 and 233, 650 is 2 and 138, 300 is 1
    // and 44. The salt goes in steps of 50, so 3000 becomes 60.
    ASSERT_TRUE(PollUntilTook("211 0 2 233 2 138 0 0 1 44 0 100 0 80 60 0 0 0 0 0 0 0 0"));
    EXPECT_EQ(Sim([](auto& s) { return s.Chemistry()[5] * 256 + s.Chemistry()[6]; }), 745);

    // A calibration holds the queries back for 8 s.
    ASSERT_TRUE(pentair->SetCalibration(1, 2, 3));
    // The three arguments go out in reverse order.
    ASSERT_TRUE(PollUntilTook("154 3 2 1 0 0 0"));
    Forget();
    pentair->ScheduleChanged(pentair->ScheduleItem(0));
    // Stops one second before the hold ends, with a program change waiting. The next 1100 ms pass
    // the end by 100 ms and let it go.
    Advance(CPentairController::kCalibrationHoldMs - 1000);
    Passes(5);
    EXPECT_TRUE(Frames().empty());
    Advance(1100);
    EXPECT_TRUE(PollUntilTook("145 1 6 8 0 16 0 127"));
}

TEST_F(PentairEquipmentLink, ALightShowTellsItsDurationAndColourSettingsGoAsOneGroupFrameOnAnEasyTouch) {
    Sim([](auto& s) { s.Lights()[0] = {7, 3 * 2, 0, 0}; });
    Load();
    ASSERT_EQ(pentair->CircuitByDeviceID(7)->colorPosition, 3);
    ASSERT_TRUE(pentair->DoLightsCommand(2));
    ASSERT_TRUE(PollUntilTook("96 160 0"));
    EXPECT_TRUE(CCallLog::Contains(Called("ColorCommandStatus(%d, %d, %d)", 2, 52500)));
    EXPECT_TRUE(Traced("LIGHTS CMD: SET"));
    ASSERT_TRUE(pentair->DoLightsCommand(4));
    ASSERT_TRUE(PollUntilTook("96 144 0"));
    EXPECT_TRUE(CCallLog::Contains(Called("ColorCommandStatus(%d, %d, %d)", 4, 30000)));

    Forget();
    ASSERT_TRUE(pentair->SetCircuitColorConfig(pentair->CircuitByDeviceID(7), 2, 3, 5));
    ASSERT_TRUE(PollUntilAction(167));
    const Sim::Frame group = Last(167);
    ASSERT_EQ(group.data.size(), 32u);
    // Set 2 at position 3 packs into 2 * 16 + 3 * 2 = 38, and the swim delay 5 follows.
    EXPECT_EQ(std::vector<std::uint8_t>(group.data.begin(), group.data.begin() + 5), (std::vector<std::uint8_t>{7, 2 * 16 + 6, 5, 0, 0}));
    const std::vector<std::string> frames = Frames();
    EXPECT_EQ(std::count_if(frames.begin(), frames.end(), [](const std::string& f) { return f.rfind("167 ", 0) == 0; }), 1);
    EXPECT_EQ(Sim([](auto& s) { return s.Lights()[0][2]; }), 5);
}

TEST_F(PentairEquipmentLink, TheBlocksThePanelChangedAreSentEachWithItsAction) {
    Load();
    CQMMSG config(0, 0);
    ASSERT_TRUE(pentair->GetEquipConfig(&config));
    config.ResetRead();
    config.X_GetInt();
    config.X_GetInt();
    // Back as SetEquipConfig reads them: without the version and the chlorinator, and with new delays.
    CQMMSG record(0, 0);
    for (int length : {16, 8, 24, 44, 3, 2, 140, 10, 12, 360, 22, 16}) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(config.X_GetInt()));
        ASSERT_EQ(static_cast<int>(bytes.size()), length);
        config.GetData(bytes.data(), length);
        // Two blocks have length 16. Only the first is met while the record is still empty, so the
        // last one is kept.
        if (length == 16 && record.DataSize() == 0) continue;
        if (length == 22) continue;
        // The only difference from what the controller already holds, and so the only block that
        // may be sent.
        if (length == 2) bytes = {5, 7};
        record.PutInt(length);
        record.PutData(bytes.data(), length);
    }
    // The equipment word stands after the blocks in this direction, and it is stored without a
    // frame of its own.
    record.PutInt(3);
    record.ResetRead();
    Forget();
    ASSERT_EQ(pentair->SetEquipConfig(&record), 1);
    ASSERT_TRUE(PollUntilTook("163 5 7"));
    EXPECT_EQ(Frames(), (std::vector<std::string>{"163 5 7"})) << "only the changed block";
    EXPECT_EQ(Sim([](auto& s) { return s.EquipmentBlocks().delays[1]; }), 7);
    EXPECT_EQ(pentair->EquipWord(), 3);
}

}  // namespace
