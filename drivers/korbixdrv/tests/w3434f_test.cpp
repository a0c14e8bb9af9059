// The matrix on the simulated bus: its commands as the units take them, whole-house music and
// the groups, the units' reports and counter blocks taken back as zone state, and its
// configuration data.
#include <gtest/gtest.h>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/korbixdrv/korbixi.h"
#include "drivers/korbixdrv/senseinputs.h"
#include "drivers/korbixdrv/tests/w3434ffixture.h"
#include "drivers/korbixdrv/w3434fzone.h"
#include "varkel/io/iopoint.h"
#include "varkel/runtime/calllog.h"
#include "varkel/system/system.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
// Byte 0 of a packet the simulated matrix recorded. Tests compare whole packets with Taken, and
// use this byte alone to count or filter one kind, since queries may be mixed in with commands.
constexpr std::uint8_t kCommand = 11, kQuery = 2;

// Drives the matrix from both sides: Playing registers state on a zone as if the unit had reported
// it, while Report and Status hand a made-up report to HandleStatus without the simulated unit
// taking part.
class W3434FCommands : public qmtest::W3434FTest {
protected:
    // A zone playing source s, as its report would have it.
    void Playing(CAudioZone* zone, int s) {
        zone->RegisterIsOn(1, 1);
        // Source indices count from 0 here and from 1 in packets and reports, so a zone set
        // playing source 1 starts whole-house music with source byte 2.
        zone->RegisterCurrentSource(matrix->Source(s)->ID());
    }
    // A zone report of unit 0 for zone number z: [counter, zone, volume, scale, 0, 0, bass,
    // treble, source, 0, flags, 0].
    static Bytes Report(int z, int source, std::uint8_t flags, std::uint8_t volume = 40, std::uint8_t scale = 100,
                        std::uint8_t bass = 0, std::uint8_t treble = 0) {
        // The zone and source bytes count from 1. In flags, 0x80 is power and 0x08 do-not-disturb.
        // Volume counts relative to scale: 40 on a scale of 80 is 50 percent.
        return {1, static_cast<std::uint8_t>(z), volume, scale, 0, 0, bass, treble, static_cast<std::uint8_t>(source), 0, flags, 0};
    }
    // Here z counts from 0, unlike in Report: Status(1, Report(2, ...)) delivers sub-tag 3 for
    // Zone(1). Sub-tags 2 and up belong to the zones, the same numbering the queries use.
    void Status(int z, const Bytes& p) { matrix->HandleStatus(0, 2 + z, p.data(), static_cast<int>(p.size())); }
};

