// The equipment on the Pentair bus as the controller's replies and the pumps' own frames tell it:
// pumps, chlorinator, pH/ORP controller, heat pump, colour lights, the configuration blocks and
// the alarms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/pooldrv/poolnames.h"
#include "drivers/pooldrv/tests/pentairport.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

namespace {

using pooltest::Bytes;
using pooltest::ControllerFrame;

// Raw frames are fed straight into the controller, and the tests read back its status values,
// stored equipment blocks, panel messages, call log and traces. The helpers build frames whose
// byte positions matter, so a changed index there alters the meaning of many tests. Order matters
// too: a configuration reply tells what kind of pump a later status belongs to, and several alarms
// and readings depend on whether the last status broadcast had the pool running. Replies with a
// bad length or index have to leave the stored state untouched.
constexpr int kPoolCircuit = 6;

// Reads from the start of the message and stops at its end or at the first integer that can't be
// read, so a message of strings or odd bytes gives a shorter list rather than an endless loop.
std::vector<int> Ints(CQMMSG& msg) {
    msg.ResetRead();
    std::vector<int> ints;
    for (std::int32_t value = 0; msg.Position() < msg.DataSize() && msg.GetInt(&value);) ints.push_back(value);
    return ints;
}

class PentairEquipment : public pooltest::PentairPort {
protected:
    // The log is cleared before it is switched on, so entries of an earlier test can't satisfy a
    // check here. The pool circuit is made known before the first broadcast, which says that
    // nothing runs.
    PentairEquipment() {
        CCallLog::Clear();
        CCallLog::Enable(true);
        Feed(ControllerFrame(11, {kPoolCircuit, 2, 61}));
        Status(false);
    }
    ~PentairEquipment() override { CCallLog::Enable(false); }
    // An EasyTouch's status broadcast, the pool running or not.
    void Status(bool poolRuns, std::uint8_t sensorErrors = 0, std::uint8_t model = 13) {
        Bytes data(29, 0);
        // Circuit n has bit n - 1, so pool circuit 6 sets 1 << 5 = 0x20.
        data[2] = poolRuns ? 1 << (kPoolCircuit - 1) : 0;
        data[20] = sensorErrors;
        data[28] = model;
        Feed(ControllerFrame(2, data));
    }
    // A pump's configuration reply: the kind, the VSF speed slots, slot circuits and values.
    void PumpConfig(std::uint8_t action, int number, std::uint8_t kind, std::uint8_t speedSlots = 0) {
        // Action 27 is the long reply of 46 bytes, and other actions get the short one of 31. Slot
        // circuits and values alternate from byte 5. For slot index 2, the circuit 3 is in byte 9,
        // the value 12 in byte 10 and, in the long reply only, the low byte 0x82 in byte 24.
        Bytes data(action == 27 ? 46 : 31, 0);
        data[0] = static_cast<std::uint8_t>(number);
        data[1] = kind;
        data[4] = speedSlots;
        for (int slot = 0; slot < 8; ++slot) {
            data[5 + 2 * slot] = static_cast<std::uint8_t>(slot + 1);  // circuit
            data[6 + 2 * slot] = static_cast<std::uint8_t>(10 + slot);  // value (speed high byte)
            if (action == 27) data[22 + slot] = static_cast<std::uint8_t>(0x80 + slot);
        }
        Feed(ControllerFrame(action, data));
    }
    // The two-byte values have the high byte first: 0x0258 is 600 watts and 0x0BB8 is a speed of
    // 3000. In these tests run value 10 is a running pump and 4 a stopped one. The error word is
    // error9 * 256 + error10.
    static Bytes PumpStatus(std::uint8_t run, std::uint8_t error9 = 0, std::uint8_t error10 = 0) {
        return {run, 0, 0, 0x02, 0x58, 0x0B, 0xB8, 45, 70, error9, error10, 0, 0, 0, 0};
    }
    // pH and ORP are split with the high byte first, so 740 becomes 2 and 0xE4. The size of 42
    // bytes is part of the contract, as a reply of another length is refused.
    static Bytes Chemistry(int ph, int orp) {
        Bytes data(42, 0);
        data[1] = static_cast<std::uint8_t>(ph >> 8);
        data[2] = static_cast<std::uint8_t>(ph);
        data[3] = static_cast<std::uint8_t>(orp >> 8);
        data[4] = static_cast<std::uint8_t>(orp);
        data[5] = 0x02;
        data[6] = 0xE4;  // pH set point 740
        data[21] = 4;
        data[22] = 3;
        data[23] = 0xFE;  // saturation -2
        data[35] = 0x00;  // both dosing
        return data;
    }
    // Tells the controller that a pH/ORP controller is fitted. Tests that read chemistry call this
    // before they feed action 147.
    void WithChemistry() {
        Bytes settings(10, 0);
        settings[3] = 1;
        Feed(ControllerFrame(40, settings));
    }
    // A refused request gives an empty list, which can't be confused with a pump that reports
    // zeros.
    std::vector<int> PumpStatusOf(int pump) {
        CQMMSG msg(0, 0);
        if (!pentair.GetPumpStatus(pump, &msg)) return {};
        return Ints(msg);
    }
    // The text stops after the file name, so an assert from whatever line of that source file
    // counts.
    bool Asserted(const char* file) { return CCallLog::Contains(std::string("AssertWrap(") + file); }
};

TEST_F(PentairEquipment, PumpsReportKindRunningWattsSpeedFlowAndSlotsByTheirKind) {
    PumpConfig(24, 1, 0x80);          // VS: every slot a speed, only the long reply has the low bytes
    PumpConfig(24, 2, 0x06);          // VF: flows
    pentair.Receiver().SetHouseCode(1);
    Feed(pooltest::Frame(1, 0x60, 7, PumpStatus(10), 0x10));
    // In the controller's reply the pump number stands before the status bytes. Number 2 here is
    // pump index 1 in the requests below.
    Feed(ControllerFrame(23, [] { Bytes b{2}; const Bytes s = PumpStatus(4); b.insert(b.end(), s.begin(), s.end()); return b; }()));
    const std::vector<int> vs = PumpStatusOf(0);
    // Seven values describe the pump, then each of the eight slots adds three: circuit, value and
    // whether the value is a speed.
    ASSERT_EQ(vs.size(), 7u + 24u);
    // A VS pump reports its watts and speed, and the last two values, flow among them, are 255
    // because this kind doesn't report them.
    EXPECT_EQ(std::vector<int>(vs.begin(), vs.begin() + 7), (std::vector<int>{2, 1, 600, 3000, 0, 255, 255}));
    // The short reply brought only the high byte 10, so the speed reads 10 * 256 = 2560 until a
    // long reply adds the rest.
    EXPECT_EQ(std::vector<int>(vs.begin() + 7, vs.begin() + 10), (std::vector<int>{1, 10 * 256, 1}));
    // A stopped pump reports nothing running; a VF pump's slots are flows.
    const std::vector<int> vf = PumpStatusOf(1);
    ASSERT_EQ(vf.size(), 31u);
    EXPECT_EQ(std::vector<int>(vf.begin(), vf.begin() + 7), (std::vector<int>{1, 0, 0, 0, 0, 0, 70}));
    EXPECT_EQ(std::vector<int>(vf.begin() + 7, vf.begin() + 10), (std::vector<int>{1, 10, 0}));
    // Index 2 is a valid pump that has sent no configuration, and index 8 is past the last pump.
    // Both are refused in the same way.
    EXPECT_TRUE(PumpStatusOf(2).empty());
    EXPECT_TRUE(PumpStatusOf(8).empty());
    EXPECT_EQ(pentair.FeatureFlags() & (pool::PumpFeature(1) | pool::PumpFeature(2)), pool::PumpFeature(1) | pool::PumpFeature(2));

    CQMMSG assignments(0, 0);
    ASSERT_TRUE(pentair.GetPumpAssignments(&assignments));
    ASSERT_EQ(assignments.DataSize(), 8);
    EXPECT_EQ(assignments.Data()[0], 0x80 | 1);  // VS: its first slot's circuit
    EXPECT_EQ(assignments.Data()[1], 0x06);
    EXPECT_EQ(assignments.Data()[2], 0);

    // The long reply's low bytes make speeds of a VSF pump's speed slots only.
    PumpConfig(27, 1, 0x40, 0x01);
    const std::vector<int> vsf = PumpStatusOf(0);
    // The mask 0x01 marks only the first slot as a speed: 10 * 256 + 0x80 = 2688. The second slot
    // stays the flow 11, although the reply also held a low byte for it.
    EXPECT_EQ(std::vector<int>(vsf.begin() + 7, vsf.begin() + 13), (std::vector<int>{1, 10 * 256 + 0x80, 1, 2, 11, 0}));
    // The running status came before this configuration and is kept. Read as a VSF pump, the same
    // bytes now show the flow 45, which the VS kind had hidden.
    EXPECT_EQ(vsf[5], 45);
    EXPECT_EQ(vsf[6], 255);
}

TEST_F(PentairEquipment, PumpAlarmsComeFromTheErrorWordAndNumbersBeyondEightAreRefused) {
    PumpConfig(24, 1, 0x80);
    Feed(pooltest::Frame(1, 0x60, 7, PumpStatus(10, 0x00, 0x01), 0x10));
    EXPECT_EQ(pentair.StatusInt(CPoolController::kAlarm), 0) << "bit 0 is no alarm";
    Feed(pooltest::Frame(1, 0x60, 7, PumpStatus(10, 0x00, 0x04), 0x10));
    EXPECT_EQ(pentair.StatusInt(CPoolController::kAlarm), 1);
    EXPECT_NE(Traces().find(". Pump 1  Running"), std::string::npos);
    EXPECT_NE(Traces().find(". Alarm"), std::string::npos);
    // The first error byte is the high one, so 0x80 there is bit 15 of the word.
    Feed(pooltest::Frame(1, 0x60, 7, PumpStatus(10, 0x80, 0x00), 0x10));
    EXPECT_EQ(pentair.StatusInt(CPoolController::kAlarm), 1) << "bit 15: communication lost";
    Feed(pooltest::Frame(1, 0x60, 7, PumpStatus(4), 0x10));
    EXPECT_EQ(pentair.StatusInt(CPoolController::kAlarm), 0);

    // Checked before the bad frames, so the assert found afterwards must come from them.
    EXPECT_FALSE(Asserted("pentairpumps"));
    // Address 0x60 is pump 1, so 0x68 would be pump 9. The frame carries an alarm bit on purpose:
    // had it been taken, the alarm status below would no longer be 0.
    Feed(pooltest::Frame(1, 0x68, 7, PumpStatus(10, 0, 4), 0x10));
    Bytes nine{9};
    for (std::uint8_t byte : PumpStatus(10, 0, 4)) nine.push_back(byte);
    Feed(ControllerFrame(23, nine));
    PumpConfig(24, 9, 0x80);
    EXPECT_TRUE(Asserted("pentairpumps"));
    EXPECT_EQ(pentair.StatusInt(CPoolController::kAlarm), 0);
    // The panel's pump and slot indexes both run from 0 to 7. Each call puts just one of them out
    // of range.
    EXPECT_EQ(pentair.SetPumpFlow(8, 0, 1000, 1), 0);
    EXPECT_EQ(pentair.SetPumpFlow(0, 8, 1000, 1), 0);
}

TEST_F(PentairEquipment, TheChlorinatorsFlowAlarmsCountOnlyWhileABodyRuns) {
    // Enabled, outputs 50 % and 10 %, not talking, salt 60 (× 50 ppm), low flow.
    const Bytes block = {0x01 | (10 << 1), 50, 0, 60, 0x01, 0x80 | 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // With the pool off, the low-flow bit raises no alarm and the salt reading is held at 0, yet
    // the chlorinator already counts as fitted.
    Feed(ControllerFrame(25, block));
    EXPECT_EQ(pentair.StatusInt(CPoolController::kAlarm), 0);
    EXPECT_EQ(pentair.StatusInt(CPoolController::kSalt), 0);
    EXPECT_TRUE(pentair.FeatureFlags() & pool::kChlorinator);
    Status(true);
    Feed(ControllerFrame(25, block));
    EXPECT_EQ(pentair.StatusInt(CPoolController::kAlarm), 1);
    EXPECT_NE(Traces().find(". SCG Alarm"), std::string::npos);
    Bytes fine = block;
    // Byte 2 says that the chlorinator talks. With it set and the low-flow bit cleared, the salt
    // value comes through.
    fine[2] = 1;
    fine[4] = 0;
    Feed(ControllerFrame(25, fine));
    EXPECT_EQ(pentair.StatusInt(CPoolController::kAlarm), 0);
    EXPECT_EQ(pentair.StatusInt(CPoolController::kSalt), 60);
    // A clean-cell warning counts whether or not the water runs.
    Status(false);
    fine[4] = 0x10;
    Feed(ControllerFrame(25, fine));
    EXPECT_EQ(pentair.StatusInt(CPoolController::kAlarm), 1);

    CQMMSG config(0, 0);
    ASSERT_TRUE(pentair.GetSCGConfig(&config));
    // The first byte goes out packed, 1 + 10 * 2 = 21, and the spa output follows again on its own
    // as 10. The last value is 12 because the top bit of 0x80 | 12 is removed.
    EXPECT_EQ(Ints(config), (std::vector<int>{0x01 | (10 << 1), 1, 50, 10, 60, 0x10, 12}));
}

TEST_F(PentairEquipment, AChemistryReplyNotOf42BytesIsNotTakenAtAll) {
    WithChemistry();
    Status(true);
    Bytes shortReply = Chemistry(740, 650);
    shortReply.pop_back();
    Feed(ControllerFrame(147, shortReply));
    EXPECT_TRUE(Asserted("pentairchemistry"));
    for (int id : {CPoolController::kPH, CPoolController::kORP, CPoolController::kPHDosing, CPoolController::kSaturation})
        EXPECT_EQ(pentair.StatusInt(id), 0) << id;
    CQMMSG data(0, 0);
    pentair.GetChemData(&data);
    data.ResetRead();
    EXPECT_EQ(data.X_GetInt(), 42);
    // The message starts with the four-byte length, so 4 + 2 is the low pH byte. It would be 0xE4
    // if the short reply had been stored.
    EXPECT_EQ(data.Data()[4 + 2], 0) << "the stored block is left as it was";
}

TEST_F(PentairEquipment, ChemistryReadingsAreToldAfter30sOnAMoveOfTwoAndAfter90sOtherwise) {
    WithChemistry();
    Status(true);
    CServerClient panel(41);
    CServerHost::AddClient(&panel);
    // The number 77 given here comes back as the sender ID of each message, which lets a panel
    // tell its components apart.
    pentair.AddComponentSink(&panel, 77);
    // The pending change is broadcast away first, so the result tells whether this one reading was
    // worth telling.
    const auto reading = [&](int ph) {
        pentair.BroadcastStatus(nullptr);
        Feed(ControllerFrame(147, Chemistry(ph, 650)));
        return pentair.StatusChanged() != 0;
    };
    EXPECT_TRUE(reading(740));
    EXPECT_EQ(pentair.StatusInt(CPoolController::kORP), 650);
    EXPECT_EQ(pentair.StatusInt(CPoolController::kPHDosing), 1);
    EXPECT_EQ(pentair.StatusInt(CPoolController::kORPDosing), 1);
    EXPECT_EQ(pentair.StatusInt(CPoolController::kSaturation), -2);
    EXPECT_EQ(pentair.StatusInt(CPoolController::kTank1), 4);
    EXPECT_EQ(pentair.StatusInt(CPoolController::kTank2), 3);
    // Moves of one every 8 s: silent until 90 s have passed.
    int ph = 740;
    // Eleven steps, from 8 s to 88 s, stay below the limit. The next step lands on 96 s, where a
    // move of one is enough.
    for (int t = 8000; t < 90000; t += 8000) {
        clock.Advance(8000);
        // Switching between 740 and 741 keeps the reading within one of the 740 last told. A
        // steady climb would reach a move of two and be told after 30 s.
        ph = ph == 740 ? 741 : 740;
        EXPECT_FALSE(reading(ph)) << t;
        // Only the telling is held back. The status value itself follows each reading at once.
        EXPECT_EQ(pentair.StatusInt(CPoolController::kPH), ph);
    }
    clock.Advance(8000);
    EXPECT_TRUE(reading(ph == 740 ? 741 : 740));
    // A move of two waits for 30 s.
    clock.Advance(20000);
    // The move from 740 to 745 is large enough, but only 20 s have passed since the last one was
    // told.
    EXPECT_FALSE(reading(745));
    clock.Advance(10000);
    EXPECT_TRUE(reading(748));

    // Every reading went to the component sink as 12505 with the whole block.
    const auto received = panel.Received();
    CServerHost::RemoveClient(&panel);
    // One first reading, eleven silent ones, one after 96 s and two larger moves make 15. The sink
    // gets the silent ones as well.
    ASSERT_EQ(received.size(), 15u);
    CQMMSG last(reinterpret_cast<const QMT_HEADER*>(received.back().data()));
    EXPECT_EQ(last.MessageID(), 12505);
    EXPECT_EQ(last.SenderID(), 77);
    EXPECT_EQ(last.X_GetInt(), 42);
    std::uint8_t block[42] = {};
    ASSERT_TRUE(last.GetData(block, 42));
    EXPECT_EQ(block[1] * 256 + block[2], 748);
    EXPECT_NE(Traces().find("> Send  QMM_POOL_CHEMDATACHANGED"), std::string::npos);
    EXPECT_NE(Traces().find(". pH 748, dosing"), std::string::npos);
}

TEST_F(PentairEquipment, WithTheWaterStillTheChemistryReadsNothingAndOnlyLastingAlarmsCount) {
    WithChemistry();
    Bytes data = Chemistry(740, 650);
    data[33] = 0x01;  // no flow
    // No broadcast has set the pool running, so the valid pH and the dosing flags in this reply
    // are not shown, and its no-flow alarm doesn't count.
    Feed(ControllerFrame(147, data));
    EXPECT_EQ(pentair.StatusInt(CPoolController::kPH), 0);
    EXPECT_EQ(pentair.StatusInt(CPoolController::kPHDosing), 0);
    EXPECT_EQ(pentair.StatusInt(CPoolController::kAlarm), 0);
    data[39] = 0x02;  // scaling
    Feed(ControllerFrame(147, data));
    EXPECT_EQ(pentair.StatusInt(CPoolController::kAlarm), 1);
    EXPECT_NE(Traces().find(". Alarm[39]"), std::string::npos);
}

TEST_F(PentairEquipment, AHeatPumpsStateAndAlarmWordAreTakenOnlyWhenTheSensorsNameOne) {
    // Before a sensor block names a heat pump, this reply is dropped, alarm bits and all.
    Feed(ControllerFrame(16, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0x01, 0x02}));
    EXPECT_EQ(pentair.Equipment().heatPumpAlarms, 0);
    Feed(ControllerFrame(34, {0x02, 0x02, 0x31}));
    EXPECT_TRUE(pentair.HasHeatPump());
    EXPECT_TRUE(pentair.Celsius());
    EXPECT_NE(Traces().find(". Sensor Config: "), std::string::npos);
    Feed(ControllerFrame(16, {0, 0, 0, 2, 0, 0, 0, 0, 0, 0xF1, 0x02}));
    EXPECT_EQ(pentair.Equipment().heatPumpState, 2);
    // Only the low four bits of byte 9 belong to the alarm word: 0xF1 gives 1, and 1 * 256 + 2 =
    // 0x102.
    EXPECT_EQ(pentair.Equipment().heatPumpAlarms, 0x102);
    EXPECT_EQ(pentair.StatusInt(CPoolController::kAlarm), 1);
    EXPECT_NE(Traces().find(". TFlo Cool On"), std::string::npos);
}

TEST_F(PentairEquipment, LightRepliesSetColourLightsInBothFormsAndTheFirstEndsTheLoad) {
    Feed(ControllerFrame(11, {7, 16, 74}));  // IntelliBrite
    Feed(ControllerFrame(11, {3, 7, 63}));   // a plain light
    // Each light takes four bytes. The second one packs the colour set in the upper half and the
    // position, doubled, in the lower: 5 * 16 + 3 * 2 is set 5 at position 3. The third byte is
    // the swim delay.
    Bytes all = {7, 5 * 16 + 3 * 2, 4, 0, 3, 2 * 16 + 2, 9, 0};
    all.resize(32, 0);
    Feed(ControllerFrame(39, all));
    const CPoolCircuit* light = pentair.CircuitByDeviceID(7);
    EXPECT_EQ(light->colorSet, 5);
    EXPECT_EQ(light->colorPosition, 3);
    EXPECT_EQ(light->swimDelay, 4);
    EXPECT_EQ(pentair.CircuitByDeviceID(3)->swimDelay, 0) << "only colour lights take the settings";
    EXPECT_EQ(pentair.Equipment().lightPositions[1], 3);
    EXPECT_FALSE(pentair.Loading());
    EXPECT_TRUE(CCallLog::Contains("RefreshClients(127, 0)"));
    // The half form: entries 6-11.
    Bytes half{1};
    for (std::uint8_t byte : {7, 1 * 16 + 2 * 2, 2, 0}) half.push_back(byte);
    // The half form has a leading byte and six entries of four bytes, 25 in all.
    half.resize(25, 0);
    Feed(ControllerFrame(39, half));
    EXPECT_EQ(pentair.Equipment().lightPositions[6], 7);
    EXPECT_EQ(pentair.Equipment().lightPositions[1], 3) << "the first half stays";
    EXPECT_EQ(light->colorSet, 1);
    // The count is still one, since the load had already ended with the first light reply and a
    // later one must not refresh the clients again.
    EXPECT_EQ(CCallLog::Count("RefreshClients(127, 0)"), 1);
}

TEST_F(PentairEquipment, ColourSettingsGoAsTwoLightGroupFramesBeyondAnEasyTouch) {
    Feed(ControllerFrame(11, {7, 16, 74}));
    // Model byte 0 instead of 13 turns the controller into an IntelliTouch, which has to happen
    // before the colour call because the model decides how many frames are queued.
    Status(false, 0, 0);
    ASSERT_TRUE(pentair.IsIntelliTouch());
    ASSERT_TRUE(pentair.SetCircuitColorConfig(pentair.CircuitByDeviceID(7), 2, 3, 5));
    EXPECT_EQ(pentair.Sender().NControl(), 2);
    EXPECT_EQ(pentair.CircuitByDeviceID(7)->swimDelay, 5);
}

TEST_F(PentairEquipment, RemoteAndMacroIndexesOutOfRangeAreRefused) {
    Bytes remote(11, 7);
    // Valid indexes are 0 to 3 here and 0 to 9 for the macro below, so both are the first value
    // past the end. The filler 7 would show in the stored blocks if either reply were written.
    remote[0] = 4;
    Feed(ControllerFrame(32, remote));
    Bytes macro(15, 7);
    macro[0] = 10;
    Feed(ControllerFrame(41, macro));
    EXPECT_TRUE(Asserted("pentairblocks"));
    for (std::uint8_t byte : pentair.Equipment().remotes) EXPECT_EQ(byte, 0);
    for (std::uint8_t byte : pentair.Equipment().macros) EXPECT_EQ(byte, 0);
}

TEST_F(PentairEquipment, TheEquipmentConfigurationHoldsEveryBlockPaddedToFour) {
    Feed(ControllerFrame(33, {1, 2, 3, 4}));
    Feed(ControllerFrame(35, {9, 8}));
    CQMMSG config(0, 0);
    ASSERT_TRUE(pentair.GetEquipConfig(&config));
    config.ResetRead();
    EXPECT_EQ(config.X_GetInt(), 13);
    EXPECT_EQ(config.X_GetInt(), 0);
    // The lengths are also the order of the blocks. A reader finds a block only by passing those
    // before it, so a changed size or place shifts everything after it.
    for (int length : {16, 8, 24, 44, 3, 2, 140, 10, 12, 360, 22, 16}) {
        ASSERT_EQ(config.X_GetInt(), length);
        // Rounds up to a multiple of four: 2 and 3 become 4, 22 becomes 24, and the other lengths
        // stay as they are.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>((length + 3) / 4 * 4));
        ASSERT_TRUE(config.GetData(bytes.data(), static_cast<int>(bytes.size())));
        if (length == 44) {
            // The reply of action 33 fills the last four bytes of the 44-byte block, behind four
            // remotes of ten bytes each.
            EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 40, bytes.end()), (std::vector<std::uint8_t>{1, 2, 3, 4}));
        }
        if (length == 2) {
            EXPECT_EQ(bytes, (std::vector<std::uint8_t>{9, 8, 0, 0}));
        }
    }
    EXPECT_EQ(config.Position(), config.DataSize());
}

