// The series-1 share's scan on the simulated server, on the core's scan thread and the fake clock:
// albums, tracks and lengths into both databases, playlists, presets, a second scan, the replies
// it refuses or skips, the phases that end by silence, a stop request and a server that is off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/imergedrv/tests/xiva1fixture.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::XiVA1Playlist;

class XiVA1ScanTest : public qmtest::XiVA1Fixture {
protected:
    static std::string Text(const CQMString& text) { return NarrowText(text); }
    // The house library's track of that server id, or a track of type 0.
    static QMT_TRACK HouseTrack(const std::string& id) {
        int artist = -1, album = -1, track = -1;
        QMT_TRACK record;
        CAudioServer& audio = *CAudioServer::Instance();
        if (CAudioShareImerge::FindTrackByPath(CQMString(id.c_str()), audio, artist, album, track)) audio.Database().Track(track, &record);
        return record;
    }
    // Returns the first playlist of that name, or null, so callers check the result before using
    // it.
    CPlaylist* HousePlaylist(const std::string& name) {
        CAudioServer* audio = CAudioServer::Instance();
        for (int i = 0; i < audio->NPlaylists(); ++i)
            if (Text(audio->Playlist(i)->Name()) == name) return audio->Playlist(i);
        return nullptr;
    }
};

TEST_F(XiVA1ScanTest, AScanFillsTheSharesAndTheHousesLibrary) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Scanned());
    // Shows how the requests interleave: one album is listed, its tracks are read in pages of ten,
    // each track's length is asked for, and only then is the next album listed.
    const std::vector<std::string> first = {"$SEARCH$<CACHE><OPEN>MEDIA", "$SEARCH$<CACHE><LIST><MARKER>K1<FROM>1<FOR>1",
                                            "$SEARCH$<MEDIA><ID>M20<TRACK><FROM>1<FOR>10", "$SEARCH$<TRACK><ID>T30<LEN>",
                                            "$SEARCH$<TRACK><ID>T31<LEN>", "$SEARCH$<CACHE><LIST><MARKER>K1<FROM>2<FOR>1"};
    const std::vector<std::string> search = Bodies("$SEARCH$");
    ASSERT_GE(search.size(), first.size());
    EXPECT_EQ(std::vector<std::string>(search.begin(), search.begin() + static_cast<long>(first.size())), first);
    // One close for each cache the scan opens: media, playlists and presets.
    EXPECT_EQ(Count("$SEARCH$<CACHE><CLOSE>"), 3);

    CAudioDatabase& own = Share()->Database();
    CAudioDatabase& house = CAudioServer::Instance()->Database();
    // The same expectations hold for the share's own database and for the house's, so a scan that
    // filled only one of them fails here.
    for (CAudioDatabase* database : {&own, &house}) {
        EXPECT_EQ(database->NArtists(), 3);
        EXPECT_EQ(database->NTracks(), 5);
        const int artist = database->FindArtist(CQMString("Beatles"));
        ASSERT_GE(artist, 0);
        // Masked, since an artist's or album's types are a set of bits; a track has a single type
        // and is compared whole below.
        EXPECT_EQ(database->X_Artist(artist).nTypes & 16, 16);
        const int album = database->FindAlbum(artist, CQMString("Abbey Road"));
        ASSERT_GE(album, 0);
        const CAudioDatabase::CAlbum entry = database->X_Album(album);
        EXPECT_EQ(Text(entry.tag), "M21");
        EXPECT_EQ(entry.nTypes & 16, 16);
        // Must hold before the second track is taken by index.
        ASSERT_EQ(entry.tracks.size(), 2u);
        QMT_TRACK track;
        ASSERT_TRUE(database->Track(entry.tracks[1], &track));
        EXPECT_EQ(Text(track.Name()), "Something");
        EXPECT_EQ(Text(track.PathName()), "T33");
        EXPECT_EQ(Text(track.DBTag()), "M21");
        EXPECT_EQ(track.nTrackNum, 2);
        EXPECT_EQ(track.nType, 16);
        EXPECT_EQ(track.nShareID, link->ShareID());
        EXPECT_EQ(track.nLength, 182);
    }
    // The last album's lengths too, which come after its tracks are all listed.
    EXPECT_EQ(HouseTrack("T34").nLength, 269);
    EXPECT_TRUE(CCallLog::Contains("CurrentScanFolder(Tomra \\ Beatles \\ Abbey Road)"));
    EXPECT_TRUE(CCallLog::Contains("CurrentScanFolder(Tomra \\ Playlist \\ Party)"));
    CPlaylist* party = HousePlaylist("Party");
    ASSERT_NE(party, nullptr);
    ASSERT_EQ(party->NItems(), 2);
    // The item is compared with a track index of the house's database, not the share's: Party's
    // second entry is the first track of Abbey Road.
    EXPECT_EQ(party->Item(1)->Track(), house.X_Album(house.FindAlbum(house.FindArtist(CQMString("Beatles")), CQMString("Abbey Road"))).tracks[0]);
    EXPECT_TRUE(Traced(". add Preset 1, R50, Morning"));
    EXPECT_TRUE(Traced("Preset Scan Finished"));
    // What phase 1 read is stored before the playlists are read.
    EXPECT_TRUE(CCallLog::Contains("WriteScan(" + std::to_string(link->ShareID()) + ", 5 tracks)"));
    // No length query is left waiting for its answer.
    EXPECT_EQ(link->NPendingLengths(), 0);

    // A second scan starts from an empty share and finds the house's entries again.
    CAudioServer::Instance()->RefreshAudio(link->ShareID());
    ASSERT_TRUE(Scanned(2));
    // Entries added twice would give 6 artists, 6 albums and 10 tracks.
    EXPECT_EQ(house.NArtists(), 3);
    EXPECT_EQ(house.NAlbums(), 3);
    EXPECT_EQ(house.NTracks(), 5);
    EXPECT_EQ(own.NTracks(), 5);
    EXPECT_EQ(HouseTrack("T33").nLength, 182);
}

