// The firmware-2 and -4 zones on the simulated server: their greeting and share, the transport
// of each firmware, a track started by its file path or media id, the play list moving on, and
// what of the library they play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/requestdrv/audiorequestf.h"
#include "drivers/requestdrv/tests/requestfixture.h"
#include "varkel/audio/audioserver.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::RequestZone;
using qmtest::RequestZones;

class RequestFZoneTest : public qmtest::RequestFixture {
protected:
    static constexpr const char* kBlueTrain = "\\\\Den_Server\\MP3s\\Jazz\\Blue Train\\01.mp3";

    void SetUp() override {
        RequestFixture::SetUp();
        components = R"([ { "name": "Zone 1", "type": 5014, "link": "ReQuest", "address": 1 },
                          { "name": "Zone 3", "type": 5014, "link": "ReQuest", "address": 3 } ])";
    }
    // Loaded on that firmware (0: 2, 1: 4), connected, the share registered and taken by the zones
    // and their greetings sent.
    bool Start(int choice) {
        library.generation = choice ? 4 : 2;
        if (!Load({}, true, "\"choice\": " + std::to_string(choice) + ", ")) return false;
        zone1 = Component<CAudioRequestF>("Zone 1");
        zone3 = Component<CAudioRequestF>("Zone 3");
        return zone1 && zone3 && Started() && PassUntil([&] {
                   return link->ShareID() > 0 && zone1->ShareID() == link->ShareID() &&
                          library.zones.ZoneLog(0xF3).size() >= 3 && link->NQueuedCommands() == 0;
               });
    }
    static std::string Record(std::initializer_list<int> bytes, const std::string& text = "") {
        std::string out;
        for (int b : bytes) out += static_cast<char>(b);
        return out + text;
    }
    static std::string Zoned(std::initializer_list<int> bytes, int zone) {
        return Record(bytes) + static_cast<char>(zone) + "\xFF\xFB";
    }
    // The zone's records once the server took n more than at the mark.
    std::vector<std::string> RecordsSince(int zone, std::size_t mark, std::size_t n) {
        if (n == 0) {
            Passes();
        } else {
            EXPECT_TRUE(PassUntil([&] { return library.zones.ZoneLog(zone).size() >= mark + n; }));
        }
        const auto log = library.zones.ZoneLog(zone);
        return std::vector<std::string>(log.begin() + static_cast<long>(std::min(mark, log.size())), log.end());
    }
    // A track of the share in the house's library, the core's play list holding it for the zone.
    int AddTrack(CAudioRequestF& zone, const std::string& mediaId, const std::string& path, int seconds) {
        QMT_TRACK track;
        track.nType = 1024;
        track.nLength = seconds;
        track.nShareID = link->ShareID();
        track.path = CQMString(path.c_str());
        track.name = CQMString(("Track " + mediaId).c_str());
        track.tag = CQMString(mediaId.c_str());
        CAudioDatabase& database = CAudioServer::Instance()->Database();
        const int index = database.AddTrackCopy(CQMString("Coltrane"), CQMString("Blue Train"), CQMString(""), track);
        QMT_TRACK added;
        database.Track(index, &added);
        const int artist = database.FindArtist(CQMString("Coltrane"));
        zone.MP3Source().AppendItem(artist, database.FindAlbum(artist, CQMString("Blue Train")), index);
        return index;
    }
    bool HasRequest(const std::string& line) {
        const auto requests = library.Requests();
        return std::find(requests.begin(), requests.end(), line) != requests.end();
    }

    CAudioRequestF* zone1 = nullptr;
    CAudioRequestF* zone3 = nullptr;
};

