// The v.6 zones on the simulated server: the frames each takes for its own zone byte, its
// commands, its greeting, the server's own actions reaching the stream source once, and the
// now-playing picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/widetext.h"
#include "drivers/requestdrv/requestzonereport.h"
#include "drivers/requestdrv/tests/request6fixture.h"
#include "platform/rootfolder.h"
#include "varkel/audio/audioserver.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using qmtest::RequestZone;
using qmtest::RequestZones;

// Feeds report frames to two v.6 zones and checks both directions: what a report changes in the
// zone, its playlist and its stream source, and which records the zone's commands put on the wire.
// Most tests switch off the server's habit of answering commands with its state, so that only the
// frames they send move a zone. Frames of one call are handled in their order, and several tests
// depend on it, as a length must be known before an elapsed time means anything. Commands are
// queued on the link the zones share, so tests mark the zone's log, wait for the link to settle
// and compare what came after the mark.
class Request6ZoneTest : public qmtest::Request6Fixture {
protected:
    void SetUp() override {
        Request6Fixture::SetUp();
        ASSERT_TRUE(Start());
    }
    // The zone's playlist holding these media ids.
    static void Fill(CAudioRequest6& zone, const std::vector<int>& ids) {
        // Fills the zone's own playlist only; the server's queue stays as it was. Items are
        // appended, so the first id gets index 0.
        for (int id : ids) {
            CDBPlaylistItem item;
            item.title = "T" + std::to_string(id);
            item.mediaId = id;
            zone.Playlist().AddItem(item);
        }
    }
    // The zone's stream source playing the house's tone, as a panel's play starts it.
    void PlaySource(CAudioRequest6& zone) {
        // A stop or pause from the server shows at the source only if the source is playing, hence
        // a file in the house's folder and the play command 5008. The source takes the path with a
        // backslash.
        root.WriteFile("Music/tone.mp3", "tone");
        zone.MP3Source().SetFeedFile("Music\\tone.mp3");
        ASSERT_EQ(zone.MP3Source().PlaylistCommand(5008), 1);
        ASSERT_TRUE(zone.MP3Source().IsPlaying());
    }
};

TEST(RequestZoneReportTest, FieldsOnlyFromFramesLongEnoughToHoldThem) {
    using Kind = CRequestZoneReport::Kind;
    // The zone is -1 for frames that carry no zone byte, such as the song id and the track change.
    struct Case {
        std::string frame;
        Kind kind;
        int zone;
        int value;
        std::string text;
    };
    // Song ids come low byte first: 34 12 reads as 0x1234. Whole numbers are signed, so a queue
    // length of -1 stays -1, and a text of 40 characters is cut to 32. Frames with a zero byte
    // need their length given, or the string would end at the zero. The literal before "abc" is
    // split because a, b and c are hex digits and would be taken into the escape.
    const Case cases[] = {
        {RequestZones::IntReport(0x06, 0x01020304, 0xF3), Kind::kElapsed, 0xF3, 0x01020304, ""},
        {RequestZones::IntReport(0x12, -1, 0xF1), Kind::kQueueLength, 0xF1, -1, ""},
        {RequestZones::ByteReport(0x05, 2, 0xF2), Kind::kTransport, 0xF2, 2, ""},
        {RequestZones::TextReport("2\x11\x0D", "Abba", 0xF4), Kind::kCurrentArtist, 0xF4, 0, "Abba"},
        {RequestZones::TextReport("2\x12\x11", "Party", 0xF1), Kind::kSelectedPlaylist, 0xF1, 0, "Party"},
        {RequestZones::TextReport("2\x11\x0C", std::string(40, 'x'), 0xF1), Kind::kCurrentTrack, 0xF1, 0, std::string(32, 'x')},
        {RequestZones::PowerReport(101, 55, 0xF2), Kind::kPower, 0xF2, 55, ""},
        {RequestZones::ArtPathReport("type0=id&value0=77", 0xF1), Kind::kArtPath, 0xF1, 0, "type0=id&value0=77"},
        {std::string("7\x07\x34\x12\xFF\xFB", 6), Kind::kSongId, -1, 0x1234, ""},
        {std::string("9\xFF\xFB"), Kind::kTrackChanged, -1, 0, ""},
        // An int32 past the end, a text whose zone byte is missing, a cut power report, others.
        {std::string("2\x11\x06\x01\x02\xFF\xFB"), Kind::kNone, -1, 0, ""},
        {std::string("2\x11\x0C\xFF\xFB"), Kind::kNone, -1, 0, ""},
        {std::string("2\x11\x0C" "abc"), Kind::kNone, -1, 0, ""},
        {std::string("6\x64\x00\x00\x00\x00\x00\x30\xFF\xFB", 10).substr(0, 8), Kind::kNone, -1, 0, ""},
        {std::string("2\x12\x08" "line\xF1\xFF\xFB"), Kind::kNone, -1, 0, ""},
        {std::string("G\xF1\xFF\xFB"), Kind::kNone, -1, 0, ""},
    };
    for (const Case& c : cases) {
        // Read as unsigned bytes, since zone bytes such as 0xF1 would be negative where char is
        // signed.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.frame.data());
        const CRequestZoneReport report = ReadZoneReport(bytes, static_cast<int>(c.frame.size()));
        EXPECT_EQ(report.kind, c.kind) << c.frame;
        // Without a kind the other fields carry nothing to compare.
        if (report.kind == Kind::kNone) continue;
        EXPECT_EQ(report.zone, c.zone) << c.frame;
        EXPECT_EQ(report.text, c.text) << c.frame;
        if (c.kind != Kind::kArtPath && c.kind != Kind::kCurrentArtist) {
            EXPECT_EQ(report.value, c.value) << c.frame;
        }
    }
    // The id is the number after "value0=". A path without one gives 0, and so does 99999999999,
    // which does not fit an int.
    EXPECT_EQ(ArtPathMediaId("type0=id&value0=77"), 77);
    EXPECT_EQ(ArtPathMediaId("/shared/nowplaying.jpg"), 0);
    EXPECT_EQ(ArtPathMediaId("id&value0=99999999999"), 0);
}

