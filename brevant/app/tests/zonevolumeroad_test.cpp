// A zone's volume, the whole road through real processes: our gateway with a house holding a Denon
// receiver, the receiver simulator on the receiver's serial line, and on the panel's side the zone
// model on its own connection or the panel program itself, headless, touched on its media tab.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include "brevant/app/tests/zoneroad.h"
#include "brevant/pages/media/kit/auddata.h"
#include "platform/headlessoutput.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/headlesspanel.h"
#include "tests/support/panelpump.h"
#include "tests/support/pngread.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

using roadtest::FirstZone;
using roadtest::LevelWatcher;
using roadtest::PlayingTile;
using roadtest::TileBox;

class ZoneVolumeRoad : public ::testing::Test {
protected:
    void SetUp() override {
        simulator = std::make_unique<qmtest::SimulatorProgram>(root, "denon", QM_DENON_SIMULATOR, std::vector<std::string>{});
        const std::string pty = simulator->Pty();
        ASSERT_FALSE(pty.empty()) << simulator->Output();
        root.WriteFile("house.json", R"({ "ports": { "COM1": ")" + pty + R"(" },
  "links": [ { "name": "Denon", "interface": 17, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "Living room", "type": 10095, "link": "Denon",
                    "sources": [ { "name": "DVD" }, { "name": "CD" } ] } ] })");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    }
    void TearDown() override {
        zone.reset();
        panel.Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
        simulator.reset();
    }

    bool Traced(const std::string& text) const { return gateway.Traced(text); }
    bool SimulatorReceived(const std::string& command) const {
        return simulator->Output().find("received pty " + command + "\n") != std::string::npos;
    }
    // The highest master volume the receiver was sent.
    int HighestVolumeReceived() const {
        const std::string log = simulator->Output();
        const std::string mark = "received pty MV";
        int highest = -1;
        for (std::size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1))
            highest = std::max(highest, std::atoi(log.c_str() + at + mark.size()));
        return highest;
    }
    void RemoteControl(const std::string& command) {
        ASSERT_TRUE(simulator->Remote("pty " + command));
    }
    bool PumpUntil(const std::function<bool()>& done) { return qmtest::PumpUntil(panel, done); }

    qmtest::TempRoot root;
    std::unique_ptr<qmtest::SimulatorProgram> simulator;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_DENON_PLUGIN, "denondrv.so"}}};
    CQMServer panel;
    std::unique_ptr<CAudioZoneData> zone;
};

TEST_F(ZoneVolumeRoad, ThePanelsVolumeAndRampReachTheReceiverAndItsReportsComeBack) {
    // The receiver wakes from standby at its own remote control.
    RemoteControl("PWON");
    ASSERT_TRUE(qmtest::WaitUntil([&] { return Traced("recv MSG: PWON"); })) << gateway.Trace();
    const auto first = FirstZone();
    ASSERT_TRUE(first);
    zone = std::make_unique<CAudioZoneData>(first->first, first->second, 32767, 0x30000);
    LevelWatcher volumeControl;
    roadtest::WatchLevels(panel, volumeControl, first->first);
    ASSERT_TRUE(PumpUntil([&] { return volumeControl.level.has_value(); }));

    // The volume window's level: the receiver's master volume, one below on its scale.
    CQMMSG set = roadtest::SetLevel(volumeControl, first->first, 40);
    panel.Send(&set);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return SimulatorReceived("MV39"); })) << simulator->Output();
    EXPECT_TRUE(PumpUntil([&] { return zone->GetVolumeLevel() == 40 && volumeControl.level == 40; }));

    // A held ramp up: each step reaches the receiver, and the panel follows.
    // (The receiver's line takes only the newest volume of a zone, so steps may merge on the way.)
    zone->SendZoneCommand(5015, 99, 0);
    EXPECT_TRUE(PumpUntil([&] { return zone->GetVolumeLevel() >= 44 && volumeControl.level >= 44; }));
    zone->SendZoneCommand(5017, 0, 0);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return HighestVolumeReceived() >= 43; })) << simulator->Output();

    // The receiver's own remote control: its report reaches the zone model and the volume control.
    // (The driver believes no report for a moment after its own command: the key is pressed again.)
    int polls = 0;
    EXPECT_TRUE(PumpUntil([&] {
        if (polls++ % 100 == 0) RemoteControl("MV30");
        return zone->GetVolumeLevel() == 31 && volumeControl.level == 31;
    }));
    panel.RemoveSink(&volumeControl);
}

