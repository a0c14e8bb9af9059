// The CAV-M1000ES receiver against its simulator: framing, power-on with its gap and guard, the
// volume ramps, mute toggling, commands and listen modes, the status poll and the status frames.
#include "sonyfixture.h"

namespace {

using Data = std::vector<std::uint8_t>;

// Runs the receiver with every input configured and the changer silent. Zones are indexed from 0
// in the core and numbered from 1 on the wire, so Zone(0) is 1 in the data the tests expect and
// Zone(3) is 4. Inputs follow the same rule: Source(2) is input 3.
class ReceiverTest : public SonyTest {
protected:
    void SetUp() override {
        SonyTest::SetUp();
        // Set before Start, so the changer's simulator is already silent when the core makes its
        // first pass.
        Changer([](auto& sim) { return sim.mode = qmtest::Sony400Simulator::Mode::kSilent; });
        Start();
        for (int i = 0; i < receiver->MaxSources(); ++i) receiver->Source(i)->SetInputConfigured(1);
        // Belongs to the house that Start just built; a test that calls Start again has to fetch
        // its zone again.
        zone = receiver->Zone(0);
    }
    int Commands() { return Receiver([](auto& sim) { return static_cast<int>(sim.commands.size()); }); }
    Data Last() { return Receiver([](auto& sim) { return sim.commands.empty() ? Data{} : sim.commands.back(); }); }
    // Runs passes until the simulator has counted this data at least the given number of times.
    // Each look takes the wire's lock through Receiver, so the count is not read while the
    // simulator is changing it.
    bool Took(const Data& data, int times = 1) {
        return PassUntil([&] { return Receiver([&](auto& sim) { return sim.Count(data); }) >= times; });
    }
    // Looks once and runs no passes. To show that something was not sent, run Passes first, so
    // that a wrong frame had its chance to go out.
    int CountOf(const Data& data) { return Receiver([&](auto& sim) { return sim.Count(data); }); }
    // A status frame from the receiver, unasked.
    void Report(int z, int input, bool muted, bool longForm = true) {
        // The frame is made under the wire's lock and sent after the lock is released. z is the
        // number on the wire, hence z - 1 as the index. The simulator's own zone state changes
        // too, and an input of 0 stands for a zone that is off.
        std::string frame = Receiver([&](auto& sim) {
            sim.shortStatus = !longForm;
            sim.zones[static_cast<std::size_t>(z - 1)].input = input;
            sim.zones[static_cast<std::size_t>(z - 1)].muted = muted;
            return sim.StatusFrame(z);
        });
        ASSERT_TRUE(receiverWire->Send(frame));
    }
    std::string Registered(const char* call, CAudioZone* z, int value) { return Call(call, z->ID(), value); }

    CAudioZone* zone = nullptr;
};

TEST_F(ReceiverTest, InstallNamesTheZonesAndFramesCarryTheirChecksum) {
    EXPECT_TRUE(receiver->Zone(0)->Name() == "MainZone (STR)");
    for (int i = 1; i < 7; ++i) EXPECT_TRUE(receiver->Zone(i)->Name() == ("Zone " + std::to_string(i)).c_str()) << i;
    EXPECT_EQ(receiver->NZones(), 7);
    // The logical ID is the index plus one, so the zone named "Zone 6" has logical ID 7.
    EXPECT_EQ(receiver->Zone(6)->LogicalID(), 7);
    EXPECT_TRUE(receiver->SourceName(receiver->Source(7)) == "Source 8");
    receiver->ClientActivatedZone(receiver->Zone(2));
    // Activating the zone with index 2 asks for the status of wire zone 3 without the clock
    // moving.
    ASSERT_TRUE(Took({0x53, 3}));
    clock.Advance(4001);
    ASSERT_TRUE(Took({0x53, 1}));  // the poll of zone 1, its frame checked by the simulator
    // substr(4) drops the four bytes ahead of the tail, leaving the two data bytes and the
    // checksum that closes the frame.
    EXPECT_EQ(qmtest::SonyCAVSimulator::Frame({0x53, 0x01}).substr(4), std::string("\x53\x01\x53", 3));
}

TEST_F(ReceiverTest, MainZoneSourceWhileOffPowersOnFirstAndIgnoresAnEarlyOffReport) {
    ASSERT_EQ(receiver->SetActiveSource(zone, receiver->Source(2)), 1);
    EXPECT_TRUE(zone->IsOn());
    ASSERT_TRUE(Took({0x55, 1, 0, 0x82}));
    // The gap is checked to the millisecond: at 2499 ms the source frame must still be held back,
    // and one more millisecond, 2500 in all, lets it out.
    clock.Advance(2499);
    Passes();
    EXPECT_EQ(CountOf({0x55, 1, 3, 0xA2}), 0) << "within the power-on gap";
    clock.Advance(1);
    ASSERT_TRUE(Took({0x55, 1, 3, 0xA2}));
    const std::string source = Registered("RegisterCurrentSource", zone, receiver->Source(2)->ID());
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(source); }));

    Start();  // a fresh core: power on again, then an off report inside and after the guard
    zone = receiver->Zone(0);
    receiver->SetActiveSource(zone, receiver->Source(0));
    Receiver([](auto& sim) { return sim.answering = false; });
    ASSERT_TRUE(Took({0x55, 1, 0, 0x82}));
    // At 1000 ms after the power-on the off report falls inside the guard and the zone stays on;
    // with 501 ms more, 1501 in all, the same report turns it off.
    clock.Advance(1000);
    Report(1, 0, false);
    // Gives the early report time to be handled, so that the zone still being on means it was
    // ignored and not merely unread.
    Passes();
    EXPECT_TRUE(zone->IsOn());
    clock.Advance(501);
    Report(1, 0, false);
    ASSERT_TRUE(PassUntil([&] { return !zone->IsOn(); }));
}

