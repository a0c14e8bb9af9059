// The amplifier on the simulated bus: its scales, the packets its commands queue, the chassis'
// reports taken back as zone state, and its sense inputs.
#include <gtest/gtest.h>

#include <algorithm>

#include "drivers/korbixdrv/n4.h"
#include "drivers/korbixdrv/senseinputs.h"
#include "drivers/korbixdrv/n4volume.h"
#include "drivers/korbixdrv/tests/n4fixture.h"
#include "varkel/io/iopoint.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(N4Scale, ConvertsAsTheAmplifierCounts) {
    struct Case {
        int (*convert)(int);
        int in, out;
    };
    const Case cases[] = {{N4Scale::PercentToRaw, 0, 108},     {N4Scale::PercentToRaw, 100, 28},  {N4Scale::PercentToRaw, 97, 30},
                          {N4Scale::PercentToRaw, 33, 81},     {N4Scale::RawToPercent, 108, 0},   {N4Scale::RawToPercent, 28, 100},
                          {N4Scale::RawToPercent, 10, 100},    {N4Scale::RawToPercent, 30, 97},   {N4Scale::RawToPercent, 29, 99},
                          {N4Scale::RawToPercent, 31, 96},     {N4Scale::AttenuationToPercent, 24, 50},
                          {N4Scale::AttenuationToPercent, 0, 100}, {N4Scale::AttenuationToPercent, 47, 3},
                          {N4Scale::DisplayVolume, 50, 50},    {N4Scale::DisplayVolume, 60, 61},  {N4Scale::DisplayVolume, 0, 0},
                          {N4Scale::DisplayVolume, 1, 3},      {N4Scale::ToneToPercent, 16, 50},  {N4Scale::ToneToPercent, 3, 0},
                          {N4Scale::ToneToPercent, 31, 100},   {N4Scale::PercentToTone, 50, 16},  {N4Scale::PercentToTone, 101, 28},
                          {N4Scale::PercentToTone, -5, 4}};
    for (const Case& c : cases) EXPECT_EQ(c.convert(c.in), c.out) << c.in;
}

class N4Commands : public qmtest::N4Test {};

TEST_F(N4Commands, ZoneCommandsQueueThePacketsOfTheAmplifier) {
    LoadAmplifier();
    CAudioZone* zone = amp->Zone(2);
    // An off zone takes neither mute nor volume.
    EXPECT_EQ(amp->SetMute(zone, 1), 0);
    EXPECT_EQ(amp->SetZoneVolume(zone, 50), 0);
    EXPECT_FALSE(amp->SetZoneSource(2, 8));
    EXPECT_FALSE(amp->SetZoneSource(12, 0));
    // A source powers the zone on first (a procedure, sent after the queued select).
    EXPECT_EQ(amp->SetActiveSource(zone, amp->Source(1)), 1);
    EXPECT_TRUE(zone->IsOn());
    ASSERT_TRUE(Taken({4, 3, 4, 49}));
    ASSERT_TRUE(Taken({4, 3, 4, 17}));
    zone->SetMaxVolume(80);
    EXPECT_EQ(amp->SetZoneVolume(zone, 50), 1);
    EXPECT_TRUE(Taken({11, 0, 3, 40}));
    const std::pair<int, Bytes> commands[] = {
        {amp->SetMute(zone, 1), {4, 3, 4, 20}},
        {amp->SetMute(zone, 0), {4, 3, 4, 19}},
        {amp->AdjustSound(zone, 0, 50), {11, 1, 3, 64}},
        {amp->AdjustSound(zone, 1, 100), {11, 2, 3, 70}},
        {amp->ExecuteListenMode(nullptr, zone, 0, 1), {4, 3, 4, 23}},
        {amp->ExecuteListenMode(nullptr, zone, 1, 0), {4, 3, 4, 13}},
        {amp->ExecuteListenMode(nullptr, zone, 2, 1), {4, 3, 4, 11}},
        {amp->ZoneCommand(zone, CAudioZoneCtlr::kCmdZoneOff, 0, 0), {4, 3, 4, 16}},
    };
    for (const auto& [result, packet] : commands) {
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(Taken(packet)) << int(packet.back());
    }
    EXPECT_FALSE(zone->IsOn());
    EXPECT_EQ(amp->AdjustSound(zone, 2, 50), 0);
    EXPECT_EQ(amp->ExecuteListenMode(nullptr, zone, 3, 0), 0);
}

// A payload byte that is the frame's escape byte stands escaped in the token, which the frame
// escapes again.
TEST_F(N4Commands, PayloadBytesAreEscapedWhenThePacketIsBuilt) {
    LoadAmplifier();
    CAudioZone* zone = amp->Zone(0);
    ASSERT_TRUE(amp->SetZoneSource(0, 0));
    EXPECT_EQ(amp->SetZoneVolume(zone, 27), 1);
    ASSERT_TRUE(Taken({11, 0, 1, 27}));
    const auto frames = TakenFrames();
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const auto& frame) {
        return frame.type == 5 && frame.payload == Bytes{255, 11, 0, 1, 0x1B, 0x1B};
    }));
}