TEST_F(XiVA1ScanTest, RepliesTheScanRefusesOrSkips) {
    Server([&] {
        // 1:04:05, or 3845 s. With the hour left out, 4 * 60 + 5 = 245 s is what the library gets.
        server.albums[0].tracks[0].seconds = 3600 + 4 * 60 + 5;
        server.untaggedLengths = true;
        // One playlist for each case: no tracks, one more than the limit of 300, exactly 300, and
        // one unknown track beside a known one.
        server.playlists = {XiVA1Playlist{"P40", "Empty", true, {}}, XiVA1Playlist{"P41", "Long", true, std::vector<std::string>(301, "T30")},
                            XiVA1Playlist{"P42", "Full", true, std::vector<std::string>(300, "T31")},
                            XiVA1Playlist{"P43", "Unknown", true, {"T99", "T33"}}};
        return 0;
    });
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Scanned());
    // The hours of a length are not read.
    EXPECT_EQ(HouseTrack("T30").nLength, 245);
    EXPECT_EQ(HousePlaylist("Empty"), nullptr);
    EXPECT_EQ(HousePlaylist("Long"), nullptr);
    ASSERT_NE(HousePlaylist("Full"), nullptr);
    EXPECT_EQ(HousePlaylist("Full")->NItems(), 300);
    ASSERT_NE(HousePlaylist("Unknown"), nullptr);
    // T99 is in no album and is skipped; T33 is kept, so one bad entry does not cost the whole
    // playlist.
    EXPECT_EQ(HousePlaylist("Unknown")->NItems(), 1);
    // Refused on its announced count of 301, before a single page is asked for.
    EXPECT_EQ(Count("$SEARCH$<PLAYLIST><ID>P41<TRACK>"), 0);
    // 300 tracks in pages of ten.
    EXPECT_EQ(Count("$SEARCH$<PLAYLIST><ID>P42<TRACK>"), 30);
    EXPECT_TRUE(Traced(". Static Playlist P41, Long, nTracks 301"));

    // A page that announces more tracks than it carries is read to its end.
    Server([&] { return server.overstatedPages = 3; });
    CAudioServer::Instance()->RefreshAudio(link->ShareID());
    ASSERT_TRUE(Scanned(2));
    EXPECT_EQ(Share()->Database().NTracks(), 5);

    // Track pages of another album are reported and not added.
    Server([&] { return server.wrongMediaId = true; });
    // Drops the earlier scans' entries, so the wait and the assertion below concern this scan
    // alone.
    CCallLog::Clear();
    CAudioServer::Instance()->RefreshAudio(link->ShareID());
    ASSERT_TRUE(Scanned());
    // The scan began by emptying the share and then took none of the pages, so nothing from the
    // scans before remains.
    EXPECT_EQ(Share()->Database().NTracks(), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(imergeXiVA1i"));
}

TEST_F(XiVA1ScanTest, ALengthOfAnotherLetterDiscardsTheOldestQuery) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Started());
    Server([&] { return server.Hold("$SEARCH$<TRACK><ID>T30"), 0; });
    // T30's answer is held, so the clock has to move before the scan gets as far as T31's query.
    ASSERT_TRUE(ClockUntil([&] { return Count("$SEARCH$<TRACK><ID>T31<LEN>") == 1; }, 0));
    // Two queries were waiting, T30's in front. T31's answer is matched with the front one, the
    // letters differ, and that query is dropped, which leaves T31's.
    ASSERT_TRUE(PassUntil([&] { return link->NPendingLengths() == 1; }));
    // T31's answer meets T30's query: both go without a length.
    EXPECT_EQ(HouseTrack("T31").nLength, 0);
    // T30's late answer now meets T31's query and differs again, so both tracks stay without a
    // length and the queue is empty at the end.
    Server([&] { return server.Release(), 0; });
    ASSERT_TRUE(Scanned());
    EXPECT_EQ(HouseTrack("T30").nLength, 0);
    EXPECT_EQ(HouseTrack("T31").nLength, 0);
    EXPECT_EQ(link->NPendingLengths(), 0);
}