TEST_F(W3434FCommands, SourceCommandsGoToTheZoneNumberOrTheActiveMusic) {
    LoadMatrix();
    ASSERT_EQ(matrix->NZones(), 8);
    CAudioZone* zone = matrix->Zone(1);
    // Both calls are one past the end: sources run from 0 to 15 and the eight zones from 0 to 7.
    EXPECT_FALSE(matrix->SetZoneSource(1, 16));
    EXPECT_FALSE(matrix->SetZoneSource(8, 0));
    ASSERT_EQ(matrix->SetActiveSource(zone, matrix->Source(2)), 1);
    EXPECT_TRUE(zone->IsOn());
    EXPECT_TRUE(Taken({kCommand, 19, 2, 3}));
    // Array 1 numbers the zone for source and power-off commands.
    matrix->Array(1)[1] = 7;
    // The packet now carries zone number 7 from array 1 where it carried 2, the index plus one,
    // before. Source 3 goes out as 4.
    ASSERT_TRUE(matrix->SetZoneSource(1, 3));
    EXPECT_TRUE(Taken({kCommand, 19, 7, 4}));

    // Whole-house music started from the zone takes every later source choice of a zone in
    // whole-house mode, except one in do-not-disturb.
    Playing(zone, 1);
    // Mode 1 is whole-house music, and the last argument starts it. Command 30 carries a group and
    // a source: group 0 stands for the whole house, 2 for group 2, and source 0 ends a group.
    ASSERT_EQ(matrix->ExecuteListenMode(nullptr, zone, 1, 1), 1);
    EXPECT_TRUE(matrix->WholeHouseActive());
    EXPECT_TRUE(Taken({kCommand, 30, 0, 2}));
    ASSERT_TRUE(matrix->SetZoneSource(1, 3));
    EXPECT_TRUE(Taken({kCommand, 30, 0, 4}));
    // The report names zone 2 but arrives under sub-tag 4, and still lands on Zone(1). The zone
    // byte in the report picks the zone, and array 1, which now holds 7 for it, plays no part on
    // the way in.
    Status(2, Report(2, 4, 0x88));
    EXPECT_EQ(zone->SoundAttrib(5), 1);
    ASSERT_TRUE(matrix->SetZoneSource(1, 3));
    EXPECT_TRUE(Taken({kCommand, 19, 7, 4}));

    // A group of zone 4 started: its sources go to the group, and ending the zone ends it.
    CAudioZone* grouped = matrix->Zone(3);
    grouped->m_nGroup = 2;
    Playing(grouped, 5);
    ASSERT_EQ(matrix->ExecuteListenMode(nullptr, grouped, 2, 1), 1);
    EXPECT_TRUE(matrix->GroupActive(2));
    EXPECT_FALSE(matrix->WholeHouseActive());
    EXPECT_TRUE(Taken({kCommand, 30, 2, 6}));
    ASSERT_TRUE(matrix->SetZoneSource(3, 0));
    EXPECT_TRUE(Taken({kCommand, 30, 2, 1}));
    // A zone whose group is running is switched off through the group, with source 0 in command
    // 30. Zone(1), outside that group, gets the plain power-off command 21 with its array 1
    // number.
    EXPECT_EQ(matrix->ZoneCommand(grouped, CAudioZoneCtlr::kCmdZoneOff, 0, 0), 1);
    EXPECT_TRUE(Taken({kCommand, 30, 2, 0}));
    EXPECT_FALSE(matrix->GroupActive(2));
    EXPECT_EQ(grouped->SoundAttrib(4), 0);
    EXPECT_FALSE(grouped->IsOn());
    EXPECT_EQ(matrix->ZoneCommand(zone, CAudioZoneCtlr::kCmdZoneOff, 0, 0), 1);
    EXPECT_TRUE(Taken({kCommand, 21, 7, 0}));
}

TEST_F(W3434FCommands, ZoneLevelsMuteAndTone) {
    LoadMatrix();
    CAudioZone* zone = matrix->Zone(0);
    EXPECT_EQ(matrix->SetMute(zone, 1), 0);  // an off zone takes no mute
    zone->RegisterIsOn(1, 1);
    // The maximum scales what is sent: 50 percent of 80 goes out as 40, and the replaced 30
    // percent would have been 24.
    zone->SetMaxVolume(80);
    // Only the newest volume still queued goes out.
    ASSERT_EQ(matrix->SetZoneVolume(zone, 30), 1);
    ASSERT_EQ(matrix->SetZoneVolume(zone, 50), 1);
    EXPECT_EQ(bus->QueuedPackets(), 1);
    EXPECT_TRUE(Taken({kCommand, 16, 1, 40}));
    // The snapshot is taken after the newer volume has arrived, so a 24 that had been sent ahead
    // of it would already be in the list.
    const auto volumes = MatrixPackets();
    EXPECT_EQ(std::count(volumes.begin(), volumes.end(), Bytes{kCommand, 16, 1, 24}), 0);
    ASSERT_EQ(matrix->SetMute(zone, 1), 1);
    EXPECT_TRUE(Taken({kCommand, 24, 1, 1}));
    // A louder volume of a muted zone unmutes it first.
    zone->RegisterMute(1);
    ASSERT_EQ(matrix->SetZoneVolume(zone, 100), 1);
    EXPECT_EQ(zone->MuteState(), 0);
    EXPECT_TRUE(Taken({kCommand, 24, 1, 0}));
    // Tone steps go out only when they change: 50 percent is the step the zone starts at.
    EXPECT_EQ(matrix->AdjustSound(zone, 0, 50), 0);
    EXPECT_EQ(zone->SoundAttrib(0), 50);
    // Steps lie four percent apart around 50, cut toward zero: 100 gives 50 / 4 = 12 and 1 gives
    // -49 / 4 = -12, sent as the byte 0xF4. The return value is 0 whether or not a packet goes
    // out, so the packet counts below are the real check.
    EXPECT_EQ(matrix->AdjustSound(zone, 0, 100), 0);
    EXPECT_EQ(matrix->AdjustSound(zone, 0, 100), 0);
    EXPECT_EQ(matrix->AdjustSound(zone, 1, 1), 0);
    EXPECT_TRUE(Taken({kCommand, 18, 1, static_cast<std::uint8_t>(-12)}));
    const auto packets = MatrixPackets();
    EXPECT_EQ(std::count(packets.begin(), packets.end(), Bytes{kCommand, 17, 1, 12}), 1);
    EXPECT_EQ(std::count_if(packets.begin(), packets.end(), [](const Bytes& p) { return p == Bytes{kCommand, 17, 1, 0}; }), 0);
}

