// The server's share on the simulated device's web server: the scan into both databases, the
// lines it skips, where the share is available; and the track's play-time clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/xperinetdrv/tests/xperinetfixture.h"
#include "drivers/xperinetdrv/xperinetentry.h"
#include "drivers/xperinetdrv/xperinetshare.h"
#include "drivers/xperinetdrv/xperinettrack.h"
#include "varkel/audio/audioserver.h"
#include "varkel/runtime/narrowtext.h"

namespace {

class XperinetShareTest : public qmtest::XperinetFixture {
protected:
    CAudioShareXperinet* Share() {
        return dynamic_cast<CAudioShareXperinet*>(CAudioServer::Instance()->ShareByID(link->ShareID()));
    }
    bool Scanned() {
        return CommUntil([&] { return link->ShareID() > 0 && CCallLog::Contains("ScanShare(" + std::to_string(link->ShareID()) + ") done 1"); });
    }
    static std::string Text(const CQMString& text) { return NarrowText(text); }
};

TEST_F(XperinetShareTest, AScanAfterTheLoginFillsTheSharesAndTheHousesLibrary) {
    FillLibrary();
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Scanned());
    std::vector<std::string> requests;
    for (std::string request; web.http.WaitForRequest(&request, 100);) requests.push_back(request);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0], std::string("GET /?ACTION=initlistofartists HTTP/1.1\r\nAccept: */*\r\nUser-Agent: Quillmont\r\n"
                                       "Host: 127.0.0.1\r\nConnection: Keep-Alive\r\n\r\n") + '\0');
    EXPECT_EQ(requests[1].substr(0, requests[1].find("\r\n")), "GET /?ACTION=initlistofalbums&artistid=1 HTTP/1.1");
    EXPECT_EQ(requests[2].substr(0, requests[2].find("\r\n")), "GET /?ACTION=initlistoftracks&albumid=101&atistid=1 HTTP/1.1");

    CAudioDatabase& own = Share()->Database();
    CAudioDatabase& house = CAudioServer::Instance()->Database();
    for (CAudioDatabase* database : {&own, &house}) {
        EXPECT_EQ(database->NArtists(), 16);
        EXPECT_EQ(database->NTracks(), 24);
        const int artist = database->FindArtist(CQMString("Tom & Jerry"));
        ASSERT_GE(artist, 0);
        EXPECT_EQ(database->X_Artist(artist).nTypes & 128, 128);
        const int album = database->FindAlbum(artist, CQMString("Rock 'n' Roll"));
        ASSERT_GE(album, 0);
        EXPECT_EQ(Text(database->X_Album(album).tag), "200");
        const int second = database->FindAlbum(database->FindArtist(CQMString("Artist 15")), CQMString("Second"));
        ASSERT_GE(second, 0);
        const CAudioDatabase::CAlbum tracks = database->X_Album(second);
        ASSERT_EQ(tracks.tracks.size(), 9u);
        QMT_TRACK track;
        ASSERT_TRUE(database->Track(tracks.tracks[2], &track));
        EXPECT_EQ(Text(track.Name()), "Track 3");
        EXPECT_EQ(Text(track.PathName()), "3003");
        EXPECT_EQ(Text(track.DBTag()), "3003");
        EXPECT_EQ(track.nTrackNum, 3);
        EXPECT_EQ(track.nLength, 180);
        EXPECT_EQ(track.nType, 128);
        EXPECT_EQ(track.nShareID, link->ShareID());
    }
    EXPECT_TRUE(CCallLog::Contains("CurrentScanFolder(Xperinet Album: Second)"));

    int artist = -1, album = -1, track = -1;
    ASSERT_TRUE(link->FindTrackByName(CQMString("track 3"), &artist, &album, &track));
    EXPECT_EQ(Text(house.X_Artist(artist).name), "Artist 15");
    EXPECT_EQ(Text(house.X_Album(album).name), "Second");
    EXPECT_FALSE(link->FindTrackByName(CQMString("Track 30"), &artist, &album, &track));
}

