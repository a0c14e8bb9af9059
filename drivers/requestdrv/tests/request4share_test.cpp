// The firmware-4 share on the simulated server: registered by the link, its scan of artists,
// albums and tracks page by page into the share's database and the house's, the tracks it makes
// playable, and the pages and exchanges that go wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/memoryfile.h"
#include "drivers/requestdrv/audiosharerequest4.h"
#include "drivers/requestdrv/request4track.h"
#include "drivers/requestdrv/tests/requestfixture.h"
#include "varkel/audio/audioserver.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {

class Request4ShareTest : public qmtest::RequestFixture {
protected:
    void SetUp() override {
        RequestFixture::SetUp();
        FillLibrary();
        library.genres["Arrival"] = "Pop";
        library.generation = 4;
    }
    // The house on firmware 4, its share registered and its first scan over.
    bool Scanned() {
        if (!Load({}, true, R"("choice": 1, )") || !Started()) return false;
        if (!PassUntil([&] { return link->ShareID() > 0; })) return false;
        share = dynamic_cast<CAudioShareRequest4*>(CAudioServer::Instance()->ShareByID(link->ShareID()));
        return share && PassUntil([&] { return CCallLog::Contains("ScanShare(" + std::to_string(share->ID()) + ") done"); });
    }
    // Scans again on the test's thread, its waits on the fake clock.
    int Rescan() { return share->ScanShare(); }
    static std::vector<std::string> Tracks(CAudioDatabase& database) {
        std::vector<std::string> out;
        for (int i = 0; i < database.NTracks(); ++i) {
            QMT_TRACK track;
            database.Track(i, &track);
            out.push_back(NarrowText(track.tag) + " " + NarrowText(track.name) + " #" + std::to_string(track.nTrackNum) +
                          " " + std::to_string(track.nLength) + "s g" + std::to_string(track.nGenre));
        }
        return out;
    }
    static std::string Line(const std::string& parameters, int offset) {
        return "GET /shared/mediabrowser.php?" + parameters + "&offset=" + std::to_string(offset) +
               "&filter=&mime=.*(flac|mp3|wav|ogg|app) HTTP/1.1";
    }

    CAudioShareRequest4* share = nullptr;
};

TEST_F(Request4ShareTest, TheLinkRegistersTheShareOnceAndItsScanFillsBothLibraries) {
    library.window = 1;
    ASSERT_TRUE(Scanned());
    // Named as the roll call announced the server, blanks made underscores.
    EXPECT_EQ(NarrowText(share->Name()), "Den_Server");
    EXPECT_EQ(share->ShareType(), 6);
    EXPECT_EQ(share->IsAvailable(), 1);
    EXPECT_TRUE(CCallLog::Contains("ScanShare(" + std::to_string(share->ID()) + ") done 1"));
    EXPECT_TRUE(Traced("Done: 2 artists,  3 albums,  4 tracks"));
    EXPECT_EQ(NarrowText(CAudioServer::Instance()->ScanFolder()), "Done: 2 artists,  3 albums,  4 tracks");
    CAudioDatabase& own = share->Database();
    EXPECT_EQ(own.NArtists(), 2);
    EXPECT_EQ(NarrowText(own.X_Artist(1).name), "Bj\xF6rk");
    EXPECT_EQ(own.X_Artist(0).nTypes & 1024, 1024);
    // Genre 0 is the first album's "Pop", 1 the "Unknown" of the pages without a genre line.
    EXPECT_EQ(Tracks(own), (std::vector<std::string>{"11 Dancing Queen #1 230s g0", "12 Knowing Me #2 242s g0",
                                                     "13 Chiquitita #1 326s g1", "21 Human Behaviour #1 252s g1"}));
    QMT_TRACK track;
    ASSERT_TRUE(own.Track(0, &track));
    EXPECT_EQ(track.nType, 1024);
    EXPECT_EQ(track.nShareID, share->ID());
    CAudioDatabase& house = CAudioServer::Instance()->Database();
    EXPECT_EQ(house.NTracks(), 4);
    EXPECT_GE(house.FindAlbum(house.FindArtist(CQMString("Abba")), CQMString("Voulez-Vous")), 0);
    // Every list paged one entry at a time.
    const auto requests = library.Requests();
    for (const std::string& line : {Line("type0=artist", 1), Line("type0=artist&value0=Abba", 1),
                                    Line("type0=artist&value0=Abba&type1=album&value1=Arrival", 1)})
        EXPECT_NE(std::find(requests.begin(), requests.end(), line), requests.end()) << line;

    // Found again on later passes, never added twice.
    Passes(5);
    EXPECT_EQ(TraceCount("Add ReQuest Share"), 1);
    EXPECT_EQ(CAudioServer::Instance()->NShareNames(), 1);
}

TEST_F(Request4ShareTest, ATrackOfTheShareBecomesARequestTrackWithItsMediaId) {
    ASSERT_TRUE(Scanned());
    QMT_TRACK track;
    ASSERT_TRUE(share->Database().Track(1, &track));
    std::unique_ptr<CAudioFile> file(system->CreateAudioFile(&track));
    auto* request = dynamic_cast<CRequest4Track*>(file.get());
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->MediaId(), "12");
    EXPECT_EQ(request->TotalSeconds(), 242);
    EXPECT_EQ(request->FileType(), 1024);
    EXPECT_FALSE(Asserted("requestF", 1273));
    QMT_TRACK plain;
    plain.nType = 1;
    EXPECT_EQ(system->CreateAudioFile(&plain), nullptr);
}

