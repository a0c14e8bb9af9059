// The DVD changer against its simulator: the start-up packets, one acknowledged command at a
// time with its resends, the idle presence poll, the reports that keep the slot table and its
// saving, and bad input from the line.
#include "sonyfixture.h"

#include "varkel/audio/disc.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using Mode = qmtest::Sony400Simulator::Mode;

std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out.push_back(static_cast<char>(b));
    return out;
}

class ChangerTest : public SonyTest {
protected:
    // Starts with the changer answering and waits until the start-up packets are through.
    void StartAnswered() {
        Start();
        ASSERT_TRUE(PassUntil([&] { return Changer([](auto& sim) { return sim.packets.size() >= 4; }) && changer->m_nCurrentDisc == 1; }));
        Passes(5);
    }
    int Packets() { return Changer([](auto& sim) { return static_cast<int>(sim.packets.size()); }); }
    std::string LastPacket() { return Changer([](auto& sim) { return sim.packets.back(); }); }
    // Waits until the changer has taken count packets.
    bool Took(int count) { return CommUntil([&] { return Packets() >= count; }); }
};

TEST_F(ChangerTest, ConnectionSwitchesOnSetsUpAndAsksForDiscsAndStatus) {
    Changer([](auto& sim) {
        sim.slots[0].loaded = true;
        sim.slots[80].loaded = true;
        return 0;
    });
    StartAnswered();
    EXPECT_EQ(Changer([](auto& sim) { return sim.packets; }),
              (std::vector<std::string>{Bytes({0x02, 0x03, 0xD0, 0x60, 0x01, 0xCC}), Bytes({0x02, 0x03, 0xD0, 0x62, 0x02, 0xC9}),
                                        Bytes({0x02, 0x02, 0xD0, 0x8C, 0xA2}), Bytes({0x02, 0x02, 0xD0, 0x82, 0xAC})}));
    ASSERT_NE(changer->Disc(80), nullptr);
    EXPECT_EQ(changer->Disc(0)->m_bLoaded, 1);
    EXPECT_EQ(changer->Disc(80)->m_bLoaded, 1);
    EXPECT_TRUE(changer->Disc(80)->Name() == "Disc: 81");
    EXPECT_EQ(changer->Disc(1)->m_bLoaded, 0);
    EXPECT_EQ(changer->Disc(400), nullptr);
    EXPECT_TRUE(CCallLog::Contains("BroadcastStatus(" + std::to_string(changer->ID()) + ", 1, 1001)"));
    EXPECT_GT(TraceCount(". new disk: Disc: 81"), 0);
}

TEST_F(ChangerTest, CommandsGoOneAtATimeAndAPlayReportBecomesThePlayersState) {
    StartAnswered();
    const int before = Packets();
    EXPECT_EQ(changer->ExecuteCommand(1852, 0), 1);
    EXPECT_EQ(changer->ExecuteCommand(1849, 123), 1);
    EXPECT_EQ(changer->ExecuteCommand(1861, 0), 0);
    ASSERT_TRUE(Took(before + 2));
    EXPECT_EQ(Changer([&](auto& sim) { return sim.packets[static_cast<std::size_t>(before)]; }), Bytes({0x02, 0x02, 0xD0, 0x12, 0x1C}));
    EXPECT_EQ(LastPacket(), Bytes({0x02, 0x09, 0xD0, 0x4A, 0x01, 0x23, 0x00, 0x01, 0x00, 0x01, 0x01, 0xB6}));
    EXPECT_TRUE(CCallLog::Contains("RegisterEvent(" + std::to_string(changer->ID()) + ", 2295, 0)"));
    const std::string status = "BroadcastStatus(" + std::to_string(changer->ID()) + ", 123, 1002)";
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(status); }));
    EXPECT_EQ(changer->m_nPlayMode, CDVDPlayer::kPlayModePlay);
    EXPECT_EQ(changer->CommandValid(1844), 1);
    EXPECT_EQ(changer->CommandValid(1896), 1);
    EXPECT_EQ(changer->CommandValid(1940), 0);
}