TEST_F(W3434FCommands, ListenModesAndTheirFailures) {
    LoadMatrix();
    CAudioZone* zone = matrix->Zone(2);
    // Modes 0 and 3 act on the zone alone, as commands 20 and 22 with the zone number 6. Modes 1
    // and 2 need a source or a group first, which the next cases leave out.
    EXPECT_EQ(matrix->ExecuteListenMode(nullptr, matrix->Zone(5), 0, 1), 1);
    EXPECT_TRUE(Taken({kCommand, 20, 6, 1}));
    EXPECT_EQ(matrix->ExecuteListenMode(nullptr, matrix->Zone(5), 3, 1), 1);
    EXPECT_TRUE(Taken({kCommand, 22, 6, 1}));
    // No source: whole-house music does not start, the attribute shows it inactive.
    EXPECT_EQ(matrix->ExecuteListenMode(nullptr, zone, 1, 1), 0);
    EXPECT_EQ(zone->SoundAttrib(3), 0);
    // No group: the group attribute is -1.
    EXPECT_EQ(matrix->ExecuteListenMode(nullptr, zone, 2, 1), 0);
    EXPECT_EQ(zone->SoundAttrib(4), -1);
    // With m_nWHM at 0 the zone takes no part in whole-house music. Even a stop is refused, and
    // attribute 3 becomes -1, as distinct from 0 for a zone that could take part but is inactive.
    zone->m_nWHM = 0;
    EXPECT_EQ(matrix->ExecuteListenMode(nullptr, zone, 1, 0), 0);
    EXPECT_EQ(zone->SoundAttrib(3), -1);
    zone->m_nWHM = 1;
    Playing(zone, 0);
    // Zone command 2 starts whole-house music just as listen mode 1 does, with the zone's current
    // source 0 sent as 1.
    ASSERT_EQ(matrix->ExecuteCommand(zone, 2), 1);
    EXPECT_TRUE(Taken({kCommand, 30, 0, 1}));
    // Stopping whole-house music sends nothing; every whole-house zone is told.
    CCallLog::Clear();
    EXPECT_EQ(matrix->ExecuteListenMode(nullptr, zone, 1, 0), 1);
    EXPECT_FALSE(matrix->WholeHouseActive());
    EXPECT_EQ(matrix->Zone(7)->SoundAttrib(3), 0);
    EXPECT_TRUE(Traced("> WHM Off"));
    EXPECT_TRUE(CCallLog::Contains("BroadcastZoneSoundAttribs(" + std::to_string(matrix->Zone(7)->ID()) + ", 0)"));
    // Zone commands 0 and 1.
    EXPECT_EQ(matrix->ExecuteCommand(zone, 0), 1);
    EXPECT_TRUE(Taken({kCommand, 22, 3, 1}));
    EXPECT_EQ(matrix->ExecuteCommand(zone, 1), 1);
    EXPECT_TRUE(Taken({kCommand, 22, 3, 0}));
    EXPECT_TRUE(matrix->CommandName(3) == "Group On");
    EXPECT_TRUE(matrix->CommandName(4) == "ERROR");
}