TEST_F(XiVA1ScanTest, EmptyListsAndNonStaticPlaylistsEndTheirPhasesBySilence) {
    Server([&] {
        server.albums.clear();
        server.playlists = {XiVA1Playlist{"P41", "Recent", false, {}}};
        return 0;
    });
    ASSERT_TRUE(Load());
    // The open request must be acknowledged first, so that the silence measured below starts from
    // there.
    ASSERT_TRUE(PassUntil([&] { return Count("$SEARCH$<CACHE><OPEN>MEDIA") == 1 && link->OutstandingLetter() == 0; }));
    // Nothing comes: phase 1 waits its 5 s, then phase 2 starts.
    Advance(4900);
    Passes();
    EXPECT_EQ(Count("$SEARCH$<CACHE><OPEN>PLAYLIST"), 0);
    // 4900 + 200 = 5100 ms, just past the 5 s.
    Advance(200);
    // A playlist that is not static has no tracks read, so this phase too has nothing more to come
    // and ends by waiting.
    ASSERT_TRUE(PassUntil([&] { return Count("$SEARCH$<PLAYLIST><ID>P41") == 1 && link->OutstandingLetter() == 0; }));
    EXPECT_TRUE(PassUntil([&] { return Traced(". Non-Static Playlist P41"); }));
    Passes();
    EXPECT_EQ(Count("$SEARCH$<CACHE><OPEN>PRESET"), 0);
    Advance(5100);
    ASSERT_TRUE(PassUntil([&] { return Count("$SEARCH$<CACHE><OPEN>PRESET") == 1; }));
    ASSERT_TRUE(Scanned());
    EXPECT_EQ(CAudioServer::Instance()->Database().NTracks(), 0);
}

TEST_F(XiVA1ScanTest, APhaseThatEndedBySilenceTakesNoLateReplies) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Started());
    // K3 is the marker of the preset list, so only the last phase is left without its page.
    Server([&] { return server.Hold("$SEARCH$<CACHE><LIST><MARKER>K3"), 0; });
    // The scan still ends with 1: silence ends a phase without failing the scan.
    ASSERT_TRUE(ClockUntil([&] { return CCallLog::Contains("ScanShare(" + std::to_string(link->ShareID()) + ") done 1"); }));
    EXPECT_FALSE(Traced("Preset Scan Finished"));
    // The scan is over and its share may go: the presets' late page is only read.
    Server([&] { return server.Release(), 0; });
    // The traced text shows that the page did arrive; without this wait the check below would
    // prove nothing.
    ASSERT_TRUE(PassUntil([&] { return Traced("<NAME>Morning"); }));
    Passes();
    EXPECT_FALSE(Traced(". add Preset 1, R50, Morning"));
}

TEST_F(XiVA1ScanTest, AStopRequestEndsThePhaseAndTheScan) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Started());
    // M21 is the second album, so the first one's tracks are already stored when the stop comes.
    Server([&] { return server.Hold("$SEARCH$<MEDIA><ID>M21"), 0; });
    ASSERT_TRUE(PassUntil([&] { return Count("$SEARCH$<MEDIA><ID>M21") == 1; }));
    CAudioShare::RequestScanStop(true);
    Server([&] { return server.Release(), 0; });
    ASSERT_TRUE(PassUntil([&] { return Traced("**** StopAlbumTrackScan ****"); }));
    // Kept in a variable so that the stop request is withdrawn before the assertion can leave the
    // test; the request is static and not tied to this share.
    const bool ended = PassUntil([&] { return CCallLog::Contains("ScanShare(" + std::to_string(link->ShareID()) + ") done 0"); });
    CAudioShare::RequestScanStop(false);
    ASSERT_TRUE(ended);
    EXPECT_EQ(Count("$SEARCH$<CACHE><OPEN>PLAYLIST"), 0);
    // T30 and T31 of the first album stay; the pages released after the stop add nothing.
    EXPECT_EQ(Share()->Database().NTracks(), 2);
}

TEST_F(XiVA1ScanTest, AServerThatIsOffIsNotScannedUntilItComesOn) {
    Server([&] { return server.powered = false; });
    ASSERT_TRUE(Load());
    // The id is tested first, so the log is searched only once there is a share.
    ASSERT_TRUE(PassUntil([&] { return link->ShareID() > 0 && CCallLog::Contains("ScanShare(" + std::to_string(link->ShareID()) + ") done 0"); }));
    // Asked directly, the scan also answers 0, and the next line shows that no search request was
    // sent for it.
    EXPECT_EQ(Share()->ScanShare(), 0);
    EXPECT_EQ(Count("$SEARCH$"), 0);
    Server([&] { return server.SetPower(true), 0; });
    // The test asks for no scan here; the power coming on is enough to start one.
    ASSERT_TRUE(Scanned());
    EXPECT_EQ(CAudioServer::Instance()->Database().NTracks(), 5);
}

}  // namespace