TEST_F(RequestFZoneTest, GreetsTheServerAndTakesTheLinksShare) {
    ASSERT_TRUE(Start(0));
    EXPECT_EQ(zone3->ZoneByte(), 0xF3);
    const auto records = library.zones.ZoneLog(0xF3);
    EXPECT_EQ(records[0], Zoned({'3', 'm', '+'}, 0xF3));
    EXPECT_EQ(records[1], Zoned({'3', 's', '+'}, 0xF3));
    EXPECT_EQ(records[2], Zoned({'3', 'G', 'c'}, 0xF3));
    const auto log = library.zones.Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("_\xA1")), 2);
    EXPECT_TRUE(Traced("ReQuest zone 3 Connected"));
    EXPECT_EQ(zone3->ShareID(), link->ShareID());

    // What the zones play: the tracks of the link's share, and albums and artists through them.
    CAudioDatabase& database = CAudioServer::Instance()->Database();
    AddTrack(*zone1, "7", kBlueTrain, 120);
    QMT_TRACK other;
    other.nType = 1024;
    other.nShareID = link->ShareID() + 1;
    database.AddTrackCopy(CQMString("Davis"), CQMString("Kind of Blue"), CQMString(""), other);
    const auto artistNamed = [&](const char* name) { return database.X_Artist(database.FindArtist(CQMString(name))); };
    const CAudioDatabase::CArtist coltrane = artistNamed("Coltrane");
    const CAudioDatabase::CArtist davis = artistNamed("Davis");
    EXPECT_TRUE(zone1->IsPlayable(coltrane));
    EXPECT_TRUE(zone1->IsPlayable(database.X_Album(coltrane.albums[0])));
    EXPECT_FALSE(zone1->IsPlayable(davis));
    EXPECT_FALSE(zone1->IsPlayable(database.X_Album(davis.albums[0])));

    // A change of firmware drops the share and the play list built from it; the next idle pass
    // takes the new share.
    const int before = link->ShareID();
    link->SetConfigDropList(1);
    EXPECT_EQ(zone1->ShareID(), -1);
    EXPECT_EQ(zone1->MP3Source().NItems(), 0);
    EXPECT_FALSE(zone1->IsPlayable(coltrane));
    ASSERT_TRUE(PassUntil([&] { return zone1->ShareID() > 0 && zone1->ShareID() != before; }));
    EXPECT_TRUE(Traced("RequestF init ShareID: " + std::to_string(zone1->ShareID())));
}

TEST_F(RequestFZoneTest, FirmwareTwoSendsTransportRecordsAndTheTracksFilePath) {
    ASSERT_TRUE(Start(0));
    // Shuffle and repeat are the core's play list's: the server hears only of the next track.
    std::size_t mark = library.zones.ZoneLog(0xF1).size();
    EXPECT_EQ(zone1->MP3Source().PlaylistCommand(5002, 1, nullptr), 1);
    EXPECT_TRUE(Traced("Command PLAYLIST_SHUFFLE 1"));
    EXPECT_TRUE(RecordsSince(0xF1, mark, 0).empty());
    EXPECT_EQ(zone1->MP3Source().RandomState(), 1);

    struct Case {
        int code;
        int record;
        int state;
    };
    for (const Case& c : {Case{2002, 0x8C, 1002}, Case{2001, 0x84, 1001}, Case{2000, 0x0E, 1001}}) {
        mark = library.zones.ZoneLog(0xF1).size();
        EXPECT_EQ(zone1->PlayerCommand(c.code), 1);
        EXPECT_EQ(RecordsSince(0xF1, mark, 1), (std::vector<std::string>{Zoned({'0', c.record}, 0xF1)})) << c.code;
        EXPECT_EQ(zone1->PlayerState(), c.state) << c.code;
    }

    // A track starts by its path inside the share; the server's random mode goes first.
    Frames(RequestZones::ByteReport(0x02, 1, 0xF1) + RequestZones::ByteReport(0x03, 1, 0xF1), 2);
    EXPECT_TRUE(Traced(". Random ON"));
    AddTrack(*zone1, "7", kBlueTrain, 120);
    mark = library.zones.ZoneLog(0xF1).size();
    ASSERT_EQ(zone1->MP3Source().ChangeToTrack(0), 1);
    const std::string path = "/MP3/Jazz/Blue Train/01.mp3";
    EXPECT_EQ(RecordsSince(0xF1, mark, 5),
              (std::vector<std::string>{Zoned({'0', 0xA0}, 0xF1), Zoned({'0', 0x7F}, 0xF1), Zoned({'0', 0x83}, 0xF1),
                                        Record({'M', 27}, path) + "\xF1\xFF\xFB", Zoned({'0', 0x8C}, 0xF1)}));
    EXPECT_EQ(library.zones.Zone(0xF1).file, path);
    EXPECT_EQ(library.zones.Zone(0xF1).transport, RequestZone::kPlaying);
    EXPECT_EQ(zone1->PlayerState(), 1002);
    EXPECT_TRUE(zone1->PlayerReadyFlag());
    EXPECT_TRUE(Traced("QueueTrack: " + path));
}