TEST_F(W3434FCommands, GlobalCommandsAndAllZonesOff) {
    LoadMatrix();
    // In the scene entries, the index less 10 gives the scene and the action: 13 leaves 3, so
    // scene 3 / 2 + 1 = 2 with action 3 % 2 = 1. Index 0 powers off zone number 0, which means all
    // zones.
    const std::pair<int, Bytes> commands[] = {{10, {kCommand, 31, 1, 0}}, {13, {kCommand, 31, 2, 1}}, {15, {kCommand, 31, 3, 1}},
                                              {16, {kCommand, 28, 0, 1}}, {17, {kCommand, 28, 0, 0}}, {0, {kCommand, 21, 0, 0}}};
    for (const auto& [index, packet] : commands) {
        EXPECT_EQ(matrix->ExecuteGlobalCommand(index), 1) << index;
        EXPECT_TRUE(Taken(packet)) << index;
    }
    // Index 17 is the last command, so 18 must fail and its name must read ERROR.
    EXPECT_EQ(matrix->ExecuteGlobalCommand(18), 0);
    EXPECT_TRUE(matrix->GlobalCommandName(9) == "Group 8 Off");
    EXPECT_TRUE(matrix->GlobalCommandName(15) == "House Scene 3 Restore");
    EXPECT_TRUE(matrix->GlobalCommandName(18) == "ERROR");
    CAudioZone* zone = matrix->Zone(0);
    zone->m_nGroup = 8;
    Playing(zone, 0);
    ASSERT_EQ(matrix->ExecuteListenMode(nullptr, zone, 2, 1), 1);
    // Group 8 Off has to clear the driver's own record of the group as well as send the packet, or
    // later source choices of the zone would still go to the group.
    ASSERT_EQ(matrix->ExecuteGlobalCommand(9), 1);
    EXPECT_FALSE(matrix->GroupActive(8));
    Playing(zone, 0);
    // Everything queued so far must be out before the packets are counted, or a late one would be
    // taken for part of the all-zones-off.
    Drain();
    const std::size_t before = MatrixPackets().size();
    EXPECT_EQ(matrix->TurnOffAllZones(), 1);
    EXPECT_FALSE(zone->IsOn());
    EXPECT_TRUE(Traced("AllZonesOff"));
    Drain();
    const auto packets = MatrixPackets();
    std::vector<Bytes> sent;
    std::copy_if(packets.begin() + static_cast<std::ptrdiff_t>(before), packets.end(), std::back_inserter(sent),
                 [](const Bytes& p) { return p[0] == kCommand; });
    // One packet with zone number 0 covers the whole matrix, and no zone gets a power-off of its
    // own. Queries are filtered out because the units' change reports may cause some.
    EXPECT_EQ(sent, (std::vector<Bytes>{{kCommand, 21, 0, 0}}));
}

// ---- reports