TEST_F(ChangerTest, UnansweredCommandIsWrittenAgainAfterEachTimeOutAndDroppedAfterTheSixth) {
    StartAnswered();
    Changer([](auto& sim) { return sim.mode = Mode::kSilent; });
    const int before = Packets();
    changer->ExecuteCommand(1853, 0);
    changer->ExecuteCommand(1858, 0);
    ASSERT_TRUE(Took(before + 1));
    for (int write = 2; write <= 6; ++write) {
        clock.Advance(250);
        Passes(3);
        EXPECT_EQ(Packets(), before + write - 1) << "held within 250 ms";
        clock.Advance(1);
        system->CommPass();  // the time-out
        ASSERT_TRUE(Took(before + write));
        EXPECT_EQ(LastPacket(), Bytes({0x02, 0x02, 0xD0, 0x14, 0x1A}));
    }
    clock.Advance(251);
    system->CommPass();  // sixth time-out: dropped
    ASSERT_TRUE(Took(before + 7));
    EXPECT_EQ(LastPacket(), Bytes({0x02, 0x02, 0xD0, 0x13, 0x1B}));
    EXPECT_EQ(TraceCount("WARNING: Timeout waiting for ACK"), 6);
}

TEST_F(ChangerTest, RefusedCommandIsResentAndADamagedPacketDoesNotEndTheWait) {
    StartAnswered();
    Changer([](auto& sim) { return sim.mode = Mode::kNack; });
    const int before = Packets();
    changer->ExecuteCommand(1854, 0);
    ASSERT_TRUE(Took(before + 6));  // refused six times, written six times
    Passes(10);
    EXPECT_EQ(Packets(), before + 6);
    EXPECT_EQ(TraceCount("NACK"), 6);

    Changer([](auto& sim) { return sim.mode = Mode::kSilent; });
    changer->ExecuteCommand(1855, 0);
    ASSERT_TRUE(Took(before + 7));
    std::string damaged = qmtest::Sony400Simulator::Packet(0x82, {0x00, 0x07, 1, 0, 1, 0, 0x11, 0});
    damaged.back() = static_cast<char>(damaged.back() + 1);
    ASSERT_TRUE(changerWire->Send(damaged));
    ASSERT_TRUE(PassUntil([&] { return TraceCount("WARNING: Bad Checksum") > 0; }));
    EXPECT_NE(changer->m_nCurrentDisc, 7);
    clock.Advance(251);
    system->CommPass();
    ASSERT_TRUE(Took(before + 8));  // the wait went on until its time-out
    EXPECT_EQ(LastPacket(), Bytes({0x02, 0x02, 0xD0, 0x10, 0x1E}));
}

TEST_F(ChangerTest, IdleChangerIsAskedForItsDiscsEveryTenSeconds) {
    StartAnswered();
    const int presence = Changer([](auto& sim) { return sim.Count(0x8C); });
    clock.Advance(9999);
    Passes(5);
    EXPECT_EQ(Changer([](auto& sim) { return sim.Count(0x8C); }), presence);
    clock.Advance(1);
    ASSERT_TRUE(PassUntil([&] { return Changer([](auto& sim) { return sim.Count(0x8C); }) == presence + 1; }));
}