TEST_F(Request6ZoneTest, FramesMoveOnlyTheirOwnZone) {
    // Keeps the server from adding reports of its own, which would disturb the exact trace counts
    // below.
    library.zones.reportAfterCommand = false;
    struct Case {
        std::string frame;
        std::function<bool(CAudioRequest6&)> moved;
        const char* trace;
    };
    const int z = 0xF2;
    // The cases build on each other and must keep their order. The length of 200 comes first, with
    // nothing elapsed yet; the elapsed 50 then makes 50 * 100 / 200 = 25 percent, traced with the
    // 150 that remain. The position counts from 1, so a reported 2 becomes index 1. Playing leaves
    // the pending action 1 and the later pause replaces it with 2.
    const Case cases[] = {
        {RequestZones::ByteReport(0x02, 1, z), [](CAudioRequest6& c) { return c.Playlist().IsShuffle(); }, ". Shuffle ON"},
        {RequestZones::ByteReport(0x03, 2, z), [](CAudioRequest6& c) { return c.Playlist().IsRepeat(); }, ". Continuous ON"},
        {RequestZones::ByteReport(0x05, 2, z),
         [](CAudioRequest6& c) { return c.Playlist().State() == CDBPlaylist::kPlaying && c.PendingAction() == 1; },
         ". Status:Playing, zone F2"},
        {RequestZones::IntReport(0x07, 200, z), [](CAudioRequest6& c) { return c.GetPlayPercent() == 0 && !c.IsTrackDone(); },
         ". Total Time 200 : Remaining 200,  zone F2"},
        {RequestZones::IntReport(0x06, 50, z), [](CAudioRequest6& c) { return c.GetPlayPercent() == 25 && c.Playlist().PlayPCT() == 25; },
         ". Elaps Time : Total 150 /200,  zone F2"},
        {RequestZones::IntReport(0x10, 2, z), [](CAudioRequest6& c) { return c.Playlist().ActiveIndex() == 1; },
         ". PQ Track Number: 2,  zone F2"},
        {RequestZones::PowerReport(100, 37, z),
         [](CAudioRequest6& c) {
             int state = 0, volume = 0;
             return c.GetPlayerState(&state, &volume) == 1 && volume == 37 && c.RegisteredVolume() == 37;
         },
         ". Volume 37, zone F2"},
        {RequestZones::ByteReport(0x05, 3, z),
         [](CAudioRequest6& c) { return c.Playlist().State() == CDBPlaylist::kPaused && c.PendingAction() == 2; },
         ". Status:Paused, zone F2"},
        {RequestZones::TextReport("2\x11\x0C", "Dancing Queen", z), [](CAudioRequest6&) { return true; },
         ". Current Track,  zone F2,  Dancing Queen"},
        {RequestZones::TextReport("2\x11\x0E", "Arrival", z), [](CAudioRequest6&) { return true; }, ". Current Album,  zone F2,  Arrival"},
        {RequestZones::TextReport("2\x11\x01", "Party", z), [](CAudioRequest6&) { return true; }, ". Playlist,  zone F2,  Party"},
        {RequestZones::TextReport("2\x12\x02", "Artists", z), [](CAudioRequest6&) { return true; }, ". zoneF2  Title: Artists"},
        {RequestZones::TextReport("2\x12\x0E", "Abba", z), [](CAudioRequest6&) { return true; }, ". zoneF2  Selected Artist: Abba"},
    };
    for (const Case& c : cases) {
        Frames(c.frame);
        EXPECT_TRUE(c.moved(*zone2)) << c.trace;
        // Both zones are given each frame, so a count of exactly one shows that the other zone did
        // not trace it too.
        EXPECT_EQ(TraceCount(c.trace), 1) << c.trace;
    }
    // Zone 1 saw each frame and took none.
    EXPECT_FALSE(zone1->Playlist().IsShuffle() || zone1->Playlist().IsRepeat());
    // These are the values of a zone that has had no report: no pending action and no active index
    // are both -1.
    EXPECT_EQ(zone1->Playlist().State(), CDBPlaylist::kStopped);
    EXPECT_EQ(zone1->PendingAction(), -1);
    EXPECT_EQ(zone1->GetPlayPercent(), 0);
    EXPECT_EQ(zone1->Playlist().ActiveIndex(), -1);
    EXPECT_EQ(zone1->RegisteredVolume(), 0);
    // Two frames without a zone byte in one string, with their number as the second argument. The
    // bytes 10 00 are the id 16, and the explicit length keeps the zero byte.
    Frames(std::string("7\x07\x10\x00\xFF\xFB", 6) + "9\xFF\xFB", 2);
    EXPECT_TRUE(Traced(". Current Song ID: 16"));
    EXPECT_TRUE(Traced(". Track has changed"));
}