TEST_F(W3434FCommands, ASourceReachesTheUnitAndItsReportComesBack) {
    LoadMatrix();
    CAudioZone* zone = matrix->Zone(4);
    // This goes the full way round: command to the simulated unit, changed counter, query, report,
    // registered state. Zone(4) has sub-tag 2 + 4 = 6, and the query's 0x20 carries unit 0 in its
    // low digit.
    ASSERT_TRUE(matrix->SetZoneSource(4, 6));
    // The unit counts the change; the driver asks for exactly the zone's sub-tag.
    EXPECT_TRUE(Taken({kQuery, 0x20, 6}));
    ASSERT_TRUE(PassUntil([&] { return zone->ActiveSourceID() == matrix->Source(6)->ID(); }));
    EXPECT_TRUE(zone->IsOn());
    EXPECT_TRUE(Traced("> new source: IN 7"));
    const auto packets = MatrixPackets();
    // A single query shows that the counter block did not make the driver ask for zones that had
    // not changed.
    EXPECT_EQ(std::count_if(packets.begin(), packets.end(), [](const Bytes& p) { return p[0] == kQuery; }), 1);
}

TEST_F(W3434FCommands, ZoneReportsRegisterTheZonesState) {
    LoadMatrix();
    CAudioZone* zone = matrix->Zone(1);
    zone->RegisterIsOn(1, 1);
    // This command opens the 700 ms window in which a report may still carry the old volume. Mute,
    // tone and source from the same report are taken at once.
    ASSERT_EQ(matrix->SetZoneVolume(zone, 10), 1);
    // Within 700 ms of the volume command the report's volume is not believed.
    Status(1, Report(2, 3, 0x80 | 0x10 | 0x02, 40, 80, 0xF4, 3));
    EXPECT_NE(zone->RegisteredVolume(), 50);
    EXPECT_EQ(zone->MuteState(), 1);
    EXPECT_EQ(zone->SoundAttrib(0), 2);
    EXPECT_EQ(zone->SoundAttrib(1), 62);
    EXPECT_EQ(zone->SoundAttrib(2), 1);
    EXPECT_EQ(zone->ActiveSourceID(), matrix->Source(2)->ID());
    // One millisecond past the window the same volume counts: 40 * 100 / 80 = 50.
    Advance(701);
    Status(1, Report(2, 3, 0x80, 40, 80));
    EXPECT_EQ(zone->RegisteredVolume(), 50);
    EXPECT_EQ(zone->MuteState(), 0);
    // A report without a scale registers no volume.
    Status(1, Report(2, 3, 0x80, 40, 0));
    EXPECT_EQ(zone->RegisteredVolume(), 50);
    // Powered off: the source is remembered for the next turn-on.
    Status(1, Report(2, 3, 0));
    EXPECT_FALSE(zone->IsOn());
    EXPECT_EQ(zone->m_nSavedSourceIndex, 2);
    // A zone number the matrix does not have, a unit above 15, a sub-tag above 17.
    Status(1, Report(9, 5, 0x80));
    EXPECT_FALSE(matrix->Zone(7)->IsOn());
    const Bytes p = Report(1, 1, 0x80);
    // Unit 16 and sub-tag 18 are each one past the end. The report itself is a good one for zone
    // 1, so Zone(0) staying off proves that both calls were dropped.
    matrix->HandleStatus(16, 2, p.data(), 12);
    matrix->HandleStatus(0, 18, p.data(), 12);
    EXPECT_TRUE(Asserted("w3434freports", 21));
    EXPECT_FALSE(matrix->Zone(0)->IsOn());
}