// The level bar over the tile, against the screen before it came: the share of its cells lit
// (drawn at full strength, the others at half), or none while no bar is up.
std::optional<double> LitShare(const RgbImage& shot, const RgbImage& before, const TileBox& tile) {
    for (int y = 80; y < tile.top; ++y) {
        std::vector<int> luma;
        for (int x = tile.left; x <= tile.right; ++x)
            if (shot.At(x, y) != before.At(x, y)) luma.push_back(shot.At(x, y).r + shot.At(x, y).g + shot.At(x, y).b);
        if (luma.size() < 20) continue;
        const int brightest = *std::max_element(luma.begin(), luma.end());
        const auto lit = std::count_if(luma.begin(), luma.end(), [&](int l) { return l >= brightest - 12; });
        return static_cast<double>(lit) / static_cast<double>(luma.size());
    }
    return std::nullopt;
}

// The panel program on the house's media tab: a held volume button moves the receiver, and the
// receiver's own remote control moves the panel's level bar.
TEST_F(ZoneVolumeRoad, ThePanelsMediaTabMovesTheReceiverAndFollowsItsRemoteControl) {
    RemoteControl("PWON");
    ASSERT_TRUE(qmtest::WaitUntil([&] { return Traced("recv MSG: PWON"); })) << gateway.Trace();
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "media");
    using Kind = platform::PenEvent::Kind;
    const auto pen = [&](Kind kind, int x, int y) { ASSERT_TRUE(program.Pen(kind, x, y)); };
    RgbImage image;
    const auto shot = [&] { return program.Shot(image); };

    // The main menu (the bar's left button) lists the home and media tabs; the media tab's tiles
    // show the receiver's zones, the main zone playing.
    ASSERT_TRUE(program.OpenTab(image, [](const RgbImage& screen) { return PlayingTile(screen).Found(); }, 5000)) << gateway.Trace();
    const TileBox tile = PlayingTile(image);
    const RgbImage tiles = image;
    const int band = tile.bottom - 20;  // the volume buttons along the tile's foot: down, then up
    const int up = tile.left + 3 * (tile.right - tile.left) / 4, down = tile.left + (tile.right - tile.left) / 4;

    // Held up: the receiver is sent a higher volume, and the bar comes up over the tile.
    pen(Kind::Down, up, band);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return HighestVolumeReceived() >= 32; })) << simulator->Output();
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shot() && LitShare(image, tiles, tile).has_value(); }, 20000));
    pen(Kind::Up, up, band);
    ASSERT_TRUE(qmtest::WaitUntil([&] { return shot() && !LitShare(image, tiles, tile); }, 20000));

    // The receiver's remote control sets a volume far above: held down, the bar starts from it.
    // (The driver believes no report for a moment after its own command: the key is pressed again.)
    int polls = 0;
    ASSERT_TRUE(qmtest::WaitUntil([&] {
        if (polls++ % 100 == 0) RemoteControl("MV70");
        return Traced("Master Volume = 70.0");
    }, 20000)) << gateway.Trace();
    pen(Kind::Down, down, band);
    std::optional<double> share;
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shot() && (share = LitShare(image, tiles, tile)) && *share > 0.6; }, 20000))
        << (share ? *share : -1.0);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return SimulatorReceived("MV69") || SimulatorReceived("MV68"); }))
        << simulator->Output();
    pen(Kind::Up, down, band);

    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