TEST_F(XperinetShareTest, WithoutTheLoginAScanReadsNothing) {
    FillLibrary();
    Device([&] { return device.password = "other"; });
    ASSERT_TRUE(Load());
    ASSERT_TRUE(CommUntil([&] { return link->ShareID() > 0 && CCallLog::Contains("ScanShare(1) done 0"); }));
    EXPECT_EQ(Share()->ScanShare(), 0);
    EXPECT_EQ(Share()->NTracks(), 0);
    std::string request;
    EXPECT_FALSE(web.http.WaitForRequest(&request, 50));
}

TEST_F(XperinetShareTest, OnlyAServerLinksShareIsAvailable) {
    ASSERT_TRUE(Load(CXperinetInterface::kClientId));
    std::unique_ptr<CAudioShare> client(system->CreateAudioShare(4, CQMString("Xperinet"), link));
    std::unique_ptr<CAudioShare> none(system->CreateAudioShare(4, CQMString("Xperinet"), nullptr));
    EXPECT_EQ(dynamic_cast<CAudioShareXperinet*>(client.get())->IsAvailable(), 0);
    EXPECT_EQ(dynamic_cast<CAudioShareXperinet*>(none.get())->IsAvailable(), 0);
    ASSERT_TRUE(Load(CXperinetInterface::kServerId));
    std::unique_ptr<CAudioShare> server(system->CreateAudioShare(4, CQMString("Xperinet"), link));
    EXPECT_EQ(dynamic_cast<CAudioShareXperinet*>(server.get())->IsAvailable(), 1);
}

TEST(XperinetEntryTest, ReadsEachLineOrSkipsIt) {
    struct Case {
        const char* line;
        const char* tag;
        bool read;
        int id;
        const char* name;
        int seconds;
    };
    const Case cases[] = {
        {R"(<artist id="12">Simon &amp; Garfunkel</artist>)", "</artist>", true, 12, "Simon & Garfunkel", 0},
        {R"(<album id="7">Don&apos;t Stop &quot;Now&quot; &amp</album>)", "</album>", true, 7, "Don't Stop &quot;Now&quot; &amp", 0},
        {R"(<track id="3" tracklenght="245">Intro</track>)", "</track>", true, 3, "Intro", 245},
        {R"(<track id="4">No Length</track>)", "</track>", true, 4, "No Length", 0},
        {R"(<track tracklenght="245">No Id</track>)", "</track>", false, 0, "No Id", 245},
        {R"(<artist id="0">Zero</artist>)", "</artist>", false, 0, "Zero", 0},
        {R"(<artist id="-3">Negative</artist>)", "</artist>", false, 0, "Negative", 0},
        {R"(<artist id="99999999999">Huge</artist>)", "</artist>", false, 0, "Huge", 0},
        {R"(<artist id="5"></artist>)", "</artist>", false, 5, "", 0},
        {R"(<artist id="5">No closing tag)", "</artist>", false, 5, "", 0},
    };
    for (const Case& c : cases) {
        CXperinetEntry entry;
        EXPECT_EQ(ReadXperinetEntry(CQMString(c.line), c.tag, &entry), c.read) << c.line;
        EXPECT_EQ(entry.id, c.id) << c.line;
        EXPECT_EQ(NarrowText(entry.name), c.name) << c.line;
        EXPECT_EQ(entry.lengthSeconds, c.seconds) << c.line;
    }
}

TEST_F(XperinetShareTest, ATracksClockCountsOnlyWhileItRuns) {
    QMT_TRACK record;
    record.nType = 128;
    record.nLength = 200;
    CXperinetTrack track(record);
    EXPECT_EQ(track.PlayPercent(), 0);
    track.StartTiming();
    Advance(50000);
    track.PauseTiming();
    EXPECT_EQ(track.PlayPercent(), 25);
    Advance(60000);
    EXPECT_EQ(track.PlayPercent(), 25);
    track.ResumeTiming();
    Advance(50000);
    EXPECT_EQ(track.PlayPercent(), 50);
    Advance(500000);
    EXPECT_EQ(track.PlayPercent(), 100);
    EXPECT_EQ(track.Done(), 0);
    track.SetTrackDone(1);
    EXPECT_EQ(track.Done(), 1);

    record.nLength = 0;
    CXperinetTrack unknown(record);
    unknown.StartTiming();
    Advance(1000);
    EXPECT_EQ(unknown.PlayPercent(), 0);
}

}  // namespace
