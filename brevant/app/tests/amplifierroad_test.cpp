// The bus's zones, the whole road through real processes: our gateway with a house holding the
// bus converter and its N47B amplifier of twelve zones (or its W3434F matrix), the converter's
// simulator (with the amplifier's two chassis and a matrix unit) on the converter's serial line,
// and on the panel's side the zone model on its own connection.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "brevant/app/tests/zoneroad.h"
#include "brevant/pages/media/kit/auddata.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/headlesspanel.h"
#include "tests/support/panelpump.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"
#include "tests/support/zonelist.h"

namespace {

using roadtest::FirstZone;
using roadtest::LevelWatcher;

constexpr const char* kAmplifier = R"({ "name": "Upstairs audio", "type": 10122, "link": "Bus", "trace": true,
                    "sources": [ { "name": "Source 1" }, { "name": "Source 2" } ] })";

class AmplifierRoad : public ::testing::Test {
protected:
    explicit AmplifierRoad(std::string component = kAmplifier) : m_component(std::move(component)) {}
    void SetUp() override {
        simulator = std::make_unique<qmtest::SimulatorProgram>(root, "bq2", QM_BQ2_SIMULATOR,
                                                               std::vector<std::string>{"--keypads", "0", "--chassis", "2"});
        const std::string pty = simulator->Pty();
        ASSERT_FALSE(pty.empty()) << simulator->Output();
        root.WriteFile("house.json", R"({ "ports": { "COM1": ")" + pty + R"(" },
  "links": [ { "name": "Bus", "interface": 59, "serial": { "port": "COM1" } } ],
  "components": [ )" + m_component + " ] }");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    }
    void TearDown() override {
        zone.reset();
        panel.Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
        simulator.reset();
    }
    bool PumpUntil(const std::function<bool()>& done) { return qmtest::PumpUntil(panel, done); }
    // The zone's first source chosen on the zone model, and the turn-on reaching the chassis.
    void TurnOnFirstZone(std::unique_ptr<CAudioZoneData>& model) {
        ASSERT_TRUE(qmtest::WaitUntil([&] { return gateway.Traced("JD6 VERSION: 1.0.2.4"); }, 20000)) << gateway.Trace();
        const auto first = FirstZone();
        ASSERT_TRUE(first);
        model = std::make_unique<CAudioZoneData>(first->first, first->second, 32767, 0x30000);
        model->SendZoneCommand(5050, 0, 0);
        ASSERT_TRUE(qmtest::WaitUntil([&] { return simulator->Received("type 5 255 4 1 4 17"); }, 20000)) << simulator->Output();
    }

    std::string m_component;
    qmtest::TempRoot root;
    std::unique_ptr<qmtest::SimulatorProgram> simulator;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_KORBIX_PLUGIN, "korbixdrv.so"}}};
    CQMServer panel;
    std::unique_ptr<CAudioZoneData> zone;
};

TEST_F(AmplifierRoad, APanelsVolumeReachesTheChassisAndItsReportComesBack) {
    ASSERT_NO_FATAL_FAILURE(TurnOnFirstZone(zone));
    const auto first = FirstZone();
    ASSERT_TRUE(first);
    LevelWatcher volumeControl;
    roadtest::WatchLevels(panel, volumeControl, first->first);
    ASSERT_TRUE(PumpUntil([&] { return volumeControl.level.has_value(); }));

    // The chassis takes the volume as a level packet.
    CQMMSG set = roadtest::SetLevel(volumeControl, first->first, 40);
    int sends = 0;
    // (A zone the controller has not yet seen on takes no volume: the level is set again.)
    ASSERT_TRUE(qmtest::WaitUntil([&] {
        if (sends++ % 100 == 0) panel.Send(&set);
        return simulator->Received("type 5 255 11 0 1 40");
    })) << simulator->Output();

    // The chassis' own report: the amplifier's steps make 40 read back as 42, which the zone model
    // and the volume control then show. (The driver believes no report for a second after its own
    // volume: the chassis is asked again.)
    int polls = 0;
    EXPECT_TRUE(PumpUntil([&] {
        if (polls++ % 100 == 0) simulator->Remote("report 0");
        return zone->GetVolumeLevel() == 42 && volumeControl.level == 42;
    })) << gateway.Trace();
    EXPECT_TRUE(gateway.Traced("CH:0 ZN:01")) << gateway.Trace();
    panel.RemoveSink(&volumeControl);
}

