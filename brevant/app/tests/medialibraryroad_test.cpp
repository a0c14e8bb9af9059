// A media server's library, play queue and playlists, the whole road through real processes: our
// gateway with a house whose Denon receiver (on its simulator's serial line) has a stream of the
// SMS3 media server (on the sms3-simulator program's loopback port) as its source "CD"; on
// the panel's side the zone model and the library's lists on their own connection, or the panel
// program itself, headless, touched on its media tab.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "brevant/app/tests/zoneroad.h"
#include "brevant/pages/media/kit/auddata.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/headlesspanel.h"
#include "tests/support/panelpump.h"
#include "tests/support/recordsink.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"
#include "tests/support/zonelist.h"

namespace {

constexpr std::int16_t kListRequest = 4064, kListReply = 4065, kRowRequest = 4066, kRowReply = 4067;
constexpr int kViewArtists = 1, kViewAlbums = 2, kViewPlaylists = 6;

class MediaLibraryRoad : public ::testing::Test {
protected:
    void SetUp() override {
        denon = std::make_unique<qmtest::SimulatorProgram>(root, "denon", QM_DENON_SIMULATOR, std::vector<std::string>{});
        server = std::make_unique<qmtest::SimulatorProgram>(root, "sms3", QM_SMS3_SIMULATOR, std::vector<std::string>{"--tcp", "0"}, "");
        ASSERT_TRUE(!denon->Pty().empty() && server->TcpPort() > 0) << denon->Output() << server->Output();
        root.WriteFile("house.json", R"({ "ports": { "COM1": ")" + denon->Pty() + R"(" },
  "links": [ { "name": "Denon", "interface": 17, "serial": { "port": "COM1" } },
             { "name": "SMS3", "interface": 22, "tcp": { "host": "127.0.0.1", "port": )" +
                                         std::to_string(server->TcpPort()) + R"( } } ],
  "components": [
    { "name": "Living room", "type": 10095, "link": "Denon",
      "sources": [ { "name": "DVD" }, { "name": "CD", "component": "Music server" } ] },
    { "name": "Music server", "type": 5013, "link": "SMS3", "address": 1 } ] })");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
        panel.AddSink(&list);
    }
    void TearDown() override {
        zone.reset();
        panel.RemoveSink(&list);
        panel.Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
        server.reset();
        denon.reset();
    }

    bool PumpUntil(const std::function<bool()>& done) { return qmtest::PumpUntil(panel, done); }

    // The receiver's zone as the zone list gives it, with the word of its source "CD".
    int OpenZone() {
        CQMQuery query;
        CQMMSG request(0, 4070), *reply = nullptr;
        if (query.Ask(&reply, &request) != 1) return -1;
        const std::vector<qmtest::ListedZone> zones = qmtest::ZonesOf(*reply, "Living room");
        if (zones.empty()) return -1;
        const qmtest::ListedZone& listed = zones.front();
        zone = std::make_unique<CAudioZoneData>(listed.id, CQMString(listed.name.c_str()), listed.options, listed.flags);
        int word = -1;
        for (const qmtest::ListedSource& source : listed.sources) {
            zone->AddSource(source.id, source.word, CQMString(source.name.c_str()), CQMString(""));
            if (source.name == "CD") word = source.word;
        }
        return word;
    }
    CAudioSourceEntry* Music() {
        for (int i = 0; i < zone->GetSourceCount(); ++i)
            if (std::string(static_cast<const char*>(zone->GetSource(i)->name)) == "CD") return zone->GetSource(i);
        return nullptr;
    }
    // The zone plays the media server, and its watchers are pushed what plays.
    void PlayMusic() {
        CQMMSG statusOn(zone->ID(), 4010);
        panel.Send(&statusOn);
        zone->SelectSource(Music());
        ASSERT_TRUE(PumpUntil([&] { return zone->GetCurrentSource() == Music(); })) << gateway.Trace();
    }

    // A library list as a list box asks for it: its size (the 28 letter counts or the count
    // summed), then each row's text.
    std::vector<std::string> Rows(int view, int a = 0) {
        list.records.clear();
        CQMMSG ask(list.ID(), kListRequest);
        for (int value : {view, a, 0, Music()->id}) ask.PutInt(value);
        panel.Send(&ask);
        std::unique_ptr<CQMMSG> size = qmtest::NextRecord(panel, list, kListReply, nullptr, 20000);
        if (!size) return {};
        const std::vector<std::int32_t> counts = qmtest::RecordInts(*size);
        const int rows = std::accumulate(counts.begin(), counts.end(), 0);
        std::vector<std::string> texts;
        for (int row = 0; row < rows; ++row) {
            CQMMSG ask(list.ID(), kRowRequest);
            for (int value : {view, a, 0, row, Music()->id}) ask.PutInt(value);
            panel.Send(&ask);
            std::unique_ptr<CQMMSG> entry = qmtest::NextRecord(panel, list, kRowReply);
            if (!entry) return texts;
            std::int32_t number = 0;
            for (int i = 0; i < 3; ++i) entry->GetInt(&number);
            CQMString text = entry->GetString();
            text.ConvertTochar();
            const std::string shown = static_cast<const char*>(text);
            texts.push_back(shown.substr(0, shown.find('\t')));
        }
        return texts;
    }
    static int IndexOf(const std::vector<std::string>& rows, const std::string& text) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == text) return static_cast<int>(i);
        return -1;
    }
    std::string Track(int i) const {
        if (i >= zone->GetTrackCount()) return {};
        CQMString title = zone->GetTrack(i)->Title();
        title.ConvertTochar();
        return static_cast<const char*>(title);
    }