TEST_F(Request6ZoneTest, AStopNearTheLengthIsTheTracksEnd) {
    library.zones.reportAfterCommand = false;
    struct Case {
        int elapsed;
        int pending;
        const char* trace;
    };
    // With a length of 200, a stop at 198 counts as the track's end and leaves the pending action
    // 3. A stop at 100 is a plain stop with 0.
    for (const Case& c : {Case{198, 3, ". Status:Stopped (Track Done), zone F1"}, Case{100, 0, ". Status:Stopped, zone f1"}}) {
        // The stop is judged by the length and elapsed time already received, so its frame has to
        // come last.
        Frames(RequestZones::IntReport(0x07, 200, 0xF1) + RequestZones::IntReport(0x06, c.elapsed, 0xF1) +
                   RequestZones::ByteReport(0x05, 1, 0xF1),
               3);
        EXPECT_EQ(zone1->PendingAction(), c.pending) << c.elapsed;
        EXPECT_TRUE(Traced(c.trace)) << c.elapsed;
        // The playlist's state is the same after both stops; only the pending action tells them
        // apart.
        EXPECT_EQ(zone1->Playlist().State(), CDBPlaylist::kStopRequested);
        EXPECT_EQ(zone1->GetPlayPercent(), c.pending == 3 ? 0 : 50) << "a track end starts the time again";
    }
}

TEST_F(Request6ZoneTest, ElapsedAndLengthTellWhenTheTrackIsDone) {
    library.zones.reportAfterCommand = false;
    // Elapsed time alone is stricter than a stop: 199 of 200 is not yet the end, although a stop
    // at 198 is.
    Frames(RequestZones::IntReport(0x07, 200, 0xF1) + RequestZones::IntReport(0x06, 199, 0xF1), 2);
    EXPECT_FALSE(zone1->IsTrackDone());
    Frames(RequestZones::IntReport(0x06, 200, 0xF1));
    EXPECT_TRUE(zone1->IsTrackDone());
    EXPECT_EQ(TraceCount("  (track done)"), 1);
    // Past the length the percentage stays at 100; a length reached by the length report too.
    Frames(RequestZones::IntReport(0x06, 250, 0xF1) + RequestZones::IntReport(0x07, 240, 0xF1), 2);
    // 250 of 200 would be 125 percent, so the value is capped. The length of 240 that follows is
    // still below the elapsed 250, and the length report finds the track done by itself, with a
    // trace of its own that ends in a dot.
    EXPECT_EQ(zone1->Playlist().PlayPCT(), 100);
    EXPECT_TRUE(Traced("  (track done.)"));
    // With a length of 0 there is nothing to divide by: GetPlayPercent gives 0, while the playlist
    // shows 1 once time has elapsed.
    Frames(RequestZones::IntReport(0x07, 0, 0xF1) + RequestZones::IntReport(0x06, 10, 0xF1), 2);
    EXPECT_EQ(zone1->GetPlayPercent(), 0);
    EXPECT_EQ(zone1->Playlist().PlayPCT(), 1);
}

