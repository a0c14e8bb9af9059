// The whole road once: the core loads the plug-in from a house file with the F.Series link on the
// simulated server; the link finds the server by its roll call, a panel's artist list brings the
// server's artists, the albums of one follow, and an album's cover picture reaches the panel. With
// the v.6 zones in the house, an album a panel adds to zone 1 reaches the server's queue and comes
// back as the zone's playlist, and the server's stop stops the zone's stream source. The older
// servers play the core's play list: a firmware-4 zone by the media ids its share's scan put into
// the library, a Fusion server by its tracks' files.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drivers/requestdrv/audiorequest6.h"
#include "drivers/requestdrv/audiorequestf.h"
#include "drivers/requestdrv/tests/fusionfixture.h"
#include "varkel/runtime/calllog.h"
#include "varkel/audio/dbquerydata.h"
#include "varkel/runtime/narrowtext.h"

namespace {

class RequestEndToEndTest : public qmtest::RequestFixture {
protected:
    std::vector<std::string> Rows(const CDBQuery& list) {
        std::vector<std::string> rows;
        for (int row = 0; row < list.NData(); ++row) {
            EXPECT_EQ(list.SendRow(&panel, 310, row), 1);
            const auto records = Records(CDBQuery::kRowReply, panel);
            CQMMSG msg(reinterpret_cast<const QMT_HEADER*>(records.back().data()));
            for (int i = 0; i < 3; ++i) msg.X_GetInt();
            rows.push_back(NarrowText(msg.GetString()));
        }
        return rows;
    }
    std::shared_ptr<CReQuestDBProc> Browse(int type, int p1) {
        const std::size_t before = Records(CDBQuery::kListReply, panel).size();
        EXPECT_EQ(link->ServeSortRequest(type, p1, 0, 0, &panel, kSink, 0), 1);
        if (!PassUntil([&] { return Records(CDBQuery::kListReply, panel).size() > before; })) return nullptr;
        return link->FindProcedure(type, p1, 0);
    }
};

TEST_F(RequestEndToEndTest, FindBrowseAndSeeTheCover) {
    FillLibrary();
    library.pictures[502] = "\xFF\xD8 the cover of Voulez-Vous \xFF\xD9";
    ASSERT_TRUE(Load({0xF1}));
    ASSERT_TRUE(Started());
    EXPECT_EQ(link->ServerName(), "Den_Server");

    auto artists = Browse(1, 0);
    ASSERT_NE(artists, nullptr);
    EXPECT_EQ(Rows(*artists), (std::vector<std::string>{"Abba", "Bj\xF6rk"}));
    auto albums = Browse(4, 0);
    ASSERT_NE(albums, nullptr);
    EXPECT_EQ(Texts(*albums), (std::vector<std::string>{"Arrival", "Voulez-Vous"}));

    auto record = albums->Data(1);
    ASSERT_NE(record, nullptr);
    const std::string file = link->FileName(1, record.get());
    link->GetAlbumArt("Voulez.jpg", 1, record.get(), std::make_unique<CCoverClient>(&panel, 320, 4070));
    ASSERT_TRUE(PassUntil([&] { return !Records(4070, panel).empty(); }));
    EXPECT_EQ(file, "ID_502");
    const auto covers = Records(4070, panel);
    ASSERT_EQ(covers.size(), 1u);
    CQMMSG msg(reinterpret_cast<const QMT_HEADER*>(covers[0].data()));
    for (int i = 0; i < 3; ++i) msg.X_GetInt();
    msg.GetString();
    const int n = msg.X_GetInt();
    std::string bytes(static_cast<std::size_t>(n), '\0');
    msg.GetData(bytes.data(), n);
    EXPECT_EQ(bytes, library.pictures[502]);
}

TEST_F(RequestEndToEndTest, AnAlbumAddedToZoneOnePlaysAndTheServersStopStopsIt) {
    FillLibrary();
    root.WriteFile("Music/tone.mp3", "tone");
    components = R"([ { "name": "Zone 1", "type": 5022, "link": "ReQuest", "address": 1, "play": "Music\\tone.mp3" },
                      { "name": "Zone 2", "type": 5022, "link": "ReQuest", "address": 2 } ])";
    library.zones.reportAfterCommand = true;
    ASSERT_TRUE(Load());
    auto* zone1 = Component<CAudioRequest6>("Zone 1");
    auto* zone2 = Component<CAudioRequest6>("Zone 2");
    ASSERT_TRUE(zone1 && zone2);
    ASSERT_TRUE(Started());
    ASSERT_TRUE(PassUntil([&] { return zone1->NWorkItems() == 0 && library.zones.ZoneLog(0xF1).size() >= 3; }));
    EXPECT_EQ(zone1->ZoneByte(), 0xF1);
    EXPECT_EQ(zone2->ZoneByte(), 0xF2);

    // The panel browses Abba's albums through the zone and adds the second one.
    const std::size_t before = Records(CDBQuery::kListReply, panel).size();
    EXPECT_EQ(zone1->HandleSortRequest(4, 0, 0, 0, &panel, kSink, 0), 1);
    ASSERT_TRUE(PassUntil([&] { return Records(CDBQuery::kListReply, panel).size() > before; }));
    auto albums = zone1->FindQuery(4, 0, 0);
    ASSERT_NE(albums, nullptr);
    EXPECT_EQ(Rows(*albums), (std::vector<std::string>{"Arrival", "Voulez-Vous"}));
    const std::size_t mark = library.zones.ZoneLog(0xF1).size();
    EXPECT_EQ(zone1->HandleAddSortItem(4, 0, 0, 1, 0), 1);
    ASSERT_TRUE(PassUntil([&] { return zone1->Playlist().NItems() == 1 && library.zones.ZoneLog(0xF1).size() >= mark + 4; }));
    const std::vector<std::string> log = library.zones.ZoneLog(0xF1);
    EXPECT_EQ(std::vector<std::string>(log.begin() + static_cast<long>(mark), log.begin() + static_cast<long>(mark) + 4),
              (std::vector<std::string>{"0\x20\xF1\xFF\xFB", std::string("F\x00\xF1\xFF\xFB", 5), "0\x16\xF1\xFF\xFB",
                                        "=\x02\xF1\xFF\xFB"}));
    const auto requests = library.Requests();
    EXPECT_NE(std::find(requests.begin(), requests.end(),
                        "POST /shared/mediaplay.php?type0=album&value0=Voulez&mime=.*(flac|mp3|wav|ogg|app)&zone=1&action=queue HTTP/1.1"),
              requests.end());
    EXPECT_EQ(zone1->Playlist().Item(0)->title, "Chiquitita");
    EXPECT_EQ(zone1->Playlist().Item(0)->mediaId, 13);
    EXPECT_EQ(zone2->Playlist().NItems(), 0);

    // Played at the server, then stopped there: the zone's stream source follows both.
    Advance(1000);
    qmtest::RequestZone state = library.zones.Zone(0xF1);
    state.transport = qmtest::RequestZone::kPlaying;
    state.length = 326;
    state.elapsed = 20;
    library.zones.SetZone(0xF1, state);
    ASSERT_TRUE(wire.Send(library.zones.Report(0xF1)));
    ASSERT_TRUE(PassUntil([&] { return zone1->MP3Source().IsPlaying(); }));
    state.transport = qmtest::RequestZone::kStopped;
    library.zones.SetZone(0xF1, state);
    ASSERT_TRUE(wire.Send(library.zones.Report(0xF1)));
    ASSERT_TRUE(PassUntil([&] { return !zone1->MP3Source().IsPlaying(); }));
    EXPECT_TRUE(Traced("** Stopped By User"));
    EXPECT_EQ(zone1->Playlist().State(), CDBPlaylist::kStopRequested);
}