    qmtest::TempRoot root;
    std::unique_ptr<qmtest::SimulatorProgram> denon, server;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_DENON_PLUGIN, "denondrv.so"}, {QM_RUSSOUND_PLUGIN, "russounddrv.so"}}};
    CQMServer panel;
    qmtest::RecordSink list;
    std::unique_ptr<CAudioZoneData> zone;
};

TEST_F(MediaLibraryRoad, ThePanelBrowsesPlaysAnAlbumFollowsTheQueueAndMakesAPlaylist) {
    const int word = OpenZone();
    ASSERT_TRUE(zone && Music()) << gateway.Trace();
    EXPECT_EQ(word & 0xFFFF, CAudioZoneData::kPlayerQueue);
    ASSERT_NO_FATAL_FAILURE(PlayMusic());
    EXPECT_TRUE(PumpUntil([&] { return (zone->GetSourceWord() & 0xFFFF) == CAudioZoneData::kPlayerQueue; }));

    // The simulator's artists, by initial.
    EXPECT_EQ(Rows(kViewArtists), (std::vector<std::string>{"Abba", "Beatles", "Coldplay"})) << gateway.Trace();

    // Playing an album: the server's stream plays its first song and queues the rest, and Now
    // Playing gets the queue and its state.
    const std::vector<std::string> albums = Rows(kViewAlbums);
    const int abbeyRoad = IndexOf(albums, "Abbey Road");
    ASSERT_GE(abbeyRoad, 0) << ::testing::PrintToString(albums);
    zone->SendLibraryQuery(kViewAlbums, 0, 0, abbeyRoad, 1);
    ASSERT_TRUE(qmtest::WaitUntil([&] { return server->Received("Playselection"); })) << server->Output();
    zone->RequestTrackList();
    EXPECT_TRUE(PumpUntil([&] { return zone->GetTrackCount() == 2 && Track(0) == "Come Together" && Track(1) == "Something"; }))
        << zone->GetTrackCount() << gateway.Trace();
    EXPECT_TRUE(PumpUntil([&] {
        return zone->GetPlayerInfoKind() == CAudioZoneData::kPlayerQueue && zone->GetPlayerValue(3) == 4004 &&
               zone->GetPlayerValue(4) == 0;
    }));

    // The server moves on by itself: the queue and the state come back as pushes.
    ASSERT_TRUE(server->Remote("next 1"));
    EXPECT_TRUE(PumpUntil([&] { return zone->GetTrackCount() == 1 && Track(0) == "Something"; })) << gateway.Trace();

    // The queue saved as a new playlist is on the server's list; renamed there.
    CQMMSG save(0, 4360);
    save.PutInt(zone->GetZoneID());
    save.PutInt(32767);
    save.PutString(CQMString("Road Trip"));
    panel.Send(&save);
    ASSERT_TRUE(qmtest::WaitUntil([&] { return server->Received("addmood"); })) << server->Output();
    std::vector<std::string> playlists;
    ASSERT_TRUE(PumpUntil([&] { return IndexOf(playlists = Rows(kViewPlaylists), "Road Trip") >= 0; }))
        << ::testing::PrintToString(playlists);
    CQMQuery query;
    CQMMSG* renamed = nullptr;
    ASSERT_EQ(query.AskReply(&renamed, 4340, {zone->GetZoneID(), IndexOf(playlists, "Road Trip")}, CQMString("Long Drive")), 1);
    EXPECT_TRUE(PumpUntil([&] { return IndexOf(playlists = Rows(kViewPlaylists), "Long Drive") >= 0; }))
        << ::testing::PrintToString(playlists) << server->Output();
}

