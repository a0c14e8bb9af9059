// The TuneIn directory's road through real processes: the gateway's recorder has the TuneIn
// service of the internet audio plug-in, its host set to the directory's program on loopback, and the
// panel browses the home page, the directory's index and a sub-list reached by a link, and plays
// the station listed there, whose title reaches the panel's zone.
#include <gtest/gtest.h>

#include <memory>

#include "brevant/app/tests/serviceroad.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/waituntil.h"

namespace {

class TuneInRoad : public roadtest::ServiceRoad {
protected:
    TuneInRoad() : ServiceRoad(QM_NETAUDIODRV_PLUGIN, "netaudiodrv.so") {}
    std::string ServiceEntry() const override {
        return R"({ "id": 1011, "settings": { "TuneInHost": "127.0.0.1:)" + std::to_string(directory->TcpPort()) + R"(" } })";
    }
    void SetUp() override {
        directory = std::make_unique<qmtest::SimulatorProgram>(root, "tunein", QM_TUNEIN_SIMULATOR, std::vector<std::string>{});
        ASSERT_GT(directory->TcpPort(), 0) << directory->Output();
        ServiceRoad::SetUp();
    }

    std::unique_ptr<qmtest::SimulatorProgram> directory;
};

TEST_F(TuneInRoad, ThePanelBrowsesTheDirectoryOnTheRecorder) {
    // The plug-in lists no name for the service.
    ASSERT_NO_FATAL_FAILURE(FindTheService(""));
    const CAudioServiceListing home = Listing(0, 0);
    ASSERT_EQ(home.levels.size(), 1u) << gateway.Trace();
    EXPECT_EQ(Text(home.levels[0].name), "TuneIn Home");
    ASSERT_EQ(home.rows.size(), 5u);
    EXPECT_EQ(Text(home.rows[1].text), "Browse");

    const CAudioServiceListing index = Listing(0, home.rows[1].id);
    ASSERT_EQ(index.rows.size(), 2u) << gateway.Trace();
    EXPECT_EQ(Text(index.rows[0].text), "Music");
    EXPECT_EQ(Text(index.rows[1].text), "Hello");

    const CAudioServiceListing music = Listing(index.levels.back().id, index.rows[0].id);
    ASSERT_EQ(music.levels.size(), 3u) << gateway.Trace();
    EXPECT_EQ(Text(music.levels[1].name), "Back to: Browse");
    EXPECT_EQ(Text(music.levels[2].name), "Music");
    ASSERT_EQ(music.rows.size(), 1u);
    EXPECT_EQ(Text(music.rows[0].text), "Jazz FM");
    // The program prints what it took on its own pass.
    EXPECT_TRUE(qmtest::WaitUntil([&] { return directory->Received("Browse.ashx?c=music"); })) << directory->Output();
    EXPECT_TRUE(gateway.Running());
}

// The station plays on the recorder, and the title in its stream is the zone's track on the panel,
// a new one as the station sends it.
TEST_F(TuneInRoad, APlayedStationsTitleReachesThePanelsZone) {
    ASSERT_NO_FATAL_FAILURE(FindTheService(""));
    CQMMSG statusOn(0, 4010);
    panel.Send(&statusOn);
    const CAudioServiceListing home = Listing(0, 0);
    ASSERT_EQ(home.rows.size(), 5u) << gateway.Trace();
    const CAudioServiceListing index = Listing(0, home.rows[1].id);
    ASSERT_EQ(index.rows.size(), 2u) << gateway.Trace();
    const CAudioServiceListing music = Listing(index.levels.back().id, index.rows[0].id);
    ASSERT_EQ(music.rows.size(), 1u) << gateway.Trace();
    Ask(music.levels.back().id, music.rows[0].id, kServicePlay);
    const auto track = [&] { return Text(zone->GetInfoText(1)) + "/" + Text(zone->GetPlayerText1()); };
    EXPECT_TRUE(PumpUntil([&] { return track() == "The Loopback Quartet /Blue Port"; })) << track() << "\n" << gateway.Trace();
    ASSERT_TRUE(directory->Remote("title Other Band - Next Song"));
    EXPECT_TRUE(PumpUntil([&] { return track() == "Other Band /Next Song"; })) << track();
    EXPECT_TRUE(gateway.Running());
}

}  // namespace
