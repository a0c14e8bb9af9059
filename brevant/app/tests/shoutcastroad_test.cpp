// The SHOUTcast directory's road through real processes: our gateway with the lounge's SlimProto
// player (on the slimproto-simulator program) as the Denon receiver's source "CD", with the
// SHOUTcast service of the internet audio plug-in attached, its hosts the shoutcast-simulator
// program's directory on loopback. The panel's zone model finds the service, browses the root, All
// Genres and a genre's stations, and plays a station, whose frames reach the player's audio.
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

class ShoutcastGatewayRoad : public roadtest::PlayerRoad, protected roadtest::ServiceBrowsing {
protected:
    ShoutcastGatewayRoad() : PlayerRoad({{QM_NETAUDIODRV_PLUGIN, "netaudiodrv.so"}}), ServiceBrowsing(panel, browser) {}
    void SetUp() override {
        directory = std::make_unique<qmtest::SimulatorProgram>(root, "shoutcast", QM_SHOUTCAST_SIMULATOR, std::vector<std::string>{});
        ASSERT_GT(directory->TcpPort(), 0) << directory->Output();
        ASSERT_TRUE(StartSimulators(QM_SLIMPROTO_SIMULATOR, {"--server", "0", "--host", "3"})) << denon->Output() << players->Output();
        const std::string port = std::to_string(std::atoi(players->Output().c_str() + 7));
        const std::string host = "127.0.0.1:" + std::to_string(directory->TcpPort());
        ASSERT_NO_FATAL_FAILURE(StartGateway("Lounge player", R"({ "name": "Lounge player", "type": 5010,
      "tcp": { "host": "127.0.0.3", "port": )" + port + R"( }, "settings": { "serverPort": ")" + port + R"(", "playerPort": ")" +
                                                                  port + R"(", "jsonPort": ")" + std::to_string(qmtest::FreeLoopbackPort()) +
                                                                  R"(", "streamPort": ")" + std::to_string(qmtest::FreeLoopbackPort()) + R"(" },
      "services": [ { "id": 1010, "settings": { "directoryHost": ")" + host + R"(", "stationHost": ")" + host + R"(" } } ] })"));
        panel.AddSink(&browser);
    }
    void TearDown() override {
        panel.RemoveSink(&browser);
        PlayerRoad::TearDown();
        directory.reset();
    }
    static std::vector<std::string> Rows(const CAudioServiceListing& listing) {
        std::vector<std::string> rows;
        for (const auto& row : listing.rows) rows.push_back(Text(row.text));
        return rows;
    }

    std::unique_ptr<qmtest::SimulatorProgram> directory;
    qmtest::RecordSink browser;
};

TEST_F(ShoutcastGatewayRoad, ThePanelBrowsesAGenreAndPlaysAStationOnThePlayer) {
    ASSERT_TRUE(qmtest::WaitUntil([&] { return players->Received("connected 0"); }, 20000)) << players->Output() << gateway.Trace();
    ASSERT_NO_FATAL_FAILURE(PickThePlayer());
    ASSERT_TRUE(FindService(*zone, "SHOUTcast (Internet)")) << gateway.Trace();

    const CAudioServiceListing home = Listing(0, 0);
    ASSERT_EQ(home.levels.size(), 1u) << gateway.Trace();
    EXPECT_EQ(Text(home.levels[0].name), "SHOUTcast Radio");
    ASSERT_EQ(Rows(home), (std::vector<std::string>{"SHOUTcast Directory", "All Genres"}));
    const CAudioServiceListing genres = Listing(0, home.rows[1].id);
    ASSERT_EQ(Rows(genres), (std::vector<std::string>{"Electronic", "Jazz"})) << gateway.Trace() << directory->Output();
    const CAudioServiceListing jazz = Listing(home.rows[1].id, genres.rows[1].id);
    ASSERT_EQ(Rows(jazz), (std::vector<std::string>{"Smooth Jazz"})) << gateway.Trace();
    const CAudioServiceListing smooth = Listing(genres.rows[1].id, jazz.rows[0].id);
    ASSERT_EQ(Rows(smooth), (std::vector<std::string>{"Quillmont Jazz Lounge"})) << gateway.Trace();

    Ask(jazz.rows[0].id, smooth.rows[0].id, kServicePlay);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return directory->Received("stream 601"); }, 20000)) << directory->Output() << gateway.Trace();
    // The player's audio connection carries the station's frames.
    EXPECT_TRUE(qmtest::WaitUntil([&] { return players->Output().find("received audio 0 ") != std::string::npos; }, 20000))
        << players->Output() << gateway.Trace();
    EXPECT_TRUE(gateway.Running());
}

}  // namespace