TEST_F(RequestFZoneTest, OnlyANetworkPathThatFitsItsRecordIsSent) {
    ASSERT_TRUE(Start(0));
    struct Case {
        std::string path;
        int result;
    };
    const std::string longName(240, 'a');
    const Case cases[] = {
        {kBlueTrain, 1},
        {"C:\\MP3s\\Jazz\\01.mp3", 0},
        {"\\\\Den_Server\\MP3s", 0},
        // 251 bytes inside the share fit beside the command, its length and the zone; 252 do not.
        {"\\\\Den_Server\\MP3s\\" + longName + std::string(6, 'b'), 1},
        {"\\\\Den_Server\\MP3s\\" + longName + std::string(7, 'b'), -1},
        {"\\\\Den_Server\\MP3s\\" + longName + longName, -1},
    };
    for (const Case& c : cases) {
        const int before = link->NQueuedCommands() + static_cast<int>(library.zones.ZoneLog(0xF1).size());
        EXPECT_EQ(zone1->QueueTrack(c.path), c.result) << c.path.size();
        const int after = link->NQueuedCommands() + static_cast<int>(library.zones.ZoneLog(0xF1).size());
        EXPECT_EQ(after - before, c.result == 1 ? 1 : 0) << c.path.size();
    }

    // A track too long to send counts as played: the play list moves on to the next, whose file
    // is sent.
    AddTrack(*zone1, "8", "\\\\Den_Server\\MP3s\\" + longName + longName, 100);
    AddTrack(*zone1, "7", kBlueTrain, 120);
    ASSERT_EQ(zone1->MP3Source().ChangeToTrack(0), 1);
    EXPECT_TRUE(zone1->IsTrackDone());
    ASSERT_TRUE(PassUntil([&] { return library.zones.Zone(0xF1).file == "/MP3/Jazz/Blue Train/01.mp3"; }));
    EXPECT_EQ(zone1->MP3Source().CurrentTrack(), 1);
    EXPECT_TRUE(Traced("NotifyTrackChanged,  restarting Player"));
    EXPECT_FALSE(zone1->IsTrackDone());
}

TEST_F(RequestFZoneTest, FirmwareFourPlaysByMediaIdAndStopsAndPausesOverTheWeb) {
    ASSERT_TRUE(Start(1));
    AddTrack(*zone3, "31", kBlueTrain, 120);
    Frames(RequestZones::ByteReport(0x02, 1, 0xF3), 1);
    std::size_t mark = library.zones.ZoneLog(0xF3).size();
    ASSERT_EQ(zone3->MP3Source().ChangeToTrack(0), 1);
    EXPECT_TRUE(HasRequest(
        "POST /shared/mediaplay.php?type0=id&value0=31&mime=.*(flac|mp3|wav|ogg|app)&zone=3&action=play HTTP/1.1"));
    EXPECT_TRUE(Traced("DoHTTPExchange-PLAY"));
    EXPECT_TRUE(Traced("  track:  Track 31"));
    EXPECT_EQ(zone3->PlayerState(), 1002);
    EXPECT_EQ(library.zones.Zone(0xF3).songId, 31);
    // The random mode is cleaned up after the track; the length is the track's.
    EXPECT_EQ(RecordsSince(0xF3, mark, 1), (std::vector<std::string>{Zoned({'0', 0x82}, 0xF3)}));
    Frames(RequestZones::IntReport(0x06, 60, 0xF3), 1);
    EXPECT_EQ(zone3->GetPlayPercent(), 50);

    // Resume while playing asks nothing; pause, resume and stop are orders of the web interface.
    const std::size_t requests = library.Requests().size();
    zone3->PlayerCommand(2002);
    EXPECT_EQ(library.Requests().size(), requests);
    zone3->PlayerCommand(2001);
    EXPECT_EQ(library.zones.Zone(0xF3).transport, RequestZone::kPaused);
    EXPECT_EQ(zone3->PlayerState(), 1001);
    zone3->PlayerCommand(2002);
    EXPECT_EQ(library.zones.Zone(0xF3).transport, RequestZone::kPlaying);
    zone3->PlayerCommand(2000);
    EXPECT_EQ(library.zones.Zone(0xF3).transport, RequestZone::kStopped);
    EXPECT_TRUE(HasRequest("POST /shared/mediatransport.php?cmd=pause&zone=3 HTTP/1.1"));
    EXPECT_TRUE(HasRequest("POST /shared/mediatransport.php?cmd=stop&zone=3 HTTP/1.1"));
    EXPECT_TRUE(RecordsSince(0xF3, mark + 1, 0).empty());

    // A refused play leaves the zone stopped; a media id that could split the request line is
    // not sent.
    library.withoutOk = true;
    EXPECT_EQ(zone3->HttpPlay("31"), 0);
    EXPECT_EQ(zone3->PlayerState(), 1001);
    library.withoutOk = false;
    const std::size_t asked = library.Requests().size();
    EXPECT_EQ(zone3->HttpPlay("31&zone=1"), 0);
    EXPECT_EQ(zone3->HttpPlay("31 HTTP/1.1\r\nHost: x"), 0);
    EXPECT_EQ(library.Requests().size(), asked);
}