TEST_F(N4Commands, GlobalCommandsFollowThePageGroups) {
    LoadAmplifier();
    ASSERT_EQ(amp->NGlobalCommands(), 6);
    const char* plain[] = {"All Zones Off", "Page Off", "Page On", "Page Toggle", "Doorbell On", "Doorbell Off"};
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(amp->GlobalCommandName(i) == plain[i]) << i;
    EXPECT_TRUE(amp->GlobalCommandName(6) == "ERROR");
    EXPECT_EQ(amp->ExecuteGlobalCommand(6), 0);
    EXPECT_EQ(amp->ExecuteGlobalCommand(3), 1);
    EXPECT_TRUE(Taken({4, 2, 4, 6}));
    EXPECT_EQ(amp->ExecuteGlobalCommand(4), 1);
    EXPECT_TRUE(Taken({4, 2, 4, 8}));

    amp->Zone(5)->m_nZnPageGroup = 0x101;
    ASSERT_EQ(amp->NGlobalCommands(), 13);
    EXPECT_TRUE(amp->GlobalCommandName(2) == "Doorbell On");
    EXPECT_TRUE(amp->GlobalCommandName(12) == "Page On Group 9");
    EXPECT_TRUE(amp->GlobalCommandName(13) == "ERROR");
    EXPECT_EQ(amp->ExecuteGlobalCommand(12), 1);
    EXPECT_TRUE(Taken({4, 2, 4, 0x98}));
    // All zones off is a procedure: every zone is registered off at once.
    ASSERT_TRUE(amp->SetZoneSource(1, 0));
    EXPECT_EQ(amp->ExecuteGlobalCommand(0), 1);
    EXPECT_FALSE(amp->Zone(1)->IsOn());
    EXPECT_TRUE(Taken({4, 2, 4, 0}));
}

TEST_F(N4Commands, WithoutABusLayerNothingIsSent) {
    ASSERT_TRUE(sim.IsOpen());
    ASSERT_TRUE(LoadHouse(QM_KORBIXDRV_PLUGIN, R"({ "components": [ { "name": "Amp", "type": 10121 } ] })"));
    auto* loose = Component<CN4>("Amp");
    ASSERT_NE(loose, nullptr);
    CAudioZone* zone = loose->Zone(0);
    zone->RegisterIsOn(1, 1);
    EXPECT_FALSE(loose->SetZoneSource(0, 0));
    EXPECT_EQ(loose->SetMute(zone, 1), 0);
    EXPECT_EQ(loose->SetZoneVolume(zone, 40), 0);
    EXPECT_EQ(loose->AdjustSound(zone, 0, 40), 0);
    EXPECT_EQ(loose->ExecuteListenMode(nullptr, zone, 0, 1), 0);
    EXPECT_EQ(loose->TurnOffAllZones(), 0);
    EXPECT_EQ(loose->ExecuteGlobalCommand(1), 0);
    EXPECT_EQ(loose->LoadConfigData(4139, nullptr, 1, nullptr), 0);
}

class N4Reports : public qmtest::N4Test {
protected:
    void Report(const Bytes& records) { amp->HandleBusMessage(records.data(), static_cast<int>(records.size()), false, 0); }
};

TEST_F(N4Reports, TheChassisReportsBecomeTheZonesState) {
    LoadAmplifier();
    CAudioZone* zone = amp->Zone(8);  // zone 3 of the second chassis
    {
        auto lock = sim.Lock();
        auto& z = sim.amplifier.chassis[1].zones[2];
        z.bass = 22;
    }
    ASSERT_TRUE(amp->SetZoneSource(8, 1));
    ASSERT_TRUE(Taken({4, 9, 4, 17}));
    // The turn-on's hold-off keeps the answers to the power commands out; then two reports count
    // the turn-on before the source is registered.
    const int source = amp->Source(1)->ID();
    for (int report = 1; report <= 3; ++report) {
        Advance(report == 1 ? 1000 : 500);
        sim.SendReport(1);
        ASSERT_TRUE(PassUntil([&] { return TraceCount("CH:1 ZN:09") >= report; })) << report;
        EXPECT_EQ(Logged("RegisterSourceIsOn", zone, source), report >= 2) << report;
    }
    EXPECT_EQ(zone->RegisteredVolume(), 50);
    EXPECT_EQ(zone->SoundAttrib(0), 75);
    EXPECT_EQ(zone->SoundAttrib(1), 50);
    EXPECT_TRUE(Traced("CH:1 ZN:09 SRC:Source 2 MT:0 VOL:050 TRE:050 BAS:075 LD:0 WHM:0 DND:0")) << TraceLog();

    // A volume sent: the report that answers it is not believed for a second.
    ASSERT_EQ(amp->SetZoneVolume(zone, 80), 1);
    ASSERT_TRUE(Taken({11, 0, 9, 80}));
    {
        auto lock = sim.Lock();
        auto& z = sim.amplifier.chassis[1].zones[2];
        z.treble = 17;  // one step: kept
        z.bass = 24;    // two steps: taken
        z.mute = true;
        z.loudness = z.doNotDisturb = true;
    }
    Advance(600);
    sim.SendReport(1);
    ASSERT_TRUE(PassUntil([&] { return TraceCount("CH:1 ZN:09") >= 4; }));
    EXPECT_EQ(zone->RegisteredVolume(), 50);
    Advance(600);
    sim.SendReport(1);
    ASSERT_TRUE(PassUntil([&] { return zone->RegisteredVolume() == 82; })) << zone->RegisteredVolume();
    EXPECT_NE(zone->MuteState(), 0);
    EXPECT_EQ(zone->SoundAttrib(1), 50);
    EXPECT_EQ(zone->SoundAttrib(0), 83);
    EXPECT_EQ(zone->SoundAttrib(2), 1);
    EXPECT_EQ(zone->SoundAttrib(4), 1);
}

