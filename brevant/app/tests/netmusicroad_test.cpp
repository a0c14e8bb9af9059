// The network music service, the whole road through real processes: our gateway with a house
// whose Denon receiver (on its simulator's serial line) has the graphic SlimProto player as its
// source "CD", the player on the slimproto-simulator program and the service 1000 attached to it,
// pointed at the netmusic-simulator program's fake web service. On the panel's side the zone
// model on its own connection picks the player's source, finds the service in the zone's browse
// list and browses it as the panel's service browser does (4052, answered with 4053): its home
// page and a sub-page as the fake service's OPML lists them, a row's picture, and a track played,
// which the player is told to stream straight from the fake media host.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "brevant/app/tests/playerroad.h"
#include "brevant/app/tests/servicebrowsing.h"
#include "brevant/pages/media/kit/audiobrowselist.h"
#include "brevant/pages/media/services/audioservicerecords.h"
#include "tests/support/loopback.h"
#include "tests/support/recordsink.h"
#include "tests/support/waituntil.h"

namespace {

class NetMusicRoad : public roadtest::PlayerRoad, protected roadtest::ServiceBrowsing {
protected:
    NetMusicRoad() : ServiceBrowsing(panel, browser) {}
    void SetUp() override {
        web = std::make_unique<qmtest::SimulatorProgram>(root, "netmusic", QM_NETMUSIC_SIMULATOR,
                                                         std::vector<std::string>{"--host", "7"}, "");
        ASSERT_GT(web->TcpPort(), 0) << web->Output();
        ASSERT_TRUE(qmtest::WaitUntil([&] { return web->Output().find("media ") != std::string::npos; }));
        const std::string media = std::to_string(std::atoi(web->Output().c_str() + web->Output().find("media ") + 6));
        ASSERT_TRUE(StartSimulators(QM_SLIMPROTO_SIMULATOR, {"--server", "0", "--host", "3", "--media", media}))
            << denon->Output() << players->Output();
        const std::string port = std::to_string(std::atoi(players->Output().c_str() + 7));
        const std::string host = "127.0.0.7:" + std::to_string(web->TcpPort());
        const std::string settings = R"({"serverPort": ")" + port + R"(", "playerPort": ")" + port + R"(", "jsonPort": ")" +
                                     std::to_string(qmtest::FreeLoopbackPort()) + R"(", "streamPort": ")" +
                                     std::to_string(qmtest::FreeLoopbackPort()) + R"("})";
        ASSERT_NO_FATAL_FAILURE(StartGateway("Lounge player", R"({ "name": "Lounge player", "type": 5010,
      "tcp": { "host": "127.0.0.3", "port": )" + port + R"( }, "settings": )" + settings + R"(,
      "services": [ { "id": 1000, "settings": { "serviceHost": ")" + host + R"(", "playbackHost": ")" + host +
                                              R"(", "radioHost": ")" + host + R"(", "Squeeze Network Login": "owner@example.net",
        "Squeeze Network Password": "p&ss=w rd+1%" } } ] })"));
        panel.AddSink(&browser);
    }
    void TearDown() override {
        panel.RemoveSink(&browser);
        PlayerRoad::TearDown();
        web.reset();
    }

    std::unique_ptr<qmtest::SimulatorProgram> web;
    qmtest::RecordSink browser;
};

TEST_F(NetMusicRoad, ThePanelBrowsesTheServiceSeesAPictureAndPlaysATrackOnThePlayer) {
    ASSERT_TRUE(qmtest::WaitUntil([&] { return players->Received("connected 0"); }, 20000)) << players->Output() << gateway.Trace();
    ASSERT_NO_FATAL_FAILURE(PickThePlayer());
    // The zone state names the player's service.
    ASSERT_TRUE(FindService(*zone, "Rhapsody (SqueezeNet)")) << gateway.Trace();

    const CAudioServiceListing home = Listing(0, 0);
    EXPECT_EQ(home.status, 0);
    ASSERT_EQ(home.levels.size(), 1u) << gateway.Trace() << web->Output();
    EXPECT_EQ(Text(home.levels[0].name), "Rhapsody Home");
    ASSERT_EQ(home.rows.size(), 4u);
    const std::vector<std::pair<std::string, int>> rows = {{"Genres", 1}, {"Search Rhapsody", 9}, {"Top Tracks", 23}, {"Rock & Roll Radio", 22}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(Text(home.rows[i].text), rows[i].first);
        EXPECT_EQ(home.rows[i].flags, rows[i].second);
    }

    const int genres = home.rows[0].id;
    const CAudioServiceListing sub = Listing(0, genres);
    ASSERT_EQ(sub.levels.size(), 2u);
    EXPECT_EQ(sub.levels[1].id, genres);
    ASSERT_EQ(sub.rows.size(), 2u);
    EXPECT_EQ(Text(sub.rows[0].text), "Song One by Artist A from Album X");
    EXPECT_EQ(Text(sub.rows[1].text), "Song Two by Artist B");
    EXPECT_EQ(sub.rows[1].flags, 6);

    Ask(genres, sub.rows[0].id, kServiceImage);
    std::unique_ptr<CQMMSG> picture = Answer();
    ASSERT_TRUE(picture);
    CAudioServiceImage image;
    ASSERT_TRUE(image.Read(picture.get()));
    EXPECT_EQ(image.valueA, 64);
    EXPECT_EQ(image.valueB, 48);
    EXPECT_EQ(image.type, 2);
    ASSERT_GT(image.data.size(), 4u);
    EXPECT_EQ(image.data[0], 0xFF);
    EXPECT_EQ(image.data[1], 0xD8);

    // A service the player does not have: a status that keeps the page's rows.
    serviceId += 1000;
    Ask(0, 0);
    std::unique_ptr<CQMMSG> refused = Answer();
    ASSERT_TRUE(refused);
    CAudioServiceListing none;
    none.Read(refused.get());
    EXPECT_NE(none.status, 0);
    serviceId -= 1000;

    // Play: the player streams the track from the media host, whose answer it reports.
    Ask(genres, sub.rows[0].id, kServicePlay);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return players->Received("direct 0 1"); }, 20000)) << players->Output() << gateway.Trace();
    EXPECT_TRUE(qmtest::WaitUntil([&] { return web->Received("GET /api/rhapsody/v1/playback/getMediaURL?trackId=Tra.100 HTTP/1.0"); }))
        << web->Output();
    EXPECT_TRUE(gateway.Running());
}

}  // namespace