TEST_F(Request6ZoneTest, TheVolumeReportSetsTheVolumeOncePerChange) {
    library.zones.reportAfterCommand = false;
    // The server's changed flag is lowered before each report, so that its value afterwards
    // belongs to that report alone.
    CAudioServer::Instance()->SetChanged(0);
    Frames(RequestZones::PowerReport(100, 40, 0xF1));
    EXPECT_EQ(zone1->RegisteredVolume(), 40);
    EXPECT_EQ(CAudioServer::Instance()->Changed(), 1);
    CAudioServer::Instance()->SetChanged(0);
    // The power state differs from the last report but the volume is 40 again, so the flag stays
    // down.
    Frames(RequestZones::PowerReport(101, 40, 0xF1));
    EXPECT_EQ(CAudioServer::Instance()->Changed(), 0);
    EXPECT_TRUE(Traced(". Soft Powered OFF, zone F1"));
}

TEST_F(Request6ZoneTest, WhileShuffledThePositionFollowsTheSongId) {
    library.zones.reportAfterCommand = false;
    Fill(*zone1, {11, 12, 13});
    // The song id has to be known when the position arrives, so the art path goes first. Position
    // 1 would be index 0, but with shuffle on the zone looks up id 13 and finds it at index 2.
    Frames(RequestZones::ArtPathReport("/shared/mediaart.php?type0=id&value0=13", 0xF1) +
               RequestZones::ByteReport(0x02, 1, 0xF1) + RequestZones::IntReport(0x10, 1, 0xF1),
           3);
    EXPECT_EQ(zone1->CurrentSongId(), 13);
    EXPECT_EQ(zone1->Playlist().ActiveIndex(), 2);
    EXPECT_TRUE(Traced(". -> 2"));
    // Id 99 is not in the playlist, and while shuffled the reported position 2 does not stand in
    // for it: the index becomes -1.
    Frames(RequestZones::ArtPathReport("type0=id&value0=99", 0xF1) + RequestZones::IntReport(0x10, 2, 0xF1), 2);
    EXPECT_EQ(zone1->Playlist().ActiveIndex(), -1);
    // Without shuffle the position is the index.
    Frames(RequestZones::ByteReport(0x02, 0, 0xF1) + RequestZones::IntReport(0x10, 2, 0xF1), 2);
    EXPECT_EQ(zone1->Playlist().ActiveIndex(), 1);
}

