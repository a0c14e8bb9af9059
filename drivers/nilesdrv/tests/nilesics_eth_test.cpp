// The GXR2 Ethernet controller against the simulated system on loopback UDP.
#include "drivers/nilesdrv/tests/gxr2ethfixture.h"
#include "varkel/audio/audiosource.h"

namespace {

using Datagrams = std::vector<qmtest::GXR2System::Datagram>;
// Command numbers by which Sent() and SentNow() pick datagrams out of the traffic.
const std::uint8_t kZone = 6, kVolume = 24;

TEST_F(GXR2EthTest, TheFirstStatusLearnsZonesAndSourcesAndMakesAKeypadPerSlot) {
    Start({Slot(1, 75), Slot(3, 95)});
    EXPECT_TRUE(CCallLog::Contains("BroadcastConfigUpdate(10, Query Zone Config, 0)"));
    EXPECT_TRUE(CCallLog::Contains("BroadcastConfigUpdate(30, Reading Source Config, 0)"));
    EXPECT_TRUE(CCallLog::Contains("NotifyTabLayoutChanged()"));
    EXPECT_TRUE(CCallLog::Contains("NotifyConfigChanged()"));
    EXPECT_TRUE(CCallLog::Contains("NotifyInterfaceChanged()"));
    // Zones without a reported name are called by their one-based number, so index 11 is Zone 12.
    EXPECT_TRUE(gxr2->Zone(11)->Name() == CQMString("Zone 12"));
    ASSERT_NE(Keypad(1), nullptr);
    ASSERT_NE(Keypad(3), nullptr);
    // Slot 2 is empty and gets no keypad, and its source is called plain Source, while the filled
    // slots 1 and 3 carry their number.
    EXPECT_EQ(Keypad(2), nullptr);
    EXPECT_EQ(gxr2->Source(0)->SysCompID(), Keypad(1)->ID());
    EXPECT_TRUE(gxr2->SourceName(gxr2->Source(2)) == CQMString("Source 3"));
    EXPECT_TRUE(gxr2->SourceName(gxr2->Source(1)) == CQMString(u"Source"));
    const Datagrams queries = Sent(3);
    // Exactly two: the zone query with payload 1, then the source query with payload 2. Neither of
    // these device types is asked for soft keys.
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_EQ(queries[0].Payload(), Bytes{1});
    EXPECT_EQ(queries[1].Payload(), Bytes{2});
    EXPECT_EQ(queries[0].unit, 0);
}

TEST_F(GXR2EthTest, ADeviceWithoutABuiltInPageIsAskedForItsSoftKeys) {
    Start({Slot(2, 50)});
    const Datagrams queries = Sent(3);
    // The two configuration queries come first, as for other devices; the five after them are
    // caused by the device type 50.
    ASSERT_EQ(queries.size(), 7u);
    EXPECT_EQ(queries[2].Src(), 2);
    // A slot's device is addressed as the slot number plus 128, here 2 + 128.
    EXPECT_EQ(queries[2].Dst(), 130);
    EXPECT_EQ(queries[2].Payload(), (Bytes{32, 1, 2}));
    EXPECT_EQ(queries[6].Src(), 0);
    EXPECT_EQ(queries[6].Payload(), (Bytes{38, 2, 1, 4, 255}));
}

TEST_F(GXR2EthTest, ResetQueriesAgainAndAChangedDeviceGetsANewKeypad) {
    Start({Slot(1, 75)});
    // Copied as a number, because the reset deletes this keypad.
    const int oldId = Keypad(1)->ID();
    {
        // The simulator's slots are shared with its own work, so they are changed under its lock.
        // The block ends before Reset(), which leaves the simulator free to answer the new
        // queries.
        auto lock = sim->Lock();
        sim->slots = {Slot(1, 79)};
    }
    // Start() has logged the same messages; without clearing, the wait below would end at once.
    CCallLog::Clear();
    gxr2->Reset();
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("BroadcastConfigUpdate(30, Reading Source Config, 0)"); }));
    EXPECT_TRUE(CCallLog::Contains("DeleteComponent(13, " + std::to_string(oldId) + ")"));
    ASSERT_NE(Keypad(1), nullptr);
    EXPECT_NE(Keypad(1)->ID(), oldId);
    EXPECT_EQ(gxr2->NZones(), 12);
    // The system still has twelve zones, so the tab layout has not changed and no notice may go
    // out.
    EXPECT_FALSE(CCallLog::Contains("NotifyTabLayoutChanged()"));
}