// Requests the server cannot answer are refused or left, and the gateway goes on.
TEST_F(MediaLibraryRoad, RowsOfListsItDoesNotHoldAndUnknownSourcesAreRefusedOrLeft) {
    ASSERT_TRUE(OpenZone() >= 0 && Music()) << gateway.Trace();
    ASSERT_NO_FATAL_FAILURE(PlayMusic());
    CQMMSG unknown(list.ID(), kListRequest);
    for (int value : {kViewArtists, 0, 0, 9999}) unknown.PutInt(value);
    panel.Send(&unknown);
    EXPECT_TRUE(qmtest::NextRecord(panel, list, 13));
    CQMMSG row(list.ID(), kRowRequest);
    for (int value : {21, 0, 0, 5, Music()->id}) row.PutInt(value);
    panel.Send(&row);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return gateway.Traced("a list the system does not hold"); })) << gateway.Trace();
    EXPECT_EQ(Rows(kViewArtists).size(), 3u);
    EXPECT_TRUE(gateway.Running());
}

// The pixels of a part of the screen, to see it change.
std::vector<RgbImage::Pixel> Region(const RgbImage& image, int left, int top, int right, int bottom) {
    std::vector<RgbImage::Pixel> pixels;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) pixels.push_back(image.At(x, y));
    return pixels;
}

// The lines of text in a column of a list: bands of lines holding light pixels, apart by at least
// a few lines without.
int TextRows(const RgbImage& image, int left, int top, int right, int bottom) {
    int rows = 0, dark = 4;
    for (int y = top; y < bottom; ++y) {
        bool light = false;
        for (int x = left; x < right && !light; ++x) {
            const RgbImage::Pixel p = image.At(x, y);
            light = p.r > 0xA0 && p.g > 0xA0 && p.b > 0xA0;
        }
        if (light && dark >= 4) ++rows;
        dark = light ? 0 : dark + 1;
    }
    return rows;
}

// Pixels of the play-state colour of a playing row (green) in a part of the screen.
int PlayingPixels(const RgbImage& image, int left, int top, int right, int bottom) {
    int count = 0;
    for (const RgbImage::Pixel& p : Region(image, left, top, right, bottom))
        if (p.g > p.r + 0x30 && p.g > p.b + 0x30) ++count;
    return count;
}

// The panel program on the zone's media page: the media server's source shows the library menu;
// Artists lists the server's artists, Albums its albums; an album played, Now Playing shows the
// queue with the playing row in its colour.
TEST_F(MediaLibraryRoad, ThePanelsMediaPageShowsTheLibraryItsArtistsAndNowPlaying) {
    ASSERT_TRUE(OpenZone() >= 0 && Music()) << gateway.Trace();
    ASSERT_NO_FATAL_FAILURE(PlayMusic());
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "media");
    RgbImage image;
    // Touches are given again until the part of the screen they change has changed, and the
    // page is looked at once it has held still.
    const auto touch = [&](int x, int y, int left, int top, int right, int bottom) {
        const RgbImage before = image;
        if (!program.TapUntil(x, y, image, [&](const RgbImage& shown) {
                return Region(shown, left, top, right, bottom) != Region(before, left, top, right, bottom);
            }, 20000))
            return false;
        image = program.Settled([](const RgbImage&) { return true; }, 1500);
        return true;
    };
    ASSERT_TRUE(program.OpenTab(image, [](const RgbImage& screen) { return roadtest::PlayingTile(screen).Found(); }, 20000));
    const roadtest::TileBox tile = roadtest::PlayingTile(image);
    ASSERT_TRUE(touch((tile.left + tile.right) / 2, (tile.top + tile.bottom) / 2, 20, 180, 710, 580));
    // The library menu down the side: Now Playing, Artists, Albums, Tracks, Playlists.
    EXPECT_EQ(TextRows(image, 15, 90, 105, 590), 5) << program.KeepShot("medialibraryroad-menu");

    // Artists: one row for each of the server's three.
    ASSERT_TRUE(touch(59, 265, 120, 140, 650, 530));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return program.Shot(image) && TextRows(image, 125, 140, 390, 530) == 3; }, 20000))
        << program.KeepShot("medialibraryroad-artists");

    // Albums: the server's four. A row button's tap sends the panel's list no command of its own
    // (only its press and release commands, which the album list leaves unset), so the album is
    // played as its play button's record would play it, on the test's own connection.
    ASSERT_TRUE(touch(59, 365, 120, 140, 650, 530));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return program.Shot(image) && TextRows(image, 125, 140, 470, 530) == 4; }, 20000))
        << program.KeepShot("medialibraryroad-albums");
    zone->SendLibraryQuery(kViewAlbums, 0, 0, IndexOf(Rows(kViewAlbums), "Abbey Road"), 1);
    ASSERT_TRUE(qmtest::WaitUntil([&] { return server->Received("Playselection"); }, 20000)) << server->Output();

    // Now Playing: the album's two songs, the first playing.
    ASSERT_TRUE(touch(59, 165, 120, 90, 710, 530));
    EXPECT_TRUE(qmtest::WaitUntil([&] {
        return program.Shot(image) && TextRows(image, 345, 88, 710, 180) == 4 && PlayingPixels(image, 345, 88, 710, 132) > 2000;
    }, 30000)) << program.KeepShot("medialibraryroad-nowplaying") << gateway.Trace();
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