TEST_F(Request6ZoneTest, ANewArtPathAsksForTheNowPlayingPicture) {
    library.zones.reportAfterCommand = false;
    const std::string artist = link->ArtistName(0, nullptr);
    // Worked out independently of the zone, as the path its ArtPath() must equal. The file's name
    // carries the zone's number.
    const CQMString file = CAudioServer::Instance()->CheckArtworkDirectory(CQMString(artist.c_str()), CQMString("NowPlayingZ1"));
    const std::filesystem::path stale = platform::MapPath(WideText(file));
    std::filesystem::create_directories(stale.parent_path());
    // A picture of the previous track lies at this path. The new id has to remove it, or the old
    // picture would pass for the new track's.
    std::ofstream(stale) << "old picture";
    ASSERT_TRUE(std::filesystem::exists(stale));
    CCallLog::Clear();
    Frames(RequestZones::ArtPathReport("type0=id&value0=501", 0xF1));
    EXPECT_EQ(zone1->CurrentSongId(), 501);
    EXPECT_EQ(zone1->ArtPath(), NarrowText(file));
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(CCallLog::Contains("NotifyNeedArtwork(" + std::to_string(zone1->ID()) + ", " + artist + ", NowPlayingZ1, -1, -1, 501)"));
    // The same id again asks for nothing; a path without an id is id 0.
    Frames(RequestZones::ArtPathReport("type0=id&value0=501", 0xF1));
    // Still one trace after two frames with id 501: it is the change of id that triggers the
    // request, not the arrival of a path.
    EXPECT_EQ(TraceCount(". new ID: 501"), 1);
    Frames(RequestZones::ArtPathReport("/shared/none.jpg", 0xF1));
    EXPECT_EQ(zone1->CurrentSongId(), 0);

    // The picture the core then asks for is fetched for the zone, whose source learns its path.
    library.pictures[501] = "\xFF\xD8 now playing \xFF\xD9";
    // The result 1 says only that the request was taken. The picture arrives later, so the test
    // waits until the source knows its path.
    EXPECT_EQ(zone1->HandleGetAlbumArt(NarrowText(file).c_str(), "", "", 0, 501), 1);
    ASSERT_TRUE(PassUntil([&] { return zone1->MP3Source().AlbumArtPath() == file; }));
    // The same path that held the old picture, opened in binary mode so that the bytes compare
    // unchanged.
    std::ifstream written(stale, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), library.pictures[501]);
}

TEST_F(Request6ZoneTest, GreetsTheServerAndReadsThePlayQueueOnConnect) {
    for (int zone : {0xF1, 0xF2}) {
        const std::vector<std::string> records = ZoneRecords(zone);
        // At least three, as more records may follow; only the first three and their order are
        // fixed. The assertion also guards the indexing below.
        ASSERT_GE(records.size(), 3u);
        EXPECT_EQ(records[0], Record({'3', 'm', '+', zone}));
        EXPECT_EQ(records[1], Record({'3', 's', '+', zone}));
        EXPECT_EQ(records[2], Record({'3', 'G', 'c', zone}));
    }
    const std::vector<std::string> log = library.zones.Log();
    // This record has no zone byte and so is looked up in the log of the whole server. It is found
    // twice, as often as there are zones.
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("_\xA1")), 2);
    EXPECT_TRUE(Traced("ReQuest zone 2 Connected"));
    for (int zone : {1, 2}) {
        const std::string read = "GET /shared/mediabrowser.php?type0=nowplaying&offset=0&filter=&mime=.*(flac|mp3|wav|ogg|app)&zone=" +
                                 std::to_string(zone) + " HTTP/1.1";
        const auto requests = library.Requests();
        EXPECT_NE(std::find(requests.begin(), requests.end(), read), requests.end()) << zone;
    }
}