// Zones 7-12 are the second unit's: its first status gives the unit's address and the zone's byte.
TEST_F(GXR2EthTest, ZoneCommandsGoToTheZonesUnitWithItsAddressByte) {
    Start();
    sim->SendZoneStatus(1, {});
    sim->SendZoneStatus(7, {});
    // Both units must have reported before the commands go, because their addresses are learnt
    // from these datagrams. The first unit needs two, since Start() has already brought one from
    // it.
    ASSERT_TRUE(PassUntil([&] { return TraceCount("RX From 127.0.0.3") > 0 && TraceCount("RX From 127.0.0.2") >= 2; }));
    std::size_t mark = Mark();
    // Index 6 is zone 7, the first zone of the second unit. The volumes are limited to 0 to 100,
    // so 150 goes as 100 and the -5 below as 0.
    gxr2->SetZoneVolume(gxr2->Zone(6), 150);
    gxr2->SetZoneVolume(gxr2->Zone(0), -5);
    ASSERT_TRUE(SentNow(kVolume, mark, 2));
    Datagrams sent = Sent(kVolume, mark);
    // The two datagrams go to different units and may be recorded in either order, so the second
    // unit's is put first for the checks.
    if (sent[0].unit != 1) std::swap(sent[0], sent[1]);
    EXPECT_EQ(sent[0].unit, 1);
    // Byte 1 is a running number that the test cannot know, so it is compared with itself. The
    // pair 0, 9 is the length of the whole datagram, header included.
    EXPECT_EQ(sent[0].bytes, (Bytes{0, sent[0].bytes[1], 0, 0x20, 0, 9, 0, kVolume, 100}));
    EXPECT_EQ(sent[1].unit, 0);
    EXPECT_EQ(sent[1].Dst(), 0x10);
    EXPECT_EQ(sent[1].Payload(), Bytes{0});
    // The running number is shared by both units. The cast keeps the sum in one byte, so that 255
    // is followed by 0 and not by 256.
    EXPECT_EQ(static_cast<std::uint8_t>(sent[0].bytes[1] + 1), sent[1].bytes[1]);
    EXPECT_GT(TraceCount("TX To 127.0.0.3 CIP 0x00 TID 0x"), 0);
    EXPECT_EQ(TraceCount("0x%0x2X"), 0);
    EXPECT_GT(link->GetStatistics().nSends, 0);
    EXPECT_GT(link->GetStatistics().nBytesReceived, 0);

    mark = Mark();
    gxr2->SetActiveSource(gxr2->Zone(0), gxr2->Source(2));
    gxr2->ZoneCommand(gxr2->Zone(0), CAudioZoneCtlr::kCmdZoneOff, 0, 0);
    // One datagram per unit switches everything off; its second byte is 2, where the command for a
    // single zone has 0.
    gxr2->TurnOffAllZones();
    ASSERT_TRUE(SentNow(kZone, mark, 4));
    const Datagrams zone = Sent(kZone, mark);
    EXPECT_EQ(zone[0].Payload(), (Bytes{3, 0}));
    EXPECT_EQ(zone[1].Payload(), (Bytes{10, 0}));
    EXPECT_EQ(zone[2].Payload(), (Bytes{10, 2}));
    EXPECT_EQ(zone[2].unit, 0);
    EXPECT_EQ(zone[3].Payload(), (Bytes{10, 2}));
    EXPECT_EQ(zone[3].unit, 1);
    EXPECT_EQ(zone[3].Dst(), 0x20);
    EXPECT_TRUE(CCallLog::Contains("RegisterIsOn(" + std::to_string(gxr2->Zone(0)->ID()) + ", 0, 1)"));
}