TEST_F(W3434FCommands, CounterBlocksQueryExactlyTheChangedSubTags) {
    LoadMatrix();
    Bytes block(18, 0);
    // A block holds 18 counters. Byte 0 stands for the unit as a whole and the others are indexed
    // by sub-tag, so the changes in bytes 3 and 17 ask for sub-tags 3 and 17, and byte 0 itself
    // causes no query.
    block[0] = 1, block[3] = 1, block[17] = 4;
    matrix->HandleCounters(2, block.data(), 18);
    EXPECT_TRUE(Taken({kQuery, 0x22, 3}));
    EXPECT_TRUE(Taken({kQuery, 0x22, 17}));
    // Byte 0 unchanged: nothing changed, whatever the other bytes say.
    block[5] = 9;
    // The ignored block must not be stored either. Otherwise byte 5 would already match when byte
    // 0 moves on to 2, and the change in sub-tag 5 would be lost.
    matrix->HandleCounters(2, block.data(), 18);
    block[0] = 2;
    matrix->HandleCounters(2, block.data(), 18);
    EXPECT_TRUE(Taken({kQuery, 0x22, 5}));
    Drain();
    const auto packets = MatrixPackets();
    EXPECT_EQ(std::count_if(packets.begin(), packets.end(), [](const Bytes& p) { return p[0] == kQuery; }), 3);
    EXPECT_EQ(matrix->Counters(2)[5], 9);
    // A block of 17 bytes is one short and is refused with an assertion.
    matrix->HandleCounters(2, block.data(), 17);
    EXPECT_TRUE(Asserted("w3434freports", 59));
    // The startup after a configuration write clears the counters.
    matrix->SetStartup();
    // With the stored counters back at 0, the next nonzero counters differ again, so the state is
    // queried afresh.
    matrix->OnPostSystemInit();
    EXPECT_EQ(matrix->Counters(2)[5], 0);
    EXPECT_TRUE(Traced(">>> Startup"));
}

TEST_F(W3434FCommands, AudioDetectionSetsTheInputsOfTheControllerMadeOnce) {
    LoadMatrix();
    CSenseInputs* inputs = matrix->SenseInputs();
    ASSERT_NE(inputs, nullptr);
    EXPECT_EQ(inputs->ComponentType(), 17008);
    EXPECT_EQ(inputs->NPoints(), 16);
    // A second start must keep the same controller, since a new one would leave holders of the
    // first with a stale pointer.
    matrix->OnPostSystemInit();
    EXPECT_EQ(matrix->SenseInputs(), inputs);
    {
        auto lock = sim.Lock();
        sim.matrix.units[0].audio[2] = 1;
        // The raw values 1 and 3 both read back as state 1: the input tells whether there is
        // audio, not how much.
        sim.matrix.units[0].audio[15] = 3;
    }
    sim.SendMatrixChange(0);
    ASSERT_TRUE(PassUntil([&] { return inputs->IOByDeviceID(15)->State() == 1; }));
    EXPECT_EQ(inputs->IOByDeviceID(2)->State(), 1);
    EXPECT_EQ(inputs->IOByDeviceID(0)->State(), 0);
    EXPECT_TRUE(Traced(". Src 3  audio:1"));
}

// ---- configuration

class W3434FConfig : public qmtest::W3434FTest {};

TEST_F(W3434FConfig, ADualChassisInstallNumbersItsMap) {
    LoadMatrix(CW3434F::kDualType, 2);
    EXPECT_EQ(matrix->NZones(), 16);
    EXPECT_TRUE(matrix->Zone(15)->Name() == "Zone 16");
    EXPECT_EQ(matrix->Units(), 1);
    EXPECT_EQ(matrix->PhysicalUnits(), 2);
    // The map has a 16-byte line for each output. Byte 0 numbers the zones from 1 to 16 across
    // both chassis, which count as one unit.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(matrix->UnitMap()[static_cast<std::size_t>(16 * i)], i + 1);
        EXPECT_EQ(matrix->UnitMap()[static_cast<std::size_t>(16 * i + 2)], 1);
    }
    EXPECT_TRUE(matrix->Source(15)->ConfigName() == "IN 16");
    EXPECT_EQ(matrix->Image(0)[1], 0x64);
}