TEST_F(RequestFZoneTest, TheTracksEndOnFirmwareFourPlaysTheNextTrack) {
    ASSERT_TRUE(Start(1));
    AddTrack(*zone1, "11", kBlueTrain, 120);
    AddTrack(*zone1, "12", kBlueTrain, 90);
    ASSERT_EQ(zone1->MP3Source().ChangeToTrack(0), 1);
    const std::size_t mark = library.zones.ZoneLog(0xF1).size();
    // The server stops at the length: the track ended, its queue is cleared, and the core's play
    // list plays the next one.
    Frames(RequestZones::IntReport(0x07, 120, 0xF1) + RequestZones::IntReport(0x06, 120, 0xF1) +
               RequestZones::ByteReport(0x05, 1, 0xF1),
           3);
    EXPECT_EQ(zone1->PendingAction(), 3);
    EXPECT_TRUE(Traced("  (track done)"));
    EXPECT_EQ(RecordsSince(0xF1, mark, 1), (std::vector<std::string>{Zoned({'0', 0xA0}, 0xF1)}));
    ASSERT_TRUE(PassUntil([&] { return zone1->MP3Source().CurrentTrack() == 1; }));
    EXPECT_TRUE(HasRequest(
        "POST /shared/mediaplay.php?type0=id&value0=12&mime=.*(flac|mp3|wav|ogg|app)&zone=1&action=play HTTP/1.1"));
    EXPECT_EQ(zone1->PendingAction(), -1);
    EXPECT_FALSE(zone1->IsTrackDone());
}

TEST_F(RequestFZoneTest, TheServersOwnStopReachesTheSourceOnceAndIsNotSentBack) {
    ASSERT_TRUE(Start(0));
    AddTrack(*zone1, "7", kBlueTrain, 200);
    ASSERT_EQ(zone1->MP3Source().ChangeToTrack(0), 1);
    // A stop right after the zone's own command is its echo.
    Frames(RequestZones::IntReport(0x07, 200, 0xF1) + RequestZones::ByteReport(0x05, 1, 0xF1), 2);
    Passes();
    EXPECT_FALSE(Traced("** Stopped By User"));
    EXPECT_TRUE(zone1->MP3Source().IsPlaying());
    // Later it is the server's own.
    Advance(600);
    const std::size_t mark = library.zones.ZoneLog(0xF1).size();
    Frames(RequestZones::ByteReport(0x05, 1, 0xF1), 1);
    ASSERT_TRUE(PassUntil([&] { return Traced("** Stopped By User"); }));
    EXPECT_FALSE(zone1->MP3Source().IsPlaying());
    EXPECT_TRUE(RecordsSince(0xF1, mark, 0).empty());
    EXPECT_FALSE(Traced("Command PLAYER_STOP"));
}

}  // namespace