// The panel program on the house's media tab: the chassis' reports make the zone's tile show its
// source, and its held volume button sends the chassis a higher volume.
TEST_F(AmplifierRoad, ThePanelsMediaTabShowsTheChassisReportAndMovesItsVolume) {
    ASSERT_NO_FATAL_FAILURE(TurnOnFirstZone(zone));
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "media");
    RgbImage image;
    // (The turn-on counts two reports before the source is shown: the chassis is asked again.)
    int polls = 0;
    ASSERT_TRUE(program.OpenTab(image, [&](const RgbImage& screen) {
        if (polls++ % 20 == 0) simulator->Remote("report 0");
        return roadtest::PlayingTile(screen).Found();
    }, 20000)) << program.KeepShot("amplifierroad-tiles");
    const roadtest::TileBox tile = roadtest::PlayingTile(image);
    const int band = tile.bottom - 20;  // the volume buttons along the tile's foot: down, then up
    const int up = tile.left + 3 * (tile.right - tile.left) / 4;
    ASSERT_TRUE(program.Pen(platform::PenEvent::Kind::Down, up, band));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return simulator->Output().find("received type 5 255 11 0 1 ") != std::string::npos; }, 20000))
        << simulator->Output();
    ASSERT_TRUE(program.Pen(platform::PenEvent::Kind::Up, up, band));
    EXPECT_EQ(program.Stop(), 0);
}

// The matrix in the house: the panel's source choice for its first zone reaches the unit as a
// source command, the unit's counters make the driver ask for the zone's report, and the report
// comes back to the panel as the zone's source.
class MatrixRoad : public AmplifierRoad {
protected:
    MatrixRoad()
        : AmplifierRoad(R"({ "name": "Matrix audio", "type": 10147, "link": "Bus", "trace": true,
                    "sources": [ { "name": "IN 1" }, { "name": "IN 2" }, { "name": "IN 3" } ] })") {}

    // The first zone's third source chosen on the zone model, reaching the unit as source 3 for
    // zone 1; the unit counts the change and is asked for zone 1's report.
    void SelectThirdSource() {
        ASSERT_TRUE(qmtest::WaitUntil([&] { return gateway.Traced("JD6 VERSION: 1.0.2.4"); }, 20000)) << gateway.Trace();
        CQMQuery query;
        CQMMSG request(0, 4070), *reply = nullptr;
        ASSERT_EQ(query.Ask(&reply, &request), 1);
        const std::vector<qmtest::ListedZone> zones = qmtest::ZonesOf(*reply, "Matrix audio");
        ASSERT_EQ(zones.size(), 8u);
        const qmtest::ListedZone& first = zones.front();
        zone = std::make_unique<CAudioZoneData>(first.id, CQMString(first.name.c_str()), first.options, first.flags);
        for (const qmtest::ListedSource& source : first.sources) {
            zone->AddSource(source.id, source.word, CQMString(source.name.c_str()), CQMString(""));
            if (source.name == "IN 3") thirdId = source.id;
        }
        ASSERT_EQ(zone->GetSourceCount(), 3);
        zone->SelectSource(zone->GetSource(2));
        ASSERT_TRUE(qmtest::WaitUntil([&] { return simulator->Received("type 5 255 11 19 1 3"); }, 20000)) << simulator->Output();
        ASSERT_TRUE(qmtest::WaitUntil([&] { return simulator->Received("type 5 255 2 32 2"); }, 20000)) << gateway.Trace();
    }

    int thirdId = 0;
};

TEST_F(MatrixRoad, APanelsSourceReachesTheUnitAndItsReportComesBack) {
    ASSERT_NO_FATAL_FAILURE(SelectThirdSource());
    EXPECT_TRUE(PumpUntil([&] { return gateway.Traced("> new source: IN 3") && zone->GetCurrentSourceID() == thirdId; }))
        << gateway.Trace();
}

// The panel program on the house's media tab: the unit's report makes the zone's tile show its
// source.
TEST_F(MatrixRoad, ThePanelsMediaTabShowsTheZonePlayingTheUnitsSource) {
    ASSERT_NO_FATAL_FAILURE(SelectThirdSource());
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "media");
    RgbImage image;
    EXPECT_TRUE(program.OpenTab(image, [&](const RgbImage& screen) { return roadtest::PlayingTile(screen).Found(); }, 20000))
        << program.KeepShot("matrixroad-tiles");
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