TEST_F(W3434FConfig, SavedDataReadsBackByVersion) {
    LoadMatrix(CW3434F::kDualType, 2);
    matrix->Array(1)[0] = 3;
    matrix->Array(13)[5] = 9;
    matrix->Array(12)[31] = 7;
    // Byte 1 is the value from which per-unit block 3 is derived for version 364, hence 0x11 in
    // that case and 0 in the later ones.
    matrix->UnitMap()[1] = 0x11, matrix->UnitMap()[3] = 0x33;
    matrix->Image(0)[100] = 0x5A;
    matrix->Zone(2)->SetName("Den");
    struct Case {
        int version;
        std::uint8_t zoneThreeNumber;  // array 1 of zone 3 after reading
        std::uint8_t block3;           // per-unit block 3, byte 0, derived from the map before 365
    };
    // Zone 3's number in array 1 is left unset. It comes back as 255 from 364 and 368 and as 0
    // from 369, while the 3 set for zone 1 survives in each case.
    for (const Case c : {Case{364, 255, 0x11}, Case{368, 255, 0}, Case{369, 0, 0}}) {
        {
            CQMFile file(u"\\matrix.dat");
            ASSERT_TRUE(file.Open(CQMFile::kWrite));
            ASSERT_TRUE(matrix->WriteData(&file, c.version));
        }
        CW3434F copy(matrix->Definition());
        CQMFile file(u"\\matrix.dat");
        ASSERT_TRUE(file.Open(CQMFile::kRead));
        ASSERT_EQ(copy.ReadData(&file, c.version), 1) << c.version;
        std::uint8_t more = 0;
        // No byte may be left over: reader and writer must agree on the length of each version, or
        // whatever follows in the file would be read from the wrong place.
        EXPECT_EQ(file.Read(&more, 1), 0) << c.version;
        EXPECT_EQ(copy.NZones(), 16);
        EXPECT_TRUE(copy.Zone(2)->Name() == "Den");
        EXPECT_EQ(copy.Array(1)[0], 3);
        EXPECT_EQ(copy.Array(1)[2], c.zoneThreeNumber) << c.version;
        EXPECT_EQ(copy.Array(13)[5], 9);
        EXPECT_EQ(copy.Array(12)[31], 7);
        EXPECT_EQ(copy.Image(0)[100], 0x5A);
        EXPECT_EQ(copy.UnitMap()[3], 0x33);
        CQMMSG request(0, 1), reply(0, 2);
        request.PutInt(0);
        CQMMSG asked(reinterpret_cast<const QMT_HEADER*>(request.Header()));
        copy.GetCustomData(&asked, &reply);
        CQMMSG read(reinterpret_cast<const QMT_HEADER*>(reply.Header()));
        // Skips to the per-unit blocks: three numbers, two 256-byte tables, then a word that is 1
        // when blocks follow. Each unit has three 16-byte blocks, so byte 32 is the first of block
        // 3.
        for (int i = 0; i < 3; ++i) read.X_GetInt();
        std::uint8_t skipped[512];
        read.GetData(skipped, 512);
        EXPECT_EQ(read.X_GetInt(), 1);
        std::uint8_t blocks[48] = {};
        read.GetData(blocks, 48);
        EXPECT_EQ(blocks[32], c.block3) << c.version;
    }
}

