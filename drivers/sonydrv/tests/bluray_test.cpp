// The Blu-ray changer against its simulator: the category bytes and the command table, one
// command in flight with its resends, the disc database that the presence, text and identifier
// reports fill and that survives a restart, the lists the panels get, and bad input.
#include "blurayfixture.h"

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "varkel/audio/discgenre.h"
#include "varkel/runtime/wholefile.h"

namespace {



std::vector<std::string> Strings(CQMMSG& record, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(NarrowText(record.GetString()));
    return out;
}

TEST_F(BlurayTest, ConnectionAndCommandsCarryTheCategoryOfTheirDeviceNumber) {
    Start();
    ASSERT_NE(changer->ID(), 2);
    ASSERT_NE(changer->ID(), 3);
    EXPECT_EQ(Sim([](auto& s) { return std::vector<std::string>(s.packets.begin(), s.packets.begin() + 4); }),
              (std::vector<std::string>{Bytes({0x02, 0x03, 0x80, 0x60, 0x01, 0x1C}), Bytes({0x02, 0x03, 0x80, 0x62, 0x02, 0x19}),
                                        Bytes({0x02, 0x03, 0x80, 0x8C, 0x00, 0xF1}), Bytes({0x02, 0x03, 0x80, 0x82, 0x00, 0xFB})}));
    const int before = Packets();
    EXPECT_EQ(changer->ExecuteCommand(1852, 0), 1);
    ASSERT_TRUE(Took(before + 1));
    EXPECT_EQ(LastPacket(), Bytes({0x02, 0x03, 0x81, 0x12, 0x00, 0x6A}));
    EXPECT_EQ(changer->ExecuteCommand(1851, 0), 1);
    ASSERT_TRUE(Took(before + 2));
    EXPECT_EQ(LastPacket(), Bytes({0x02, 0x03, 0x80, 0x60, 0x00, 0x1D}));
    // The plain codes of its own table.
    for (auto [id, code] : {std::pair{1899, 0x17}, {1900, 0x3A}, {1914, 0x31}, {1934, 0x2D}, {1943, 0x37}, {1950, 0x25}}) {
        const int sent = Packets();
        EXPECT_EQ(changer->ExecuteCommand(id, 0), 1) << id;
        ASSERT_TRUE(Took(sent + 1)) << id;
        EXPECT_EQ(static_cast<std::uint8_t>(LastPacket()[3]), code) << id;
    }
    EXPECT_EQ(changer->ExecuteCommand(1947, 0), 0);
    for (auto [id, valid] : {std::pair{1947, 0}, {1899, 1}, {1946, 1}, {1859, 0}, {1884, 0}, {1944, 1}, {1951, 0}})
        EXPECT_EQ(changer->CommandValid(id), valid) << id;
    EXPECT_EQ(changer->NeedsDefaultPicture(), 1);
}

TEST_F(BlurayTest, SelectingAListPositionSendsTheDiscNumberInBCD) {
    Sim([](auto& s) { return s.slots[122].loaded = true; });
    Start();
    ASSERT_EQ(DiscCount(), 1);
    const int before = Packets();
    EXPECT_EQ(changer->ExecuteCommand(1849, 0x800), 1);  // the bits above the position are not its
    ASSERT_TRUE(Took(before + 1));
    EXPECT_EQ(Sim([&](auto& s) { return s.packets[static_cast<std::size_t>(before)]; }),
              Bytes({0x02, 0x09, 0x80, 0x4A, 0x01, 0x23, 0x00, 0x01, 0x00, 0x01, 0x00, 0x07}));
    EXPECT_TRUE(CCallLog::Contains("RegisterEvent(" + std::to_string(changer->ID()) + ", 2295, 0)"));
    ASSERT_TRUE(PassUntil([&] { return changer->m_nCurrentDisc == 123 && changer->m_nPlayMode == CDVDPlayer::kPlayModePlay; }));
    CQMMSG status(0, 0);
    changer->GetStatus(&status);
    status.ResetRead();
    EXPECT_EQ(status.X_GetInt(), changer->ID());
    EXPECT_EQ(status.X_GetInt(), CDVDPlayer::kPlayModePlay);
    EXPECT_EQ(status.X_GetInt(), 1);
    EXPECT_EQ(status.X_GetInt(), 0);

    ASSERT_TRUE(PassUntil([&] { return Packets() >= before + 5; }));  // playing, it reports its title
    Passes(5);
    const int sent = Packets();
    EXPECT_EQ(changer->ExecuteCommand(1849, 1), 1);  // no disc at position 1
    Passes(10);
    EXPECT_EQ(Packets(), sent);
}

TEST_F(BlurayTest, EachAnswerReleasesOnlyTheCommandInFlightAndASilentChangerGetsSixTries) {
    Start();
    Sim([](auto& s) { return s.silent = true; });
    const int before = Packets();
    changer->ExecuteCommand(1852, 0);
    changer->ExecuteCommand(1858, 0);
    changer->ExecuteCommand(1856, 0);
    ASSERT_TRUE(Took(before + 1));
    for (int write = 2; write <= 6; ++write) {
        clock.Advance(1000);
        Passes(3);
        EXPECT_EQ(Packets(), before + write - 1) << "held within 1000 ms";
        clock.Advance(1);
        system->CommPass();
        ASSERT_TRUE(Took(before + write));
        EXPECT_EQ(static_cast<std::uint8_t>(LastPacket()[3]), 0x12);
    }
    clock.Advance(1001);
    system->CommPass();  // the sixth time-out drops it
    ASSERT_TRUE(Took(before + 7));
    EXPECT_EQ(static_cast<std::uint8_t>(LastPacket()[3]), 0x13);
    EXPECT_EQ(Traced("WARNING: Timeout waiting for ACK"), 6);

    // Answered again: every queued command still goes, in order, once each.
    Sim([](auto& s) { return s.silent = false; });
    clock.Advance(1001);
    ASSERT_TRUE(PassUntil([&] { return Packets() >= before + 9; }));
    Passes(10);
    EXPECT_EQ(Sim([&](auto& s) {
                  std::vector<int> codes;
                  for (std::size_t i = static_cast<std::size_t>(before); i < s.packets.size(); ++i)
                      codes.push_back(static_cast<std::uint8_t>(s.packets[i][3]));
                  return codes;
              }),
              (std::vector<int>{0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x13, 0x13, 0x21}));
}

TEST_F(BlurayTest, PresenceReportsAddAndRemoveDiscsAndSeedTheGenres) {
    Sim([](auto& s) {
        s.slots[0].loaded = s.slots[9].loaded = s.slots[80].loaded = s.slots[399].loaded = true;
        return 0;
    });
    Start();
    ASSERT_EQ(DiscCount(), 4);
    ASSERT_NE(DiscOfSlot(9), nullptr);
    EXPECT_TRUE(DiscOfSlot(9)->Name() == "Slot 10 : Unknown");
    EXPECT_NE(DiscOfSlot(399), nullptr);
    EXPECT_EQ(DiscOfSlot(9)->m_nGenreID, 0);

    // Block 0 with only its first bit: slot 0 stays, slot 9 goes; the other blocks are untouched.
    ASSERT_TRUE(Report([](auto& s) { return s.Packet(0x8C, {0x00, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0}); }));
    ASSERT_TRUE(PassUntil([&] { return DiscCount() == 3; }));
    EXPECT_EQ(DiscOfSlot(9), nullptr);
    EXPECT_NE(DiscOfSlot(0), nullptr);
    EXPECT_NE(DiscOfSlot(80), nullptr);

    CQMMSG genres(0, 0);
    changer->LoadGenres(&genres);
    genres.ResetRead();
    EXPECT_EQ(genres.X_GetInt(), changer->ID());
    ASSERT_EQ(genres.X_GetInt(), 2);
    EXPECT_EQ(Strings(genres, 2), (std::vector<std::string>{"All Movies", "Unknown"}));
}

TEST_F(BlurayTest, ATitleRenamesItsDiscAndAsksForTypeIdentifiersAndGenre) {
    Sim([](auto& s) {
        s.slots[121].loaded = true;
        s.slots[121].title = "Night Harbour";
        s.slots[121].type = 3;
        s.slots[121].id1 = std::string(100, 'Q') + "END";  // two blocks
        s.slots[121].id2 = {0x12, 0xAB, 0xFF};
        s.currentDisc = 122;
        return 0;
    });
    Start();
    const int before = Packets();
    ASSERT_TRUE(Report([](auto& s) { return s.TextPacket(122, 0); }));
    ASSERT_TRUE(PassUntil([&] { return Packets() >= before + 4 && !DiscOfSlot(121)->DiscUID2.IsEmpty(); }));
    EXPECT_EQ(Sim([&](auto& s) { return std::vector<std::string>(s.packets.begin() + before, s.packets.begin() + before + 4); }),
              (std::vector<std::string>{Bytes({0x02, 0x03, 0x80, 0x8A, 0x00, 0xF3}), Bytes({0x02, 0x05, 0x80, 0x8E, 0x00, 0x00, 0x01, 0xEC}),
                                        Bytes({0x02, 0x05, 0x80, 0x8E, 0x00, 0x00, 0x02, 0xEB}),
                                        Bytes({0x02, 0x06, 0x80, 0x8D, 0x00, 0x00, 0x02, 0x00, 0xEB})}));
    ASSERT_TRUE(PassUntil([&] { return NarrowText(DiscOfSlot(121)->DiscUID).size() == 103; }));
    CDisc* disc = DiscOfSlot(121);
    EXPECT_TRUE(disc->Name() == "Night Harbour");
    EXPECT_EQ(disc->m_nType, 3);
    EXPECT_EQ(NarrowText(disc->DiscUID), std::string(100, 'Q') + "END");
    EXPECT_EQ(NarrowText(disc->DiscUID2), "0x12:0xAB:0xFF:");  // marked blocks may carry FF
    EXPECT_TRUE(CCallLog::Contains("BroadcastDiscInfo(" + std::to_string(changer->ID()) + ")"));

    // Chapters of two titles; the last report saves them.
    Sim([](auto& s) { return s.slots[121].titles = {{1530, 12010}, {7}}; });
    std::string chapters;
    for (const std::string& packet : Sim([](auto& s) { return s.ChapterPackets(122); })) chapters += packet;
    ASSERT_TRUE(wire->Send(chapters));
    ASSERT_TRUE(PassUntil([&] { return disc->NTitles() == 2 && disc->Title(1)->NChapters() == 1; }));
    ASSERT_EQ(disc->Title(0)->NChapters(), 2);
    EXPECT_EQ(disc->Title(0)->Chapter(1).nValue, 12010);
    EXPECT_TRUE(disc->Title(0)->Chapter(1).strName == "Chapter 2");

    // A title for a disc the list does not hold adds it under its slot name; the four asks follow.
    const int sent = Packets();
    ASSERT_TRUE(Report([](auto& s) { return s.TextPacket(123, 0); }));
    ASSERT_TRUE(PassUntil([&] { return Packets() >= sent + 4 && DiscOfSlot(122); }));
    EXPECT_TRUE(DiscOfSlot(122)->Name() == "Slot 123 : Unknown");
}

TEST_F(BlurayTest, IdentifierBlocksAreTakenByTheirAnnouncedLength) {
    Sim([](auto& s) { return s.slots[4].loaded = true; });
    Start();
    // Disc 5, the kind, the announced size, block 0, the bytes from p[9] and the end mark at p[72].
    auto block = [](Simulator& s, int kind, int size, const std::vector<std::uint8_t>& bytes, std::uint8_t mark) {
        std::vector<std::uint8_t> p(73, 0);
        p[1] = 0x05;
        p[2] = static_cast<std::uint8_t>(kind);
        p[6] = static_cast<std::uint8_t>(size);
        std::copy(bytes.begin(), bytes.end(), p.begin() + 9);
        p[72] = mark;
        return s.Packet(0x8E, p);
    };
    ASSERT_TRUE(Report([&](auto& s) { return block(s, 1, 5, {'A', 'B', 'C', 'D', 'E', 'F', 'G'}, 0x00) + block(s, 2, 2, {0x12, 0xAB}, 0x00); }));
    ASSERT_TRUE(PassUntil([&] { return !DiscOfSlot(4)->DiscUID2.IsEmpty(); }));
    EXPECT_EQ(NarrowText(DiscOfSlot(4)->DiscUID), "ABCDE");
    EXPECT_EQ(NarrowText(DiscOfSlot(4)->DiscUID2), "0x12:0xAB:");
    // Unmarked, an FF ends it.
    ASSERT_TRUE(Report([&](auto& s) { return block(s, 1, 9, {'X', 'Y', 0xFF, 'Z'}, 0x00); }));
    ASSERT_TRUE(PassUntil([&] { return NarrowText(DiscOfSlot(4)->DiscUID) == "XY"; }));
}

TEST_F(BlurayTest, GenresAreCreatedInOrderAndListedByName) {
    Sim([](auto& s) {
        for (int slot : {0, 1, 2}) s.slots[static_cast<std::size_t>(slot)].loaded = true;
        return 0;
    });
    Start();
    auto named = [&](int disc, const char* title, const char* genre) {
        Sim([&](auto& s) {
            s.slots[static_cast<std::size_t>(disc - 1)].title = title;
            s.slots[static_cast<std::size_t>(disc - 1)].genre = genre;
            return 0;
        });
        ASSERT_TRUE(Report([&](auto& s) { return s.TextPacket(disc, 0) + s.TextPacket(disc, 2); }));
        ASSERT_TRUE(PassUntil([&] { return DiscOfSlot(disc - 1)->Name() == title && DiscOfSlot(disc - 1)->m_nGenreID > 1; }));
    };
    named(1, "Zebra Crossing", "Drama");
    named(2, "Harbour", "Action");
    named(3, "Apple Days", "Drama");
    EXPECT_EQ(DiscOfSlot(0)->m_nGenreID, 2);
    EXPECT_EQ(DiscOfSlot(1)->m_nGenreID, 3);
    EXPECT_EQ(DiscOfSlot(2)->m_nGenreID, 2);

    CQMMSG genres(0, 0);
    changer->LoadGenres(&genres);
    genres.ResetRead();
    genres.X_GetInt();
    ASSERT_EQ(genres.X_GetInt(), 4);
    EXPECT_EQ(Strings(genres, 4), (std::vector<std::string>{"All Movies", "Action", "Drama", "Unknown"}));

    // Positions follow the saved order, by name.
    auto list = [&](int genrePosition) {
        CQMMSG record(0, 0);
        changer->LoadList(genrePosition, &record);
        record.ResetRead();
        std::vector<std::string> out;
        if (record.DataSize() == 0) return out;
        record.X_GetInt();
        const int count = record.X_GetInt();
        for (int i = 0; i < count; ++i) {
            const int position = record.X_GetInt();
            record.X_GetInt();
            out.push_back(std::to_string(position) + " " + NarrowText(record.GetString()));
        }
        return out;
    };
    EXPECT_EQ(list(0), (std::vector<std::string>{"0 Apple Days", "1 Harbour", "2 Zebra Crossing"}));
    EXPECT_EQ(list(2), (std::vector<std::string>{"0 Apple Days", "2 Zebra Crossing"}));
    EXPECT_EQ(list(3), std::vector<std::string>{});  // "Unknown": no disc
    EXPECT_EQ(list(9), std::vector<std::string>{});
    EXPECT_EQ(list(-1), std::vector<std::string>{});

    Start();  // a restart of the core reads both lists back
    EXPECT_EQ(list(2), (std::vector<std::string>{"0 Apple Days", "2 Zebra Crossing"}));
    EXPECT_EQ(DiscCount(), 3);
}

TEST_F(BlurayTest, ShortAndForeignReportsChangeNothing) {
    Sim([](auto& s) { return s.slots[4].loaded = true; });
    Start();
    const std::string before = NarrowText(DiscOfSlot(4)->Name());
    ASSERT_TRUE(Report([](auto& s) {
        return s.Packet(0x82, {0x00, 0x07, 0x11}) +           // status without its state
               s.Packet(0x8E, {0x00, 0x05, 0x01, 0, 0, 0}) +  // identifier cut short
               s.Packet(0x8D, {0x00, 0x05, 0x01}) +           // text without its kind
               s.Packet(0x8D, {0xFF, 0xFF, 0x01, 0, 0, 0, 0, 'X', 0}) +  // no disc
               s.Packet(0x8D, {0x99, 0x99, 0x01, 0, 0, 0, 0, 'X', 0}) +  // no slot of the changer
               s.Packet(0x8A, {0x00, 0x09, 0x03}) +           // a disc not in the list
               s.Packet(0x8B, {0x00, 0x05}) +
               s.Packet(0x8C, {0x05, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    }));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("AssertWrap(Sony7000, 483)"); }));
    Passes(5);
    EXPECT_EQ(DiscCount(), 1);
    EXPECT_EQ(NarrowText(DiscOfSlot(4)->Name()), before);
    EXPECT_EQ(changer->m_nCurrentDisc, 1);
    // The line goes on.
    ASSERT_TRUE(Report([](auto& s) { return s.Packet(0x82, {0x00, 0x05, 1, 0, 1, 0, 0x12, 0}); }));
    ASSERT_TRUE(PassUntil([&] { return changer->m_nCurrentDisc == 5 && changer->m_nPlayMode == CDVDPlayer::kPlayModePause; }));
}

}  // namespace