TEST_F(ChangerTest, ReportsFillTheSlotTableWhichIsSavedAndReadBackAfterARestart) {
    Changer([](auto& sim) {
        sim.slots[4].loaded = true;
        sim.slots[4].name = "Harbour Lights";
        sim.slots[4].titles = {{1530, 12010}, {7}};
        return 0;
    });
    StartAnswered();
    const std::string info = "BroadcastDiscInfo(" + std::to_string(changer->ID()) + ")";
    std::string reports = Changer([](auto& sim) {
        std::string out = sim.TextPacket(5);
        for (const std::string& packet : sim.ChapterPackets(5)) out += packet;
        return out;
    });
    ASSERT_TRUE(changerWire->Send(reports));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(info) && changer->Disc(4)->NTitles() == 2; }));
    EXPECT_TRUE(changer->Disc(4)->Name() == "Harbour Lights");
    ASSERT_EQ(changer->Disc(4)->Title(0)->NChapters(), 2);
    EXPECT_EQ(changer->Disc(4)->Title(0)->Chapter(1).nValue, 12010);
    EXPECT_TRUE(changer->Disc(4)->Title(0)->Chapter(1).strName == "Chapter 2");

    Start();  // a restart of the core
    EXPECT_TRUE(changer->Disc(4)->Name() == "Harbour Lights");
    EXPECT_EQ(changer->Disc(4)->m_bLoaded, 1);
    ASSERT_EQ(changer->Disc(4)->NTitles(), 2);
    EXPECT_EQ(changer->Disc(4)->Title(1)->Chapter(0).nValue, 7);
}

// The line hands on whatever has arrived since the last read: a burst larger than the receive
// buffer while the comm thread was busy, or a packet cut anywhere, with pauses between its pieces.
TEST_F(ChangerTest, ReportsArriveWholeFromABurstLargerThanTheBufferOrFromPiecesWithPauses) {
    StartAnswered();
    constexpr int kDiscs = 6;
    for (const auto& [label, piece] : {std::pair{"Piece ", std::size_t{23}}, {"Burst ", std::string::npos}}) {
        const std::string name = label;  // a lambda cannot take a structured binding with every compiler
        const std::string reports = Changer([name](auto& sim) {
            std::string out;
            for (int disc = 1; disc <= kDiscs; ++disc) {
                sim.slots[static_cast<std::size_t>(disc - 1)].name = name + std::to_string(disc);
                out += sim.TextPacket(disc);
            }
            return out;
        });
        ASSERT_GT(reports.size(), 256u);
        // The comm thread runs only in passes: a burst waits on the line whole until the next.
        for (std::size_t at = 0; at < reports.size(); at += piece) {
            ASSERT_TRUE(changerWire->Send(reports.substr(at, piece)));
            Passes(2);
        }
        EXPECT_TRUE(PassUntil([&] {
            for (int disc = 1; disc <= kDiscs; ++disc)
                if (NarrowText(changer->Disc(disc - 1)->Name()) != name + std::to_string(disc)) return false;
            return true;
        })) << name;
    }
    EXPECT_EQ(TraceCount("WARNING: Buffer Overflow"), 0);
}

TEST_F(ChangerTest, ShortBrokenAndOutOfRangeReportsChangeNothing) {
    StartAnswered();
    using Sim = qmtest::Sony400Simulator;
    std::string noise = Bytes({0x00, 0x41, 0x02});             // stray bytes, then a cut start
    noise = Sim::Packet(0x82, {0x00, 0x05, 0x11}) +             // status without its play byte
            Sim::Packet(0x90, {0x04, 0x01}) +                   // text for slot 401
            Sim::Packet(0x8C, {0x05, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}) +  // block 5
            Sim::Packet(0x8B, {0x00}) + noise;
    ASSERT_TRUE(changerWire->Send(noise));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("AssertWrap(sony400, 764)"); }));
    Passes(5);
    EXPECT_EQ(changer->m_nCurrentDisc, 1);
    for (int i = 0; i < 400; ++i) ASSERT_EQ(changer->Disc(i)->m_bLoaded, 0) << i;
    // A flood of packet starts is cut into damaged packets of five bytes, not held.
    ASSERT_TRUE(changerWire->Send(std::string(300, '\x02')));
    ASSERT_TRUE(PassUntil([&] { return TraceCount("WARNING: Bad Checksum") >= 60; }));
    // The line goes on: a status report still becomes the state.
    ASSERT_TRUE(changerWire->Send(std::string(60, '\x00') + Sim::Packet(0x82, {0x00, 0x09, 1, 0, 1, 0, 0x12, 0})));
    ASSERT_TRUE(PassUntil([&] { return changer->m_nCurrentDisc == 9 && changer->m_nPlayMode == CDVDPlayer::kPlayModePause; }));
}

}  // namespace
