// The zone controller's receiving half: polls, text reports, zone-status records and keypad lines.
#include "kevafixture.h"

#include "drivers/kevadrv/kevacommand.h"
#include "drivers/kevadrv/r47io.h"
#include "drivers/kevadrv/r47zone.h"
#include "varkel/links/bridge.h"
#include "varkel/io/iopoint.h"

namespace {

class KevaReports : public KevaTest {
protected:
    CAudioZone* Zone(int n) { return R47()->Zone(n - 1); }
    std::string Id(int n) { return std::to_string(Zone(n)->ID()); }
    // Lets the link take the first poll's answers, so that reports sent now are read at once.
    void Quiet() { ASSERT_TRUE(Settle()); CCallLog::Clear(); }
    // A report from the device, read and handed to the controller.
    void Report(const std::string& bytes) {
        const int before = Link()->CommThread()->GetStatistics().nBytesReceived;
        bus.Send(bytes);
        const int expected = before + static_cast<int>(bytes.size());
        ASSERT_TRUE(PassUntil([&] { return Link()->CommThread()->GetStatistics().nBytesReceived >= expected; }));
    }
    static std::string Record(int number, int b1, int b2, int step, int treble, int bass) {
        return std::string{static_cast<char>(number), static_cast<char>(b1), static_cast<char>(b2),
                           static_cast<char>(step), static_cast<char>(treble), static_cast<char>(bass)};
    }
    // A status report whose first record is given; the others repeat the device's own.
    std::string StatusFrame(int chassis, const std::string& first) {
        auto lock = bus.Lock();
        std::string frame = device->Answer("QRY," + std::to_string(chassis) + "?");
        return frame.replace(11, 6, first);
    }
};

TEST_F(KevaReports, FirstIdlePassPollsThenEveryTwoSecondsOfQuiet) {
    BuildZoneController(10012, Family::R47, 2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(bus.Lines(), (std::vector<std::string>{"&R47,QRY,1?", "&R47,ASD,1?", "&R47,VSD,1?", "&R47,STI,1?",
                                                     "&R47,QRY,2?", "&R47,ASD,2?", "&R47,VSD,2?", "&R47,STI,2?"}));
    clock.Advance(2000);
    Passes(5);
    EXPECT_EQ(Count("&R47,QRY,1?"), 1);
    // A priority command on the link holds the poll back.
    Link()->AddPriorityCommand(new CKEVACommand("&R47,DND,1,0", 1, 0));
    clock.Advance(1);
    system->IdlePass();
    EXPECT_EQ(Link()->NNormalCommands(), 0);
    ASSERT_TRUE(PassUntilLine("&R47,QRY,1?", 2));
}

TEST_F(KevaReports, TextReportsRegisterState) {
    BuildZoneController(10005, Family::R47, 1);
    Quiet();
    Report("&R47,PWR,3,1\r");
    EXPECT_TRUE(Zone(3)->IsOn());
    Report("&R47,SRC,3,2\r");
    EXPECT_TRUE(CCallLog::Contains("RegisterCurrentSource(" + Id(3) + ", " + std::to_string(R47()->Source(1)->ID()) + ")"));
    Report("&R47,SRC,3,13\r");  // the zone's own input
    EXPECT_EQ(Zone(3)->ActiveSourceID(), R47()->Source(12 + 2)->ID());
    Report("&R47,VOL,3,40\r");
    EXPECT_EQ(Zone(3)->RegisteredVolume(), 40);
    EXPECT_EQ(Zone(3)->m_nDeviceStep, 29);
    Report("&R47,BAS,3,0\r");
    EXPECT_EQ(Zone(3)->SoundAttrib(0), 50);
    EXPECT_TRUE(CCallLog::Contains("BroadcastZoneSoundAttribs(" + Id(3) + ", 0)"));
    Report("&R47,TRE,3,-18\r");
    EXPECT_EQ(Zone(3)->SoundAttrib(1), 0);
    Report("&R47,SRCNAM,2,CD\r");
    EXPECT_TRUE(R47()->Source(1)->DisplayName() == "CD");
    EXPECT_TRUE(CCallLog::Contains("NotifyWrite()"));
    Report("&R47,SRC,3,0\r");
    EXPECT_FALSE(Zone(3)->IsOn());
    Report("&R47,PWR,3,x\r");  // not a number: off
    EXPECT_FALSE(Zone(3)->IsOn());
}

TEST_F(KevaReports, ReportsForMissingZonesOrSources) {
    BuildZoneController(10076, Family::R39, 1);
    Quiet();
    Report("&R39,PWR,7,1\r");
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(kevar47, 4053)"));
    Report("&R39,VOL,0,1\r");
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(kevar47, 4124)"));
    Report("&R39,SRC,2,9\r");
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(kevar47, 4102)"));
    EXPECT_TRUE(CCallLog::Contains("RegisterIsOn(" + Id(2) + ", 0, 0)"));
    Report("&R39,BAS,1,-6\r");
    EXPECT_EQ(Zone(1)->SoundAttrib(0), 2);
}

// An "AUD" report of "A/V" puts the zone in matrix mode: its audio source is asked for again.
TEST_F(KevaReports, MatrixModeAsksAgain) {
    BuildZoneController(10005, Family::R47, 1);
    Quiet();
    Report("&R47,AUD,2,A/V\r");
    ASSERT_TRUE(PassUntilLine("&R47,AUD,2?"));
    Report("&R47,SRC,2,a/v\r");
    EXPECT_EQ(Count("&R47,AUD,2?"), 1);
    EXPECT_FALSE(Zone(2)->IsOn());
}

TEST_F(KevaReports, ZoneStatusOfTheSecondChassis) {
    BuildZoneController(10012, Family::R47, 2);
    {
        auto lock = bus.Lock();
        device->Zone(9).power = 1;
        device->Zone(9).source = 13;  // local input: source code 7, extension 7
        device->Zone(9).mute = 1;
        device->Zone(9).wholeHouse = 1;
        device->Zone(9).step = 24;
        device->Zone(9).treble = 6;
    }
    clock.Advance(801);  // no volume command for that long
    ASSERT_TRUE(Settle());
    CAudioZone* zone = Zone(9);
    EXPECT_EQ(zone->ActiveSourceID(), R47()->Source(12 + 8)->ID());
    EXPECT_TRUE(zone->MuteState());
    EXPECT_EQ(zone->SoundAttrib(3), 1);
    EXPECT_EQ(zone->SoundAttrib(1), 66);  // byte 20: (20 - 4) x 100 / 24
    EXPECT_EQ(zone->RegisteredVolume(), 50);
    EXPECT_EQ(zone->m_nDeviceStep, 24);
    EXPECT_FALSE(Zone(10)->IsOn());
}

// A record out of its place, first or anywhere later: none of the report is registered.
TEST_F(KevaReports, StatusRecordsOutOfPlaceDropTheReport) {
    BuildZoneController(10012, Family::R47, 2);
    Quiet();
    Report(StatusFrame(2, Record(10, 1, 0, 48, 16, 16)));
    std::string frame = StatusFrame(1, Record(1, 1, 0, 24, 16, 16));
    frame.replace(11 + 5 * 6, 6, Record(12, 1, 0, 30, 16, 16));
    Report(frame);
    EXPECT_EQ(CCallLog::Count("RegisterIsOn("), 0);
    EXPECT_EQ(CCallLog::Count("RegisterSourceIsOn("), 0);
    EXPECT_EQ(CCallLog::Count("RegisterVolume("), 0);
    EXPECT_NE(root.ReadFile(CSystem::kTraceFile).find("WARNING: Zone Index doesn't match"), std::string::npos);
    // Six records where an R47 has eight: every "QRY" frame is cut by its length, here an R39's.
    Report("&R39,QRY,1," + std::string(36, '\x01') + "\r");
    EXPECT_NE(root.ReadFile(CSystem::kTraceFile).find("WARNING: Bad QRY Data"), std::string::npos);
}

// The trace of a received line shows every byte, the raw records' NUL bytes as dots too.
TEST_F(KevaReports, TheReceivedTraceShowsEveryByte) {
    BuildZoneController(10005, Family::R47, 1);
    Quiet();
    Report(StatusFrame(1, Record(1, 1, 0, 24, 16, 16)));
    const std::string trace = root.ReadFile(CSystem::kTraceFile);
    const std::size_t at = trace.rfind("RECV: QRY,1,");
    ASSERT_NE(at, std::string::npos);
    const std::string line = trace.substr(at, trace.find('\n', at) - at);
    EXPECT_EQ(line.size(), std::string("RECV: QRY,1,").size() + 48) << line;
    EXPECT_EQ(line.find('\0'), std::string::npos);
}

// A zone-status frame cut short ("&R47,QRY,1," and 20 bytes, then silence) is dropped when the
// next frame begins: nothing of it is registered, and the next poll's answer is read whole.
TEST_F(KevaReports, AFrameCutShortIsDroppedWhereTheNextBegins) {
    BuildZoneController(10005, Family::R47, 1);
    {
        auto lock = bus.Lock();
        device->Zone(1).power = 1;
        device->Zone(1).step = 24;  // volume 50
    }
    clock.Advance(801);  // no volume command for that long
    Quiet();
    ASSERT_EQ(Zone(1)->RegisteredVolume(), 50);
    const std::string frame = StatusFrame(1, Record(1, 1, 0, 24, 16, 16));
    Report(frame.substr(0, 11 + 20));
    clock.Advance(2001);
    ASSERT_TRUE(PassUntilLine("&R47,QRY,1?", 2));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Zone(1)->RegisteredVolume(), 50);
    for (int n = 2; n <= 8; ++n) EXPECT_EQ(CCallLog::Count("RegisterVolume(" + Id(n) + ", "), 0) << "zone " << n;
    EXPECT_EQ(root.ReadFile(CSystem::kTraceFile).find("WARNING: Zone Index doesn't match"), std::string::npos);
}

TEST_F(KevaReports, Zone32IsNumberZero) {
    BuildZoneController(10014, Family::R47, 4);
    Quiet();
    std::string frame = StatusFrame(4, Record(25, 2, 0, 48, 16, 16));
    frame.replace(11 + 7 * 6, 6, Record(0, 3, 0, 48, 16, 16));
    Report(frame);
    EXPECT_EQ(Zone(32)->ActiveSourceID(), R47()->Source(2)->ID());
    EXPECT_EQ(Zone(25)->ActiveSourceID(), R47()->Source(1)->ID());
}

// A volume the user has just set is not undone by a report within 800 ms; the same step is no news.
TEST_F(KevaReports, ReportedVolumeRespectsARecentCommand) {
    BuildZoneController(10005, Family::R47, 1);
    Quiet();
    clock.Advance(801);
    Report(StatusFrame(1, Record(1, 1, 0, 24, 16, 16)));
    EXPECT_EQ(Zone(1)->RegisteredVolume(), 50);
    CCallLog::Clear();
    Report(StatusFrame(1, Record(1, 1, 0, 24, 16, 16)));
    EXPECT_EQ(CCallLog::Count("RegisterVolume("), 0);
    R47()->SetZoneVolume(Zone(1), 80);
    ASSERT_TRUE(PassUntilLine("&R47,VOL,1,80"));
    Report(StatusFrame(1, Record(1, 1, 0, 30, 16, 16)));
    EXPECT_EQ(Zone(1)->RegisteredVolume(), 50);
    EXPECT_EQ(CCallLog::Count("RegisterVolume(" + Id(1) + ", "), 0);
    clock.Advance(801);
    Report(StatusFrame(1, Record(1, 1, 0, 30, 16, 16)));
    EXPECT_EQ(Zone(1)->RegisteredVolume(), 37);
}

// Bass byte 16 is position 50 exactly; 17 is a change. The R39 allows one step of difference.
TEST_F(KevaReports, ToneToleranceByFamily) {
    BuildZoneController(10005, Family::R47, 1);
    Quiet();
    Zone(1)->SoundAttrib(0, 50);
    Zone(1)->SoundAttrib(1, 50);
    CCallLog::Clear();
    Report(StatusFrame(1, Record(1, 0, 0, 48, 16, 16)));
    EXPECT_FALSE(CCallLog::Contains("BroadcastZoneSoundAttribs(" + Id(1)));
    Report(StatusFrame(1, Record(1, 0, 0, 48, 16, 17)));
    EXPECT_EQ(Zone(1)->SoundAttrib(0), 54);
    EXPECT_TRUE(CCallLog::Contains("BroadcastZoneSoundAttribs(" + Id(1)));
}

TEST_F(KevaReports, SenseReportsSetInputPoints) {
    BuildZoneController(10012, Family::R47, 2);
    Quiet();
    Report("&R47,STI,2,0101\r");
    CR47Input* inputs = R47()->SenseInputs();
    ASSERT_NE(inputs, nullptr);
    EXPECT_EQ(inputs->IOByDeviceID(0x10100)->State(), 0);
    EXPECT_EQ(inputs->IOByDeviceID(0x10101)->State(), 1);
    EXPECT_EQ(inputs->IOByDeviceID(0x10103)->State(), 1);
    Report("&R47,ASD,1,001\r");
    EXPECT_EQ(inputs->IOByDeviceID(0x30002)->State(), 1);
    Report("&R47,VSD,1,1\r");
    EXPECT_EQ(inputs->IOByDeviceID(0x20000)->State(), 1);
}

// Keypads on the bus: the core hands their lines over as peer data.
TEST_F(KevaReports, KeypadLinesFromPeers) {
    BuildZoneController(10005, Family::R47, 1);
    Quiet();
    auto peer = [&](const std::string& line) {
        Link()->ProcessPeerSendData(reinterpret_cast<const std::uint8_t*>(line.data()), static_cast<int>(line.size()));
        system->IdlePass();
    };
    Zone(4)->RegisterVolume(20);
    peer("&R47,KEY,4,37\r");
    EXPECT_EQ(Zone(4)->RegisteredVolume(), 21);
    EXPECT_EQ(Zone(4)->m_nDeviceStep, R47()->VolumeStep(21));
    Zone(4)->RegisterVolume(0);
    peer("&R47,KEY,4,36\r");
    EXPECT_EQ(Zone(4)->RegisteredVolume(), 0);
    peer("&R47,KEY,4,50\r");
    EXPECT_EQ(Zone(4)->ActiveSourceID(), R47()->Source(2)->ID());
    peer("&R47,KEY,4,1\r");
    EXPECT_FALSE(Zone(4)->IsOn());
    peer("&R47,KEY,9,50\r&R47,VOL,4,90\r");
    EXPECT_NE(Zone(4)->RegisteredVolume(), 90);
}

}  // namespace