TEST_F(N4Reports, RecordsAreDroppedWhileCommandsWaitOrTheyDoNotFit) {
    LoadAmplifier();
    CAudioZone* zone = amp->Zone(2);
    const Bytes status{0x83, 0x02, 0x00, 0x18, 0x10, 0x10};
    // Queued, with a zone command waiting, during the hold-off, cut short: nothing taken.
    amp->HandleBusMessage(status.data(), 6, true, 0);
    amp->HoldOff(1000);
    Report(status);
    Advance(1000);
    Report({0x83, 0x02, 0x00});
    EXPECT_EQ(zone->RegisteredVolume(), 0);
    amp->Zone(0)->RegisterIsOn(1, 1);
    amp->SetMute(amp->Zone(0), 1);
    Report(status);
    EXPECT_EQ(zone->RegisteredVolume(), 0);
    ASSERT_TRUE(PassUntil([&] { return bus->QueuedPackets() == 0; }));
    Advance(600);
    // Skipped records before it: the status of zone index 2, source index 1, attenuation 24.
    Report({0xA1, 0x00, 0x7F, 0x83, 0x02, 0x00, 0x18, 0x10, 0x10});
    EXPECT_EQ(zone->RegisteredVolume(), 50);
    EXPECT_TRUE(Logged("RegisterSourceIsOn", zone, amp->Source(1)->ID()));
    // The last two sources by byte 2, or off.
    Advance(600);
    Report({0x83, 0x07, 0x02, 0x18, 0x10, 0x10});
    EXPECT_TRUE(Logged("RegisterSourceIsOn", zone, amp->Source(7)->ID()));
    Advance(600);
    Report({0x83, 0x07, 0x00, 0x18, 0x10, 0x10});
    EXPECT_FALSE(zone->IsOn());
    // A zone the 12-zone type does not have.
    Report({0x8D, 0x02, 0x00, 0x18, 0x10, 0x10});
    EXPECT_TRUE(Traced("WARNING: Received Zone Status for Zone Index 12"));
}

TEST_F(N4Reports, SenseAndAudioDetectSetTheInputsTheAmplifierMade) {
    LoadAmplifier();
    CSenseInputs* inputs = amp->SenseInputs();
    ASSERT_NE(inputs, nullptr);
    EXPECT_EQ(inputs->m_nOwnerID, amp->ID());
    ASSERT_EQ(inputs->NPoints(), 2 * 6 + 8);
    EXPECT_TRUE(inputs->Point(7)->Name() == "Sense Input Chassis 2:2");
    EXPECT_EQ(inputs->Point(7)->DeviceID(), 13);
    EXPECT_TRUE(inputs->Point(19)->Name() == "Audio Detect Source 8");
    EXPECT_EQ(inputs->Point(19)->DeviceID(), 107);
    // Made once: a second start finds it by its owner.
    const int controllers = system->NGenInputs();
    amp->OnPostSystemInit();
    EXPECT_EQ(system->NGenInputs(), controllers);
    EXPECT_EQ(amp->SenseInputs(), inputs);
    const auto state = [&](int deviceId) { return inputs->IOByDeviceID(deviceId)->State(); };

    // Audio detection counts only after chassis 1's sense record.
    Report({0xD0, 0x70, 0x70, 0x30, 0x00});
    EXPECT_EQ(state(100), 0);
    Report({0xC1, 0x05, 0xC0, 0x00, 0xD0, 0x10, 0x20, 0x30, 0x00});
    EXPECT_EQ(state(12), 1);
    EXPECT_EQ(state(13), 0);
    EXPECT_EQ(state(14), 1);
    const int detected[] = {1, 0, 0, 0, 1, 0, 1, 1};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(state(100 + i), detected[i]) << i;

    // Through the simulator: chassis 2's sense inputs.
    sim.Remote("sense 1 2");
    ASSERT_TRUE(PassUntil([&] { return state(13) == 1; }));
    EXPECT_EQ(state(12), 0);
}

}  // namespace