TEST_F(Request4ShareTest, MadeAgainFromItsDataTheShareFindsItsLinkAndScans) {
    ASSERT_TRUE(Scanned());
    CMemoryFile data;
    ASSERT_EQ(share->WriteShareData(&data), 1);
    CAudioShareRequest4 kept(CQMString("Den_Server"), nullptr);
    EXPECT_EQ(kept.IsAvailable(), 0);
    ASSERT_EQ(kept.ReadShareData(&data), 1);
    EXPECT_EQ(kept.BridgeId(), link->BridgeID());
    EXPECT_EQ(kept.IsAvailable(), 1);
    EXPECT_EQ(kept.ScanShare(), 1);
    EXPECT_EQ(kept.Database().NTracks(), 4);
    // Data cut before its bridge id is refused.
    CMemoryFile cut;
    EXPECT_EQ(kept.ReadShareData(&cut), 0);
}

TEST_F(Request4ShareTest, AGenerationChangeAndTheUnInstallRemoveTheShare) {
    ASSERT_TRUE(Scanned());
    const int id = share->ID();
    link->SetConfigDropList(0);
    EXPECT_EQ(CAudioServer::Instance()->ShareByID(id), nullptr);
    // Firmware 2: the server's music folder as a plain share instead, gone with the link.
    ASSERT_TRUE(PassUntil([&] { return link->ShareID() > 0; }));
    CAudioShare* plain = CAudioServer::Instance()->ShareByID(link->ShareID());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Kind(), 1);
    EXPECT_EQ(NarrowText(plain->Name()), "\\\\Den_Server\\MP3s");
    link->UnInstall();
    EXPECT_EQ(CAudioServer::Instance()->NShareNames(), 0);
}

TEST_F(Request4ShareTest, WhatTheScanLeavesOutAndHowItPages) {
    ASSERT_TRUE(Scanned());
    struct Case {
        const char* what;
        std::vector<qmtest::RequestArtist> artists;
        int window;
        int artistsRead;
        int tracks;
        std::vector<int> offsets;  // of the artists list
        int assertion;             // 0: none
    };
    std::vector<qmtest::RequestArtist> many;
    for (int i = 0; i < 120; ++i) many.push_back({"A" + std::to_string(i), "Artist " + std::to_string(i), {}});
    const std::vector<Case> cases = {
        {"no artists", {}, 100, 0, 0, {0}, 0},
        {"an artist without albums", {{"Solo", "Solo", {}}}, 100, 0, 0, {0}, 320},
        {"120 artists by 50", many, 50, 0, 0, {0, 50, 100}, 320},
        {"a track without id or title", {{"X", "X", {{"XA", "XA", 0, {{0, "Zero", 10}, {31, "", 10}, {32, "Kept", 10}}}}}},
         100, 1, 1, {0}, 0},
        {"a key that cannot stand in a request", {{"X Y", "X", {{"XA", "XA", 0, {{41, "T", 10}}}}}}, 100, 1, 0, {0}, 390},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        library.artists = c.artists;
        library.window = c.window;
        const std::size_t before = library.Requests().size();
        CCallLog::Clear();
        EXPECT_EQ(Rescan(), 1);
        EXPECT_EQ(share->Database().NArtists(), c.artistsRead);
        EXPECT_EQ(share->Database().NTracks(), c.tracks);
        std::vector<std::string> artistRequests;
        const auto requests = library.Requests();
        for (std::size_t i = before; i < requests.size(); ++i)
            if (requests[i].find("value0=") == std::string::npos) artistRequests.push_back(requests[i]);
        std::vector<std::string> expected;
        for (int offset : c.offsets) expected.push_back(Line("type0=artist", offset));
        EXPECT_EQ(artistRequests, expected);
        if (c.assertion) {
            EXPECT_TRUE(Asserted("request4share", c.assertion));
        }
    }
    EXPECT_TRUE(Traced("Done: 0 artists,  0 albums,  0 tracks"));
}

TEST_F(Request4ShareTest, FailedExchangesAreRetriedAndBrokenPagesEndTheirLevel) {
    ASSERT_TRUE(Scanned());
    // Two failures: retried 2000 ms apart and read.
    library.failPages = 2;
    std::uint32_t start = platform::TickCount();
    EXPECT_EQ(Rescan(), 1);
    EXPECT_EQ(platform::TickCount() - start, 4000u);
    EXPECT_EQ(TraceCount("> Retry"), 2);
    EXPECT_EQ(share->Database().NTracks(), 4);
    // Three: the artists are not read.
    CCallLog::Clear();
    library.failPages = 3;
    EXPECT_EQ(Rescan(), 0);
    EXPECT_EQ(TraceCount("> Failed"), 1);
    EXPECT_TRUE(Asserted("request4share", 334));
    EXPECT_TRUE(Asserted("request4share", 344));
    EXPECT_EQ(share->Database().NArtists(), 0);
    // A failed album page: that artist's albums are left out, the next artist is read.
    CCallLog::Clear();
    library.failPages = 0;
    // The fourth page of the scan is the first artist's second album; the next request is the
    // second artist's albums.
    int first = -1;
    library.onPage = [&](int page) {
        if (first < 0) first = page;
        if (page - first == 3) library.failPages = 3;
    };
    EXPECT_EQ(Rescan(), 1);
    EXPECT_TRUE(Asserted("request4share", 497));
    EXPECT_EQ(share->Database().NArtists(), 2);
    EXPECT_EQ(share->Database().NTracks(), 3);
    library.onPage = nullptr;

    const struct {
        bool header;
        int assertion;
    } broken[] = {{true, 252}, {false, 265}};
    for (const auto& b : broken) {
        CCallLog::Clear();
        library.withoutHeader = b.header;
        library.withoutDataLine = !b.header;
        EXPECT_EQ(Rescan(), 0);
        EXPECT_TRUE(Asserted("request4share", b.assertion));
        EXPECT_EQ(share->Database().NArtists(), 0);
    }
}

}  // namespace