// Each case presses a key, checks the first frame, then two repeats, then the stop. With 200 ms as
// the interval, the count stays at before + 1 at 200 ms, becomes before + 2 at 201 ms, and before
// + 3 after another 201 ms. The main zone has an interval for each key, 200 and 250 ms; the other
// zones tested use 400 ms and codes of their own.
TEST_F(ReceiverTest, HeldVolumeKeysRampUntilTheEndCommand) {
    struct Case {
        int zoneIndex;
        int command;
        Data first;
        Data repeat;
        std::uint32_t everyMs;
    };
    for (const Case& c : {Case{0, 5015, {0x55, 1, 0, 0x85}, {0x55, 1, 0, 0x85}, 200},
                          Case{0, 5016, {0x55, 1, 0, 0x86}, {0x55, 1, 0, 0x86}, 250},
                          Case{2, 5015, {0x55, 3, 0, 0x8C}, {0x55, 3, 0, 0x8C}, 400},
                          Case{5, 5016, {0x55, 6, 0, 0x8D}, {0x55, 6, 0, 0x8D}, 400}}) {
        SCOPED_TRACE(c.command);
        CAudioZone* z = receiver->Zone(c.zoneIndex);
        // The simulator's count runs on through the cases, so each case measures from what was
        // there before its key press.
        const int before = CountOf(c.repeat);
        receiver->ZoneCommand(z, c.command, 0, 0);
        ASSERT_TRUE(Took(c.first, before + 1));
        clock.Advance(c.everyMs);
        Passes(5);
        EXPECT_EQ(CountOf(c.repeat), before + 1) << "not before its interval";
        clock.Advance(1);
        ASSERT_TRUE(Took(c.repeat, before + 2));
        clock.Advance(c.everyMs + 1);
        ASSERT_TRUE(Took(c.repeat, before + 3));
        // The end command is the key's number plus 2: 5015 is ended by 5017 and 5016 by 5018.
        receiver->ZoneCommand(z, c.command + 2, 0, 0);
        // Longer than the longest interval of 400 ms, so a ramp still running would send at least
        // one more frame.
        clock.Advance(1000);
        Passes(5);
        EXPECT_EQ(CountOf(c.repeat), before + 3);
    }
}

TEST_F(ReceiverTest, SetZoneVolumeTogglesMuteOnlyWhenTheStatesDiffer) {
    // Neither side is muted yet, so a volume call has nothing to toggle.
    EXPECT_EQ(receiver->SetZoneVolume(zone, 70), 1);
    Passes();
    EXPECT_EQ(CountOf({0x55, 1, 0, 0x87}), 0);
    // Changes only what the core believes; the receiver is still unmuted, and that difference
    // makes the next volume call send the toggle.
    zone->RegisterMute(1);  // the core's state: muted
    receiver->SetZoneVolume(zone, 30);
    ASSERT_TRUE(Took({0x55, 1, 0, 0x87}));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Registered("RegisterMute", zone, 1)); }));
    receiver->SetZoneVolume(zone, 30);  // the receiver now says muted too
    Passes();
    // Still one toggle: a second would have unmuted the receiver again, because the code flips the
    // state rather than setting it.
    EXPECT_EQ(CountOf({0x55, 1, 0, 0x87}), 1);
    CAudioZone* other = receiver->Zone(3);
    other->RegisterMute(1);
    receiver->SetZoneVolume(other, 10);
    // Zones other than the main one have their own toggle code, 0x8E instead of 0x87.
    ASSERT_TRUE(Took({0x55, 4, 0, 0x8E}));
}