// The older servers: a firmware-4 zone on the link, whose share's scan fills the house's library,
// and a Fusion server on its own simulator; a track each plays from the core's play list reaches
// its server.
class RequestOlderServersTest : public qmtest::FusionFixture {};

TEST_F(RequestOlderServersTest, TheirPlayListsTracksReachTheirServers) {
    FillLibrary();
    library.generation = 4;
    rollCall.SetReplies({{std::string("ARQName: ") + kName + "\nCtrlPort: 3663\nHDAddress: 127.0.0.1\n"},
                         {patio.RollCallReply("Patio Fusion"), true}});
    components = R"([ { "name": "Zone 1", "type": 5014, "link": "ReQuest", "address": 1 }, )" +
                 FusionEntry("Patio", R"(, "ServerName": "Patio_Fusion")") + " ]";
    ASSERT_TRUE(Load({}, true, R"("choice": 1, )"));
    auto* zone = Component<CAudioRequestF>("Zone 1");
    auto* patioFusion = Component<CAudioRequest>("Patio");
    ASSERT_TRUE(zone && patioFusion);
    ASSERT_TRUE(Started());
    ASSERT_TRUE(PassUntil([&] {
        return link->ShareID() > 0 && CCallLog::Contains("ScanShare(" + std::to_string(link->ShareID()) + ") done");
    }));

    // Dancing Queen, as the scan put it into the house's library, plays on zone 1.
    CAudioDatabase& database = CAudioServer::Instance()->Database();
    int found = -1;
    for (int i = 0; i < database.NTracks(); ++i) {
        QMT_TRACK track;
        if (database.Track(i, &track) && NarrowText(track.tag) == "11") found = i;
    }
    ASSERT_GE(found, 0);
    const int artist = database.FindArtist(CQMString("Abba"));
    zone->MP3Source().AppendItem(artist, database.FindAlbum(artist, CQMString("Arrival")), found);
    ASSERT_TRUE(PassUntil([&] { return zone->ShareID() == link->ShareID(); }));
    EXPECT_EQ(zone->MP3Source().PlaylistCommand(5008), 1);
    const auto requests = library.Requests();
    EXPECT_NE(std::find(requests.begin(), requests.end(),
                        "POST /shared/mediaplay.php?type0=id&value0=11&mime=.*(flac|mp3|wav|ogg|app)&zone=1&action=play HTTP/1.1"),
              requests.end());
    EXPECT_EQ(library.zones.Zone(0xF1).songId, 11);

    // The Fusion server took its own name's reply, and plays its track's file.
    ASSERT_TRUE(PassUntil([&] { return patioFusion->IsConnected() && patio.Log().size() >= 4; }));
    EXPECT_EQ(patioFusion->ServerAddress(), "127.0.0.3");
    AddTrack(*patioFusion, "\\\\Patio_Fusion\\MP3s\\Jazz\\01.mp3");
    EXPECT_EQ(patioFusion->MP3Source().PlaylistCommand(5008), 1);
    ASSERT_TRUE(PassUntil([&] { return patio.File() == "/MP3/Jazz/01.mp3" && patio.Transport() == qmtest::FusionServer::kPlaying; }));
}

}  // namespace