TEST_F(Request6ZoneTest, TransportAndPlaylistCommands) {
    library.zones.reportAfterCommand = false;
    // A call may join the command and a check of the state it leaves with "&&", so a result of 1
    // then means that both held.
    struct Case {
        std::function<int()> call;
        int code;  // the "0" record's code; 0 for none
        int result;
    };
    CAudioRequest6& z = *zone1;
    // Different ways in can end in the same record: 5009 sends what HandleNext sends, and 5005
    // what HandlePrev sends. Playing does not: 5008 sends 0x8C, but the player command 2002 sends
    // 0x81. The command 5010 is turned down with 0, while 2003 and 2004 return 1 and send nothing.
    const Case cases[] = {
        {[&] { return z.HandleNext(); }, 0x89, 1},
        {[&] { return z.HandlePrev(); }, 0x87, 1},
        {[&] { return z.HandleRemoveAll(); }, 0xA0, 1},
        {[&] { return z.HandlePlaylistCommand(5002, 1); }, 0x85, 1},
        {[&] { return z.HandlePlaylistCommand(5002, 0); }, 0x82, 1},
        {[&] { return z.HandlePlaylistCommand(5003, 1); }, 0x86, 1},
        {[&] { return z.HandlePlaylistCommand(5003, 0); }, 0x83, 1},
        {[&] { return z.HandlePlaylistCommand(5005, 0); }, 0x87, 1},
        {[&] { return z.HandlePlaylistCommand(5006, 0) && z.Playlist().State() == CDBPlaylist::kStopRequested; }, 0x0E, 1},
        {[&] { return z.HandlePlaylistCommand(5007, 0) && z.Playlist().State() == CDBPlaylist::kPaused; }, 0x84, 1},
        {[&] { return z.HandlePlaylistCommand(5008, 0) && z.Playlist().State() == CDBPlaylist::kPlaying; }, 0x8C, 1},
        {[&] { return z.HandlePlaylistCommand(5009, 0); }, 0x89, 1},
        {[&] { return z.HandlePlaylistCommand(5010, 0); }, 0, 0},
        {[&] { return z.PlayerCommand(2000) && z.PlayerState() == 1001; }, 0x0E, 1},
        {[&] { return z.PlayerCommand(2002) && z.PlayerState() == 1002; }, 0x81, 1},
        {[&] { return z.PlayerCommand(2001) && z.PlayerState() == 1001; }, 0x84, 1},
        {[&] { return z.PlayerCommand(2003); }, 0, 1},
        {[&] { return z.PlayerCommand(2004); }, 0, 1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::size_t mark = ZoneRecords(0xF1).size();
        EXPECT_EQ(cases[i].call(), cases[i].result) << i;
        ASSERT_TRUE(Settled());
        // Code 0 makes an empty list, for which ZoneRecords runs a few passes and must find no
        // record.
        const std::vector<std::string> expected =
            cases[i].code ? std::vector<std::string>{Record({'0', cases[i].code, 0xF1})} : std::vector<std::string>{};
        EXPECT_EQ(ZoneRecords(0xF1, mark, expected.size()), expected) << i;
    }
    // Has to stand before the next call, as the log keeps its entries. An unknown player command
    // also returns 1, so the assertion is the only sign of it.
    EXPECT_FALSE(CCallLog::Contains("AssertWrap(request6"));
    EXPECT_EQ(z.PlayerCommand(2099), 1);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(request6"));
}

TEST_F(Request6ZoneTest, PlayingATrackJumpsInStepsOfAtMost255) {
    library.zones.reportAfterCommand = false;
    std::vector<int> ids;
    // Ids 1000 to 1399 at the indexes 0 to 399, long enough for a jump that does not fit one byte.
    for (int i = 0; i < 400; ++i) ids.push_back(1000 + i);
    Fill(*zone1, ids);
    zone1->Playlist().SetActiveIndex(7);
    struct Case {
        bool shuffle;
        int from;
        int to;
        std::vector<std::string> records;
    };
    // 'E' steps back and 'F' forward, by a count held in one byte. From 7 to 3 is 'E' 4; from 3 to
    // 303 is 300 steps, sent as 255 and 45. Under shuffle, 0x82 turns it off before the jump and
    // 0x85 turns it on again after the play. The track already active, the index 400 just past the
    // end and -1 send nothing.
    const Case cases[] = {
        {false, 7, 3, {Record({'0', 0x22, 0xF1}), Record({'E', 4, 0xF1}), Record({'0', 0x8D, 0xF1})}},
        {true, 7, 3,
         {Record({'0', 0x82, 0xF1}), Record({'0', 0x22, 0xF1}), Record({'E', 4, 0xF1}), Record({'0', 0x8D, 0xF1}),
          Record({'0', 0x85, 0xF1})}},
        {false, 3, 303,
         {Record({'0', 0x22, 0xF1}), Record({'F', 255, 0xF1}), Record({'F', 45, 0xF1}), Record({'0', 0x8D, 0xF1})}},
        {false, 303, 303, {}},
        {false, 303, 400, {}},
        {false, 303, -1, {}},
    };
    for (const Case& c : cases) {
        // Shuffle is set by a report, since a command would add a record of its own. The index is
        // set after it, so the jump starts from a known place.
        Frames(RequestZones::ByteReport(0x02, c.shuffle ? 1 : 0, 0xF1));
        zone1->Playlist().SetActiveIndex(c.from);
        const std::size_t mark = ZoneRecords(0xF1).size();
        EXPECT_EQ(zone1->HandlePlayTrack(c.to), 1);
        ASSERT_TRUE(Settled());
        EXPECT_EQ(ZoneRecords(0xF1, mark, c.records.size()), c.records) << c.from << " to " << c.to;
        if (c.records.empty()) continue;
        // No report comes back in this test, so the zone sets the index, state and percentage
        // itself as it sends the jump.
        EXPECT_EQ(zone1->Playlist().ActiveIndex(), c.to);
        EXPECT_EQ(zone1->Playlist().State(), CDBPlaylist::kPlaying);
        EXPECT_EQ(zone1->Playlist().PlayPCT(), 0);
    }
}

TEST_F(Request6ZoneTest, AVolumeChangeDropsEveryQueuedCommandFirst) {
    library.zones.reportAfterCommand = false;
    // No pass runs between these calls, so all four commands are still waiting when the volume is
    // set.
    for (int i = 0; i < 3; ++i) zone2->HandleNext();
    zone1->HandlePrev();
    EXPECT_EQ(link->NQueuedCommands(), 4);
    EXPECT_EQ(zone1->SetVolume(40), 1);
    // The queue belongs to the link, so zone 2's three commands are dropped along with zone 1's
    // own, and only the volume remains.
    EXPECT_EQ(link->NQueuedCommands(), 1);
    const std::size_t mark2 = ZoneRecords(0xF2).size();
    const std::size_t mark1 = ZoneRecords(0xF1).size();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(ZoneRecords(0xF1, mark1, 1), (std::vector<std::string>{Record({'I', 40, 0xF1})}));
    // Checked after the link has settled and some passes have run: the dropped commands are not
    // sent later either.
    EXPECT_TRUE(ZoneRecords(0xF2, mark2, 0).empty());
    EXPECT_EQ(library.zones.Zone(0xF1).volume, 40);
    // While the zone is muted a volume goes out as 0: the 55 asked for is sent as 'I' 0.
    zone1->SetMuted(1);
    zone1->SetVolume(55);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(ZoneRecords(0xF1, mark1, 2).back(), Record({'I', 0, 0xF1}));
}

TEST_F(Request6ZoneTest, TheServersOwnActionsReachTheSourceOnce) {
    PlaySource(*zone1);
    RequestZone state = library.zones.Zone(0xF1);
    // Halfway through the track, so a stop is not mistaken for the track's end, which is judged by
    // how near the elapsed time is to the length.
    state.length = 200;
    state.elapsed = 100;
    library.zones.SetZone(0xF1, state);
    // A stop right after the zone's own command is its echo.
    library.zones.stopAfterCommand = true;
    Advance(1000);
    zone1->HandleNext();
    ASSERT_TRUE(PassUntil([&] { return TraceCount(". Status:Stopped") >= 1; }));
    // The source would be stopped only after the report is traced, so more passes run before the
    // test concludes that nothing happened.
    Passes();
    EXPECT_FALSE(Traced("** Stopped By User"));
    EXPECT_TRUE(zone1->MP3Source().IsPlaying());
    library.zones.stopAfterCommand = false;

    // Later, the server's stop stops the source, whose stop is not sent back.
    Advance(600);
    const std::size_t mark = ZoneRecords(0xF1).size();
    state = library.zones.Zone(0xF1);
    // The report goes out without any command from the zone, as if someone had used the server
    // itself.
    ASSERT_TRUE(wire.Send(library.zones.Report(0xF1)));
    ASSERT_TRUE(PassUntil([&] { return Traced("** Stopped By User"); }));
    EXPECT_FALSE(zone1->MP3Source().IsPlaying());
    Passes();
    EXPECT_EQ(TraceCount("** Stopped By User"), 1);
    // The source's stop must not return to the zone as a player command. It would be sent to the
    // server, whose answer could start the round again.
    EXPECT_EQ(TraceCount("Command PLAYER_STOP"), 0);
    EXPECT_TRUE(ZoneRecords(0xF1, mark, 0).empty());

    // Played and paused at the server.
    state.transport = RequestZone::kPlaying;
    // SetZone changes only what the simulated server holds; the zone hears of it through the
    // report sent next.
    library.zones.SetZone(0xF1, state);
    ASSERT_TRUE(wire.Send(library.zones.Report(0xF1)));
    ASSERT_TRUE(PassUntil([&] { return Traced("** Play By User"); }));
    EXPECT_TRUE(zone1->MP3Source().IsPlaying());
    state.transport = RequestZone::kPaused;
    library.zones.SetZone(0xF1, state);
    ASSERT_TRUE(wire.Send(library.zones.Report(0xF1)));
    ASSERT_TRUE(PassUntil([&] { return Traced("** Paused By User"); }));
    EXPECT_TRUE(zone1->MP3Source().IsPaused());
    Passes();
    EXPECT_EQ(TraceCount("Command PLAYER_PAUSE"), 0);
    // The mark dates from before the stop, so this covers the stop, the play and the pause
    // together.
    EXPECT_TRUE(ZoneRecords(0xF1, mark, 0).empty());
}

}  // namespace