TEST_F(ReceiverTest, CommandsListenModesAndTransportCodes) {
    CAudioZone* z4 = receiver->Zone(3);
    // Indexes 0 to 6 are the triggers and 7 to 16 the presets 1 to 10, so index 11 is preset 11 -
    // 6 = 5. Index 17 is one past the end and yields the error name.
    EXPECT_EQ(receiver->NCommands(), 17);
    EXPECT_TRUE(receiver->CommandName(0) == "MainZone 12V Trigger On/Off");
    EXPECT_TRUE(receiver->CommandName(6) == "Zone6 12V Trigger On/Off");
    EXPECT_TRUE(receiver->CommandName(11) == "Preset 5 / Disk 5");
    EXPECT_TRUE(receiver->CommandName(16) == "Preset 10");
    EXPECT_TRUE(receiver->CommandName(17) == "ERROR");
    receiver->ExecuteCommand(z4, 0);  // whatever the number, the issuing zone's own trigger
    receiver->ExecuteCommand(z4, 6);
    // Two frames are expected, because commands 0 and 6 both became zone 4's trigger.
    ASSERT_TRUE(Took({0x55, 4, 0, 0x93}, 2));
    receiver->ExecuteCommand(z4, 11);
    ASSERT_TRUE(Took({0x57, 4, 0, 0, 5}));
    receiver->ExecuteCommand(z4, 16);
    ASSERT_TRUE(Took({0x57, 4, 0, 0, 10}));
    // The option index travels as the third data byte, here 3, with no code after it.
    ASSERT_EQ(receiver->ExecuteListenMode(nullptr, z4, 0, 3), 1);
    ASSERT_TRUE(Took({0x55, 4, 3}));
    EXPECT_TRUE(receiver->ModeCategory(0)->OptionName(33) == "XM NEURAL AUDIO");
    receiver->ZoneCommand(z4, 5004, 0, 0);
    ASSERT_TRUE(Took({0x55, 4, 0, 0x10}));
    EXPECT_EQ(receiver->SystemCommand(z4, 1462), 1);
    ASSERT_TRUE(Took({0x55, 4, 0, 0x19}));
    EXPECT_EQ(receiver->SystemCommand(z4, 1463), 0);
}

TEST_F(ReceiverTest, StatusFramesRegisterPowerSourceAndFromTheLongFormMute) {
    CAudioZone* z2 = receiver->Zone(1);
    // The mute is set in the simulator but the short form does not carry it, so a mute registered
    // from this frame would be made up.
    Report(2, 4, true, false);  // short form: no mute
    const std::string source = Registered("RegisterCurrentSource", z2, receiver->Source(3)->ID());
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(source); }));
    EXPECT_TRUE(z2->IsOn());
    // Checked after the source registration has been seen, so the short frame has certainly been
    // handled by then.
    EXPECT_FALSE(CCallLog::Contains(Registered("RegisterMute", z2, 1)));
    Report(2, 4, true);
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Registered("RegisterMute", z2, 1)); }));
    receiver->Source(5)->SetInputConfigured(0);
    Report(2, 6, false);
    // Input 6 is Source(5), just marked as not configured, so the report leaves the zone with no
    // active source, shown as -1.
    ASSERT_TRUE(PassUntil([&] { return z2->ActiveSourceID() == -1; }));
    Report(2, 0, false);
    ASSERT_TRUE(PassUntil([&] { return !z2->IsOn(); }));
    // Zones the receiver does not have, text frames and cut frames change nothing.
    std::string frames = qmtest::SonyCAVSimulator::Frame({0x93, 9, 3, 0, 0, 0, 0, 0, 0, 0, 0}) +
                         qmtest::SonyCAVSimulator::TextFrame(1, 2, "JAZZ FM") +
                         qmtest::SonyCAVSimulator::Frame({0x93, 2}) + std::string("\x93\x20\x55", 3);
    ASSERT_TRUE(receiverWire->Send(frames));
    // The text trace proves that the bytes were read past the frame for zone 9. The zone was off
    // before, so any of these frames wrongly credited to it could show up as power.
    ASSERT_TRUE(PassUntil([&] { return TraceCount(". text: source 1 item 2: JAZZ FM") > 0; }));
    EXPECT_FALSE(z2->IsOn());
}

}  // namespace