TEST_F(GXR2EthTest, MuteGoesOnlyWhenItChangesOnAZoneThatIsOn) {
    Start();
    CAudioZone* zone = gxr2->Zone(0);
    std::size_t mark = Mark();
    gxr2->SetMute(zone, 1);
    // Gives the controller time to send, since an absence proves nothing right after the call.
    Passes();
    EXPECT_TRUE(Sent(kZone, mark).empty());
    // Item 2 is the zone's source; source 1 switches the zone on, and from then on a mute may go
    // out.
    sim->SendZoneStatus(1, {qmtest::GXR2System::Item(2, Bytes{1})});
    ASSERT_TRUE(PassUntil([&] { return zone->IsOn() != 0; }));
    gxr2->SetMute(zone, 1);
    gxr2->SetMute(zone, 1);
    ASSERT_TRUE(SentNow(kZone, mark, 1));
    // The toggle goes by the mute the zone reported.
    sim->SendZoneStatus(1, {qmtest::GXR2System::Item(4, Bytes{1})});
    ASSERT_TRUE(PassUntil([&] { return zone->MuteState() != 0; }));
    gxr2->ZoneCommand(zone, CAudioZoneCtlr::kCmdMuteToggle, 0, 0);
    ASSERT_TRUE(SentNow(kZone, mark, 2));
    Passes();
    const Datagrams sent = Sent(kZone, mark);
    // The mute and the toggle back have the same payload, 11, so only the count tells whether the
    // repeated request was dropped.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Payload(), (Bytes{11, 0}));
    EXPECT_EQ(sent[1].Payload(), (Bytes{11, 0}));
}

// Tone moves in steps 50 ms apart; the answer says whether a step went out.
TEST_F(GXR2EthTest, AdjustSoundSendsOneStepPerFiveAndAnswersWhetherOneWent) {
    Start();
    CAudioZone* zone = gxr2->Zone(0);
    // Sets a known starting point, because the number of steps is the distance from the registered
    // value.
    zone->SoundAttrib(0, 50);
    zone->SoundAttrib(1, 50);
    const std::size_t mark = Mark();
    EXPECT_EQ(gxr2->AdjustSound(zone, 0, 50), 0);
    // 15 points make three steps of 128; the 5 points down in treble below make a single 131.
    EXPECT_EQ(gxr2->AdjustSound(zone, 0, 65), 1);
    EXPECT_EQ(gxr2->AdjustSound(zone, 1, 45), 1);
    // Attribute 2 is neither bass nor treble, so nothing is sent and the answer is 0.
    EXPECT_EQ(gxr2->AdjustSound(zone, 2, 80), 0);
    ASSERT_TRUE(SentNow(kZone, mark, 4));
    Passes();
    const Datagrams sent = Sent(kZone, mark);
    ASSERT_EQ(sent.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sent[static_cast<std::size_t>(i)].Payload(), (Bytes{128, 0}));
    EXPECT_EQ(sent[3].Payload(), (Bytes{131, 0}));
}

TEST_F(GXR2EthTest, ZoneStatusItemsRegisterTheZonesState) {
    Start();
    CAudioZone* zone = gxr2->Zone(2);
    const int id = zone->ID();
    using S = qmtest::GXR2System;
    sim->SendZoneStatus(3, {S::Item(2, Bytes{2}), S::Item(3, Bytes{42}), S::Item(4, Bytes{1}), S::Item(5, Bytes{0xFE}),
                            S::Item(9, Bytes{7}), S::Item(6, Bytes{0})});
    // The mute item stands before the tone items, so a few more passes follow before the rest is
    // checked.
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("RegisterMute(" + std::to_string(id) + ", 1)"); }));
    Passes(5);
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterSourceIsOn", id, gxr2->Source(1)->ID())));
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterVolume", id, 42)));
    // The tone byte is signed: 0xFE is -2, which gives 50 - 2 * 5 = 40. A treble of 0 gives the
    // middle, 50.
    EXPECT_EQ(zone->SoundAttrib(0), 40);
    EXPECT_EQ(zone->SoundAttrib(1), 50);
    sim->SendZoneStatus(3, {S::Item(2, Bytes{0})});
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("RegisterIsOn(" + std::to_string(id) + ", 0, 1)"); }));
}