// Only the sensor block is bad: the blocks before it are taken, nothing after, nothing sent.
TEST_F(PentairEquipment, AnEquipmentBlockOfTheWrongLengthEndsTheSettingWithNothingSent) {
    CQMMSG record(0, 0);
    const auto block = [&](int length, std::uint8_t fill) {
        record.PutInt(length);
        const std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length), fill);
        record.PutData(bytes.data(), length);
    };
    block(8, 5);
    block(24, 6);
    block(44, 7);
    block(4, 1);  // sensors are 3
    block(2, 9);
    record.ResetRead();
    EXPECT_EQ(pentair.SetEquipConfig(&record), 0);
    // The last byte of a block is checked, here and for the remotes, which shows that the block
    // was taken to its end.
    EXPECT_EQ(pentair.Equipment().highSpeed[7], 5);
    EXPECT_EQ(pentair.Equipment().remotes[43], 7);
    EXPECT_EQ(pentair.Equipment().sensors[0], 0);
    EXPECT_EQ(pentair.Equipment().delays[0], 0);
    EXPECT_EQ(pentair.Sender().NControl(), 0);
}

TEST_F(PentairEquipment, TheAlarmListNamesEachSetAlarmByteExact) {
    PumpConfig(24, 1, 0x80);
    Feed(pooltest::Frame(1, 0x60, 7, PumpStatus(10, 0x01, 0x02), 0x10));  // filter warning (bit 1), over current (bit 8)
    Feed(ControllerFrame(25, {0x01, 50, 0, 60, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // This broadcast comes last and leaves the water still, so it decides which of the
    // chlorinator's alarms are told.
    Status(false, 0x04);  // the air sensor
    CQMMSG errors(0, 0);
    ASSERT_TRUE(pentair.GetErrors(&errors));
    errors.ResetRead();
    std::vector<std::string> texts;
    std::vector<int> flags;
    // A text follows only a flag that isn't zero. Reading a string after a zero flag would put all
    // later reads out of step.
    const auto list = [&](int n) {
        for (int i = 0; i < n; ++i) {
            flags.push_back(errors.X_GetInt());
            if (flags.back()) texts.emplace_back(static_cast<const char*>(errors.GetString()));
        }
    };
    ASSERT_EQ(errors.X_GetInt(), 3);
    list(3);
    ASSERT_EQ(errors.X_GetInt(), 1);
    // The one pump with a configuration has ten possible alarms, each with its own flag, and the
    // chlorinator's eight follow.
    ASSERT_EQ(errors.X_GetInt(), 10);
    list(10);
    ASSERT_EQ(errors.X_GetInt(), 8);
    list(8);
    EXPECT_EQ(errors.X_GetInt(), 0) << "no pH/ORP controller";
    EXPECT_EQ(errors.X_GetInt(), 0) << "no heat pump";
    EXPECT_EQ(errors.Position(), errors.DataSize());
    // The water is still: the chlorinator's low flow and lost link are not told.
    EXPECT_EQ(texts, (std::vector<std::string>{"Air Sensor", "Pump 1:  Filter Warning", "Pump 1:  Over Current Alarm", "Chlorinator:  Low Salt Level"}));
    EXPECT_EQ(pentair.StatusInt(CPoolController::kAlarm), 1);
    EXPECT_NE(Traces().find(". System Alarm"), std::string::npos);
}

}  // namespace