TEST_F(W3434FConfig, CustomDataRoundTripsAndPlacesTheZonesOnTheirOutputs) {
    LoadMatrix();
    matrix->Array(4)[2] = 70;
    matrix->Array(3)[2] = 5;
    matrix->Image(0)[16 * 4] = 3;  // output 4 feeds zone 3
    matrix->Image(0)[16 * 4 + 14] = 0x81;
    CQMMSG ignored(0, 1), none(0, 2);
    // A request for anything but 0 is left unanswered here, with an empty reply.
    ignored.PutInt(1);
    CQMMSG other(reinterpret_cast<const QMT_HEADER*>(ignored.Header()));
    matrix->GetCustomData(&other, &none);
    EXPECT_EQ(none.DataSize(), 0);
    CQMMSG request(0, 1), reply(0, 2);
    request.PutInt(0);
    CQMMSG asked(reinterpret_cast<const QMT_HEADER*>(request.Header()));
    matrix->GetCustomData(&asked, &reply);
    EXPECT_TRUE(Traced("QMM_AUDIO_GETCUSTOMDATAQ(0)"));
    // The reply as a configuration client sends it back: the unit count, a skipped word, the rest.
    CQMMSG out(reinterpret_cast<const QMT_HEADER*>(reply.Header()));
    CQMMSG back(0, 3);
    back.PutInt(out.X_GetInt());
    back.PutInt(0);
    for (int i = 0; i < 2; ++i) back.PutInt(out.X_GetInt());
    std::uint8_t block[256];
    // The record puts a word before each 256-byte table that the reply does not have, so the reply
    // cannot be sent back unchanged.
    back.PutInt(1);
    out.GetData(block, 256);
    back.PutData(block, 256);
    back.PutInt(1);
    out.GetData(block, 256);
    back.PutData(block, 256);
    const int hasBlocks = out.X_GetInt();
    back.PutInt(hasBlocks);
    out.GetData(block, 48);
    back.PutData(block, 48);
    const int n = out.X_GetInt();
    back.PutInt(n);
    std::vector<std::uint8_t> arrays(static_cast<std::size_t>(15 * n));
    out.GetData(arrays.data(), 15 * n);
    back.PutData(arrays.data(), 15 * n);
    const int names = out.X_GetInt();
    EXPECT_EQ(names, 16);
    back.PutInt(names);
    for (int i = 0; i < names; ++i) back.PutString(out.GetString());
    CQMMSG in(reinterpret_cast<const QMT_HEADER*>(back.Header()));
    CCallLog::Clear();
    matrix->SetCustomData(&in);
    EXPECT_TRUE(CCallLog::Contains("NotifyWrite()"));
    auto* zone = matrix->MatrixZone(2);
    EXPECT_EQ(zone->MaxVolume(), 70);
    EXPECT_EQ(zone->m_nGroup, 5);
    EXPECT_EQ(zone->m_nUnit, 0);
    EXPECT_EQ(zone->m_nOutput, 4);
    EXPECT_EQ(matrix->MatrixZone(0)->m_nOutput, CW3434FZone::kNoLine);
}

TEST_F(W3434FConfig, UnitCountsAboveSixteenAreCut) {
    LoadMatrix();
    CQMMSG record(0, 1);
    // The nine words are a complete record: unit count, skipped word, two numbers, then zeros for
    // both tables, the blocks, the arrays and the names, so no data follows any of them.
    for (int value : {17, 0, 0, 0, 0, 0, 0, 0, 0}) record.PutInt(value);
    CQMMSG in(reinterpret_cast<const QMT_HEADER*>(record.Header()));
    matrix->SetCustomData(&in);
    EXPECT_EQ(matrix->Units(), 16);
    EXPECT_TRUE(Asserted("w3434fconfig", 30));
}

TEST_F(W3434FConfig, ZoneAndSourceCountsGrowAndShrink) {
    LoadMatrix();
    // The return value is the change in count, 10 - 8 = 2 and later 4 - 10 = -6. The arrays must
    // follow the count: array 12 holds two entries a zone, and a new zone starts with a maximum
    // volume of 100.
    EXPECT_EQ(matrix->ResetNZones(10), 2);
    EXPECT_TRUE(matrix->Zone(9)->Name() == "Zone 10");
    EXPECT_NE(matrix->Zone(9)->ID(), 0);
    EXPECT_EQ(matrix->Array(4)[9], 100);
    EXPECT_EQ(matrix->Array(12).size(), 20u);
    EXPECT_EQ(matrix->ResetNZones(4), -6);
    EXPECT_EQ(matrix->NZones(), 4);
    EXPECT_EQ(matrix->Array(2).size(), 4u);
    EXPECT_EQ(matrix->ResetNSources(18), 2);
    EXPECT_TRUE(matrix->Source(17)->ConfigName() == "IN 18");
    EXPECT_EQ(matrix->ResetNSources(12), -6);
    EXPECT_EQ(matrix->MaxSources(), 12);
}

}  // namespace