namespace {

// Disc information of an older controller: the records follow each other without counts.
TEST_F(BlurayTest, DiscInformationOfTheOldFormatIsReadWithoutCounts) {
    Sim([](auto& s) { return s.slots[2].loaded = s.slots[6].loaded = true; });
    Start();
    const std::u16string path = changer->DiscInfoPath();
    StopCore();
    ASSERT_TRUE(WriteWholeFile(path, [](CQMFile& file) {
        CDisc first, second;
        first.m_strName = CQMString("Old Times");
        first.m_nNumber = 2;
        first.m_nGenreID = 2;
        second.m_strName = CQMString("Slot 7 : Unknown");
        second.m_nNumber = 6;
        const CDiscGenre genres[] = {{0, CQMString("Unknown")}, {1, CQMString("All Movies")}, {2, CQMString("Western")}};
        bool ok = file.WriteInt(315) && first.Write(&file, 315) && second.Write(&file, 315);
        for (const CDiscGenre& genre : genres) ok = ok && genre.Write(&file, 315);
        return ok;
    }));
    Start();
    ASSERT_EQ(DiscCount(), 2);
    EXPECT_TRUE(DiscOfSlot(2)->Name() == "Old Times");
    CQMMSG genres(0, 0);
    changer->LoadGenres(&genres);
    genres.ResetRead();
    genres.X_GetInt();
    ASSERT_EQ(genres.X_GetInt(), 3);
    EXPECT_EQ(Strings(genres, 3), (std::vector<std::string>{"All Movies", "Unknown", "Western"}));
}

}  // namespace