// Once a unit reported, its address stays until the next configuration query.
TEST_F(GXR2EthTest, AZoneStatusFromAnotherAddressDoesNotMoveALearntUnit) {
    Start();
    sim->SendZoneStatus(1, {});
    ASSERT_TRUE(PassUntil([&] { return TraceCount("RX From 127.0.0.2") >= 2; }));
    // Zone 2 belongs to the first unit, but the last argument sends the status from the second
    // unit's address. Neither its volume nor its address may be taken.
    sim->SendZoneStatus(2, {qmtest::GXR2System::Item(3, Bytes{77})}, 1);
    ASSERT_TRUE(PassUntil([&] { return TraceCount("status from 127.0.0.3 dropped") > 0; }));
    EXPECT_FALSE(CCallLog::Contains(Call("RegisterVolume", gxr2->Zone(1)->ID(), 77)));
    const std::size_t mark = Mark();
    gxr2->SetZoneVolume(gxr2->Zone(1), 20);
    ASSERT_TRUE(SentNow(kVolume, mark));
    EXPECT_EQ(Sent(kVolume, mark)[0].unit, 0);
}

TEST_F(GXR2EthTest, DatagramsFromOutsideTheSystemSubnetAreDropped) {
    Load(R"(, "Subnet": "10.0.0.0/8")");
    sim->SendZoneStatus(1, {});
    ASSERT_TRUE(PassUntil([&] { return TraceCount("not of the system's subnet") > 0; }));
    Passes();
    EXPECT_EQ(gxr2->NZones(), 0);
    EXPECT_EQ(sim->Count(3), 0);
}

TEST_F(GXR2EthTest, ABadDatagramReopensTheSocketAndAnItemThatDoesNotFitIsDropped) {
    Start();
    const int attempts = link->GetStatistics().nConnectionAttempts;
    // In turn: a datagram of 6 bytes, too short for the 8-byte header; one that claims 0x0201 =
    // 513 bytes but has 9; and one that claims 7 but has 9.
    for (const Bytes& bad : {Bytes{3, 0, 0x10, 0, 0, 6}, Bytes{3, 0, 0x10, 0, 0x02, 0x01, 0, 1, 1},
                             Bytes{3, 0, 0x10, 0, 0, 7, 0, 1, 1}}) {
        const int before = link->GetStatistics().nConnectionAttempts;
        sim->SendRaw(0, bad);
        // Waits for each reopening before the next bad datagram, so that three of them count as
        // three attempts.
        ASSERT_TRUE(CommUntil([&] { return link->GetStatistics().nConnectionAttempts > before; }));
    }
    EXPECT_EQ(link->GetStatistics().nConnectionAttempts, attempts + 3);
    // The next datagram has to find the socket open again, or the volume would not arrive.
    ASSERT_TRUE(CommUntil([&] { return link->ConnectionState() == CGeneralCommThread::kOnline; }));
    const int id = gxr2->Zone(0)->ID();
    // Volume 33, then a mute item whose length runs past the datagram.
    sim->SendRaw(0, qmtest::GXR2System::Packet(3, 0x10, 0, 1, Bytes{1, 3, 1, 33, 4, 5, 1}));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Call("RegisterVolume", id, 33)); }));
    Passes(5);
    EXPECT_FALSE(CCallLog::Contains(Call("RegisterMute", id, 1)));
}

TEST_F(GXR2EthTest, TenSecondsOfSilenceReopenTheSocketAndConfigureAgain) {
    Start();
    const int attempts = link->GetStatistics().nConnectionAttempts;
    // One millisecond past the ten seconds without a datagram.
    clock.Advance(10001);
    ASSERT_TRUE(CommUntil([&] { return link->GetStatistics().nConnectionAttempts > attempts; }));
    CCallLog::Clear();
    sim->SendZoneStatus(1, {});
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("BroadcastConfigUpdate(0"); }));
    // Clearing the call log does not touch the simulator's count, so this is the two queries of
    // the start plus the two sent again.
    EXPECT_EQ(sim->Count(3), 4);
}

TEST_F(GXR2EthTest, ZonesAndSourceRecordsAreKeptWithTheControllersData) {
    Start({Slot(1, 75)});
    const int zoneId = gxr2->Zone(4)->ID();
    ASSERT_TRUE(system->SaveData());
    StopCore();
    // No zone status is sent after this, so the twelve zones, the ID and the source name checked
    // below have to come from the saved data.
    Load();
    ASSERT_EQ(gxr2->NZones(), 12);
    EXPECT_EQ(gxr2->Zone(4)->ID(), zoneId);
    EXPECT_TRUE(gxr2->SourceName(gxr2->Source(0)) == CQMString("Source 1"));
}

}  // namespace
