// The whole road once: the core loads the plug-in from a house file with the server's link and
// an audio player on the simulated device; the login completes, the share's scan fills the
// house's library, and a track played from the core's play list is started by the device's own
// menus and timed as it plays. And the films: a house with a server link and a client link, each
// with a movie player on a device of its own; the server share's scan reads the films from its
// device's menus, the client's player holds the same library, and a film a panel plays on the
// client's player is started by the client device's menus.
#include <gtest/gtest.h>

#include "common/qmmsg.h"
#include "drivers/xperinetdrv/tests/xperinetfixture.h"
#include "varkel/panels/discservice.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

namespace {

class XperinetEndToEndTest : public qmtest::XperinetPlayerFixture {};

TEST_F(XperinetEndToEndTest, APlayListTrackPlaysOnTheDevice) {
    CAudioDatabase& house = CAudioServer::Instance()->Database();
    int artist = -1, album = -1, track = -1;
    ASSERT_TRUE(link->FindTrackByName(CQMString("Song 12"), &artist, &album, &track));
    CMP3Source& source = player->MP3Source();
    source.AppendItem(artist, album, track);
    Start([&] { source.PlaylistCommand(5008); });
    ASSERT_TRUE(Done());
    EXPECT_EQ(Device([&] { return device.playing; }), "Song 12");
    EXPECT_EQ(NarrowText(source.CurrentTrackTitle()), "Song 12");
    EXPECT_EQ(NarrowText(house.X_Artist(artist).name), "Artist 12");
    EXPECT_EQ(source.State(), CMP3Source::kPlaying);
    ASSERT_TRUE(CommUntil([&] { return player->PlaybackState() == CMP3Source::kPlaying; }));
    // The song lasts 180 s on the device: half of it played is half on the play list.
    Advance(90000);
    int percent = -1;
    source.UseCurrentFile([&](CAudioFile* file) { percent = file ? file->PlayPercent() : -1; });
    EXPECT_EQ(percent, 50);
}

class XperinetFilmsEndToEndTest : public qmtest::XperinetFixture {
protected:
    void TearDown() override {
        service.Stopped();
        CServerHost::RemoveClient(&panel);
        XperinetFixture::TearDown();
    }
    std::string Link(const char* name, int interface, const qmtest::DeviceWire& port, const qmtest::XperinetWebServer& server) {
        return std::string(R"({ "name": ")") + name + R"(", "interface": )" + std::to_string(interface) +
               R"(, "tcp": { "host": "127.0.0.1", "port": )" + std::to_string(port.Port()) + R"( }, "settings": { "WebPort": ")" +
               std::to_string(server.http.Port()) + R"(", "Password": ")" + kPassword + R"(" } })";
    }
    static std::string Movies(const char* name, const char* link) {
        return std::string(R"({ "name": ")") + name + R"(", "type": 18011, "link": ")" + link + R"(", "address": 1 })";
    }

    qmtest::XperinetDevice clientDevice{"MIRV", kPassword};
    qmtest::DeviceWire clientWire{clientDevice, qmtest::DeviceWire::Transport::kTcp, 0};
    qmtest::XperinetWebServer clientWeb{clientDevice.library};
    CServerClient panel{7};
    CDiscService service;
};

TEST_F(XperinetFilmsEndToEndTest, TheServersFilmsReachTheClientAndPlayOnItsDevice) {
    FillLibrary();
    FillFilms(device);
    FillFilms(clientDevice);
    web.films = &device.films;
    ASSERT_TRUE(clientWire.IsOpen());
    const std::string house = R"({ "trace": true, "links": [ )" + Link("Xperinet", CXperinetInterface::kServerId, wire, web) + ", " +
                              Link("XperinetClient", CXperinetInterface::kClientId, clientWire, clientWeb) + R"( ], "components": [ )" +
                              Movies("Movies", "Xperinet") + ", " + Movies("ClientMovies", "XperinetClient") + " ] }";
    ASSERT_TRUE(LoadHouse(QM_XPERINETDRV, house));
    system->StartStepping();
    auto* server = Component<CXperinetDVD>("Movies");
    auto* client = Component<CXperinetDVD>("ClientMovies");
    ASSERT_NE(server, nullptr);
    ASSERT_NE(client, nullptr);
    auto* serverLink = dynamic_cast<CXperinetInterface*>(system->LinkByName("Xperinet"));
    ASSERT_NE(serverLink, nullptr);
    ASSERT_TRUE(ClockUntil([&] {
        return serverLink->ShareID() > 0 && CCallLog::Contains("ScanShare(" + std::to_string(serverLink->ShareID()) + ") done 1");
    }));
    EXPECT_EQ(client->NGenres(), 9);
    EXPECT_EQ(server->NGenres(), 9);
    ASSERT_NE(client->DiscInGenre(2, 5), nullptr);
    EXPECT_EQ(NarrowText(client->DiscInGenre(2, 5)->Name()), "G3 Film 6");
    // Only the server's device was read.
    EXPECT_EQ(clientDevice.Count("*01/lib jump genre"), 0);
    // The client's copy is saved as its own.
    ASSERT_TRUE(client->CDVDPlayer::ReadDiscInfo());
    EXPECT_EQ(client->NGenres(), 9);

    CServerHost::AddClient(&panel);
    CQMMSG select(5, 4694);
    for (std::int32_t value : {client->ID(), 1849, (2 << 16) | 5}) select.PutInt(value);
    service.Handle(&panel, select);
    service.Drain();
    ASSERT_TRUE(ClockUntil([&] {
        auto lock = clientWire.Lock();
        return clientDevice.playingFilm == "G3 Film 6";
    }));
    EXPECT_TRUE(ClockUntil([&] { return client->PlayState() == CDVDPlayer::kPlayModePlay; }));
    EXPECT_EQ(NarrowText(client->CurrentTitle()), "G3 Film 6");
}

}  // namespace
