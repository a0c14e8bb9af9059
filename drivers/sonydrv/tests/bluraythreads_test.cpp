// The Blu-ray changer's worker threads on the fake clock: the disc check after a reload, and the
// scan that plays the discs in turn, waits for each to play and stops; then the whole database
// after a restart of the core.
#include "blurayfixture.h"

namespace {

class BlurayThreadsTest : public BlurayTest {
protected:
    // Passes until n status reports have been handled.
    bool StatusReports(int n) { return PassUntil([&] { return Traced("RECV CMD MESSAGE: 82") >= n; }); }
    int Selected() { return Count(0x4A); }
    std::string SelectedDisc(int i) {
        return Sim([i](auto& s) {
            int seen = 0;
            for (const std::string& packet : s.packets)
                if (static_cast<std::uint8_t>(packet[3]) == 0x4A && seen++ == i) return packet.substr(4, 2);
            return std::string();
        });
    }
};

TEST_F(BlurayThreadsTest, AReloadAsksForTheLoadedDiscsThirtySecondsAfterItEnds) {
    Start();
    const int asked = Count(0x8C);
    const int reports = Traced("RECV CMD MESSAGE: 82");
    ASSERT_TRUE(Report([](auto& s) { return s.StatusPacket(0x20); }));  // done, without a loading phase: nothing
    ASSERT_TRUE(StatusReports(reports + 1));
    ASSERT_TRUE(Report([](auto& s) { return s.ReloadPackets() + s.StatusPacket(0x20); }));
    ASSERT_TRUE(StatusReports(reports + 4));
    clock.Advance(29999);
    Passes(20);
    EXPECT_EQ(Count(0x8C), asked);
    clock.Advance(1);
    ASSERT_TRUE(PassUntil([&] { return Count(0x8C) == asked + 1; }));
    EXPECT_EQ(LastPacket(), Bytes({0x02, 0x03, 0x80, 0x8C, 0x00, 0xF1}));
    clock.Advance(30000);
    Passes(20);
    EXPECT_EQ(Count(0x8C), asked + 1);  // started once
}

TEST_F(BlurayThreadsTest, AScanPlaysEachDiscSoItsTextArrivesThenStopsAndAllSurvivesARestart) {
    Sim([](auto& s) {
        const char* titles[] = {"Zebra Crossing", "Harbour", "Apple Days"};
        const char* genres[] = {"Drama", "Action", ""};
        for (int i = 0; i < 3; ++i) {
            Simulator::Slot& slot = s.slots[static_cast<std::size_t>(i * 7)];
            slot.loaded = true;
            slot.title = titles[i];
            slot.genre = genres[i];
            slot.id1 = "ID-" + std::to_string(i);
        }
        return 0;
    });
    Start();
    ASSERT_EQ(DiscCount(), 3);
    EXPECT_EQ(changer->ExecuteCommand(1944, 0), 1);
    ASSERT_TRUE(PassUntil([&] { return Selected() == 3 && Count(0x8D) == 3 && gateway.Count() == 3; }));
    // In list order, which is by name: "Slot 1 : Unknown", "Slot 15 : ...", "Slot 8 : ...".
    EXPECT_EQ(SelectedDisc(0) + SelectedDisc(1) + SelectedDisc(2), Bytes({0x00, 0x01, 0x00, 0x15, 0x00, 0x08}));
    ASSERT_TRUE(PassUntil([&] { return DiscOfSlot(14)->Name() == "Apple Days"; }));
    EXPECT_EQ(DiscOfSlot(0)->m_nGenreID, 2);
    EXPECT_EQ(DiscOfSlot(7)->m_nGenreID, 3);
    EXPECT_EQ(DiscOfSlot(14)->m_nGenreID, 0);  // reported without a genre: "Unknown"
    EXPECT_EQ(NarrowText(DiscOfSlot(7)->DiscUID), "ID-1");

    // The last disc playing, the stop follows, by the device number.
    ASSERT_TRUE(PassUntil([&] { return Count(0x14) == 1; }));
    EXPECT_EQ(Sim([](auto& s) {
                  for (const std::string& packet : s.packets)
                      if (packet[3] == 0x14) return packet;
                  return std::string();
              }),
              Bytes({0x02, 0x03, 0x81, 0x14, 0x00, 0x68}));

    Start();  // a restart of the core
    ASSERT_EQ(DiscCount(), 3);
    EXPECT_TRUE(changer->Disc(0)->Name() == "Apple Days");  // saved by name
    EXPECT_EQ(DiscOfSlot(0)->m_nGenreID, 2);
    CQMMSG genres(0, 0);
    changer->LoadGenres(&genres);
    genres.ResetRead();
    genres.X_GetInt();
    EXPECT_EQ(genres.X_GetInt(), 4);
}

TEST_F(BlurayThreadsTest, AScanWaitsForEachDiscToPlayAndAStopEndsTheSelection) {
    Sim([](auto& s) {
        for (int slot : {0, 1, 2}) s.slots[static_cast<std::size_t>(slot)].loaded = true;
        s.slots[0].title = "Known";
        s.slots[0].genre = "Drama";
        return 0;
    });
    Start();
    ASSERT_TRUE(Report([](auto& s) { return s.TextPacket(1, 0) + s.TextPacket(1, 2); }));
    ASSERT_TRUE(PassUntil([&] { return DiscOfSlot(0)->m_nGenreID == 2; }));
    Passes(5);
    Sim([](auto& s) { return s.slots[1].loaded = false; });  // disc 2 will not play

    changer->ExecuteCommand(1852, 0);  // queued commands go when a scan starts
    EXPECT_EQ(changer->ExecuteCommand(1946, 0), 1);  // discs without a genre: 2 and 3
    ASSERT_TRUE(PassUntil([&] { return Selected() == 1; }));
    EXPECT_EQ(SelectedDisc(0), Bytes({0x00, 0x02}));
    EXPECT_EQ(Count(0x12), 0);
    clock.Advance(179999);
    Passes(20);
    EXPECT_EQ(Selected(), 1);
    clock.Advance(1);
    ASSERT_TRUE(PassUntil([&] { return Selected() == 2; }));
    EXPECT_EQ(SelectedDisc(1), Bytes({0x00, 0x03}));

    // A stop during the scan: no further disc, and the scan still ends with its stop.
    Sim([](auto& s) { return s.slots[1].loaded = true; });
    Start();
    ASSERT_EQ(DiscCount(), 3);
    Sim([](auto& s) { return s.slots[0].loaded = false; });  // disc 1, first by name, will not play
    const int selected = Selected();
    changer->ExecuteCommand(1944, 0);
    ASSERT_TRUE(PassUntil([&] { return Selected() == selected + 1; }));
    changer->ExecuteCommand(1945, 0);
    const int stops = Count(0x14);
    clock.Advance(180000);
    Passes(20);
    EXPECT_EQ(Selected(), selected + 1);
    clock.Advance(80000);
    ASSERT_TRUE(PassUntil([&] { return Count(0x14) == stops + 1; }));
}

}  // namespace
