// The house's lighting, the whole road through real processes: our gateway with the Leviton
// interface on the simulator program's pseudo-terminal and a light controller with its four
// devices in two rooms, a scene and a schedule; on the panel's side a connection that sends the
// lighting pages' records, or the panel program itself, headless, touched on its lighting tab.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/headlesspanel.h"
#include "tests/support/pngread.h"
#include "tests/support/panelpump.h"
#include "tests/support/recordsink.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

std::string Narrow(CQMString text) {
    text.ConvertTochar();
    return static_cast<const char*>(text);
}

using Watcher = qmtest::RecordSink;
using qmtest::RecordInts;

constexpr const char* kLights = R"({ "name": "Lights", "type": 3035, "link": "ZWave", "devices": [
      { "type": 8084, "name": "Den", "address": "5", "area": "Living room" },
      { "type": 8084, "name": "Hall", "address": "6", "area": "Living room" },
      { "type": 8087, "name": "Keypad", "address": "10", "area": "Living room" },
      { "type": 8085, "name": "Porch", "address": "7", "area": "Outside" } ] } ],
  "scenes": [ { "name": "Evening", "area": "Living room", "members": [
      { "component": "Lights", "device": "Den", "level": 40 }, { "component": "Lights", "device": "Hall", "level": 60 } ] } ],
  "lightingSchedules": [ { "modes": 1, "events": [ { "name": "Dusk", "kind": "sunset", "minutes": -15,
      "commands": [ { "component": "Lights", "device": "Porch", "level": 100 } ] } ] } ] })";

class LightingRoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(simulator.Pty().empty()) << simulator.Output();
        root.WriteFile("house.json", R"({ "ports": { "COM1": ")" + simulator.Pty() + R"(" },
  "links": [ { "name": "ZWave", "interface": 54, "serial": { "port": "COM1" }, "reset": true } ],
  "components": [ )" + std::string(kLights));
        StartGateway();
    }
    void TearDown() override { StopGateway(); }
    void StartGateway() {
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        panel = std::make_unique<CQMServer>();
        panel->SetKeepAlive(0);
        ASSERT_EQ(panel->ConnectLocal(gateway.Address(), 0), 1);
        for (Watcher* sink : {&tab, &load, &answers}) {
            sink->NewID();  // from the new connection
            panel->AddSink(sink);
        }
    }
    void StopGateway() {
        if (panel) panel->Disconnect();
        panel.reset();
        EXPECT_EQ(gateway.Stop(), 0);
    }

    bool WaitReceived(const std::string& command) {
        return qmtest::WaitUntil([&] { return simulator.Received(command); });
    }
    void RemoteControl(const std::string& command) { ASSERT_TRUE(simulator.Remote(command)); }
    void Send(std::int16_t sender, std::int16_t id, std::vector<std::int32_t> values, std::optional<std::uint8_t> byte = {}) {
        CQMMSG record(sender, id);
        for (std::int32_t value : values) record.PutInt(value);
        if (byte) record.PutBYTE(*byte);
        panel->Send(&record);
    }
    // The next record of the id that reaches the sink (earlier ones are dropped).
    std::unique_ptr<CQMMSG> NextRecord(Watcher& sink, std::int16_t id, const std::function<bool(CQMMSG&)>& wanted = nullptr) {
        return qmtest::NextRecord(*panel, sink, id, wanted);
    }
    std::optional<std::vector<std::int32_t>> Next(Watcher& sink, std::int16_t id) { return RecordInts(NextRecord(sink, id)); }
    // The tab's areas: name, id and flags, sub-areas after their group.
    struct Area {
        std::string name;
        int id;
        int flags;
    };
    std::vector<Area> Areas() {
        Send(answers.ID(), 3010, {});
        std::unique_ptr<CQMMSG> reply = NextRecord(answers, 3011);
        std::vector<Area> areas;
        if (!reply) return areas;
        std::int32_t skip = 0, count = 0;
        reply->GetInt(&skip);
        reply->GetInt(&skip);
        reply->GetInt(&count);
        auto area = [&] {
            Area a;
            std::int32_t id = 0, flags = 0, share = 0;
            reply->GetInt(&id);
            a.name = Narrow(reply->GetString());
            reply->GetInt(&flags);
            reply->GetInt(&share);
            a.id = id;
            a.flags = flags;
            areas.push_back(a);
            return a;
        };
        for (int i = 0; i < count; ++i) {
            if (area().flags != 0x400000) continue;
            reply->GetString();
            std::int32_t n = 0;
            reply->GetInt(&n);
            for (int s = 0; s < n; ++s) areas.push_back(area()), areas.pop_back(), areas.back().name = "  " + areas.back().name;
        }
        return areas;
    }
    int DeviceNamed(const std::string& name) {
        Send(answers.ID(), 3232, {1});
        std::unique_ptr<CQMMSG> reply = NextRecord(answers, 3233);
        std::int32_t count = 0, id = 0;
        if (!reply || !reply->GetInt(&count)) return 0;
        for (int i = 0; i < count && reply->GetInt(&id); ++i)
            if (Narrow(reply->GetString()) == name) return id;
        return 0;
    }

    qmtest::TempRoot root;
    qmtest::SimulatorProgram simulator{root, "zwave", QM_LEVITON_SIMULATOR, {}};
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_ZWAVE_PLUGIN, "zwavedrv.so"}}};
    std::unique_ptr<CQMServer> panel;
    Watcher tab, load, answers;
};

TEST_F(LightingRoad, APanelSeesTheRoomsDrivesTheLoadsScenesKeypadAndScheduleAndKeepsItsEdits) {
    // The discovery reads the controller's buttons.
    ASSERT_TRUE(qmtest::WaitUntil([&] { return simulator.Output().find("N10SE") != std::string::npos; }))
        << simulator.Output();
    const std::vector<Area> areas = Areas();
    std::vector<std::pair<std::string, int>> shown;
    for (const Area& a : areas) shown.emplace_back(a.name, a.flags);
    ASSERT_EQ(shown, (std::vector<std::pair<std::string, int>>{{"Living room", 0x400000}, {"  Living room", 0x40}, {"  Keypad", 0},
                                                               {"Outside", 0x40}, {"Schedules", 0x800000}}))
        << gateway.Trace();
    const int livingRoom = areas[0].id, loads = areas[1].id, keypad = areas[2].id;
    const int den = DeviceNamed("Den");
    ASSERT_NE(den, 0);
    EXPECT_EQ(keypad, DeviceNamed("Keypad"));

    // The room's layout: two dimmer controls, then the scene button.
    Send(answers.ID(), 9643, {1, loads, 6});
    std::unique_ptr<CQMMSG> layout = NextRecord(answers, 9644);
    ASSERT_TRUE(layout);
    std::int32_t controls = 0;
    layout->GetInt(&controls);
    EXPECT_EQ(controls, 3);

    // A load's command reaches the interface; its watcher and the room's tile hear of it.
    Send(load.ID(), 3344, {den, load.ID()});
    Send(tab.ID(), 3054, {2, livingRoom, 3});
    ASSERT_TRUE(NextRecord(tab, 3055));
    Send(0, 3350, {den, 190});
    EXPECT_TRUE(WaitReceived(">N5L39,UP")) << simulator.Output();
    EXPECT_EQ(Next(load, 3002), (std::vector<std::int32_t>{den, 190}));
    std::unique_ptr<CQMMSG> summary = NextRecord(tab, 3055);
    ASSERT_TRUE(summary);
    EXPECT_EQ(RecordInts(*summary)[1], livingRoom);

    // Den's own switch: its report comes back as the level the driver registered.
    RemoteControl("level 5 70");
    std::unique_ptr<CQMMSG> reported = NextRecord(load, 3002, [&](CQMMSG& r) { return RecordInts(r)[1] != 190; });
    ASSERT_TRUE(reported);
    EXPECT_GE(RecordInts(*reported)[1], 215);
    EXPECT_TRUE(NextRecord(tab, 3055));

    // The scene: its members' commands, and its state once both dimmers are at their levels.
    Send(answers.ID(), 3230, {livingRoom});
    std::unique_ptr<CQMMSG> scenes = NextRecord(answers, 3231);
    ASSERT_TRUE(scenes);
    const int evening = RecordInts(*scenes)[1];
    Send(load.ID(), 3408, {evening});
    ASSERT_TRUE(NextRecord(load, 3409));
    Send(0, 3410, {evening});
    EXPECT_TRUE(WaitReceived(">N6L59,UP")) << simulator.Output();
    EXPECT_TRUE(NextRecord(load, 3003, [&](CQMMSG& r) { return RecordInts(r) == std::vector<std::int32_t>{evening, 1}; }));

    // The keypad's first button: its commands reach the interface and it lights.
    Send(answers.ID(), 3090, {keypad, answers.ID()});
    Send(answers.ID(), 3038, {keypad, 0});
    EXPECT_TRUE(WaitReceived(">N5,6 S1,UP")) << simulator.Output();  // the button's scene to its members
    EXPECT_TRUE(NextRecord(answers, 3000, [&](CQMMSG& r) { return RecordInts(r).size() > 1 && RecordInts(r)[1] == 1; }));

    // The scene editor and the schedule: a member's level, the event's time and its commands.
    Send(answers.ID(), 3412, {evening});
    std::unique_ptr<CQMMSG> members = NextRecord(answers, 3413);
    ASSERT_TRUE(members);
    EXPECT_EQ(RecordInts(*members)[0], 2);
    Send(0, 3418, {evening, den, 200}, 1);
    Send(0, 3220, {0, 0, 2, 405});
    Send(0, 3236, {0, 0, evening});
    Send(0, 3350, {den, 1});
    EXPECT_TRUE(WaitReceived(">N5OFF,UP") || WaitReceived(">N5L0,UP")) << simulator.Output();
    Send(0, 3240, {0, 0});
    EXPECT_TRUE(WaitReceived(">N5L49,UP")) << simulator.Output();

    // After a restart the edits and the tiles' ids are still there.
    StopGateway();
    StartGateway();
    const std::vector<Area> again = Areas();
    ASSERT_EQ(again.size(), areas.size());
    EXPECT_EQ(again[0].id, livingRoom);
    Send(answers.ID(), 3412, {evening});
    members = NextRecord(answers, 3413);
    ASSERT_TRUE(members);
    std::int32_t n = 0, id = 0, value = 0;
    members->GetInt(&n);
    members->GetInt(&id);
    members->GetString();
    members->GetInt(&value);
    EXPECT_EQ(std::vector<int>({id, value}), std::vector<int>({den, 200}));
    Send(answers.ID(), 3214, {0});
    std::unique_ptr<CQMMSG> events = NextRecord(answers, 3215);
    ASSERT_TRUE(events);
    std::int32_t count = 0, kind = 0, minutes = 0;
    events->GetInt(&count);
    events->GetString();
    events->GetInt(&kind);
    events->GetInt(&minutes);
    EXPECT_EQ(std::vector<int>({kind, minutes}), std::vector<int>({2, 405}));
    Send(answers.ID(), 3222, {0, 0});
    std::unique_ptr<CQMMSG> commands = NextRecord(answers, 3223);
    ASSERT_TRUE(commands);
    EXPECT_EQ(RecordInts(*commands)[0], 2);
}

// A stretch of a row of the screen.
struct Span {
    int left, right;
    int Middle() const { return (left + right) / 2; }
};

// The stretches of a row where the screen is not black.
std::vector<Span> Runs(const RgbImage& image, int y) {
    std::vector<Span> runs;
    for (int x = 0; x < image.width; ++x) {
        if (image.At(x, y) == RgbImage::Pixel{0, 0, 0}) continue;
        if (runs.empty() || runs.back().right < x - 1) runs.push_back({x, x});
        runs.back().right = x;
    }
    return runs;
}

// The tiles of the tab's row, left to right: where the row across their feet is not black.
std::vector<Span> Tiles(const RgbImage& image) {
    std::vector<Span> tiles = Runs(image, 385);
    std::erase_if(tiles, [](const Span& s) { return s.right - s.left < 60; });
    return tiles;
}

// The pixels of a tile's level strip filled in the theme's colour 17 (the built-in theme's
// 0x267DAC, as the screen's 16 bits keep it).
int StripFill(const RgbImage& image, const Span& tile) {
    int count = 0;
    for (int y = 80; y < 400; ++y)
        for (int x = tile.left; x <= tile.right; ++x) {
            const RgbImage::Pixel p = image.At(x, y);
            count += std::abs(p.r - 0x26) <= 8 && std::abs(p.g - 0x7D) <= 4 && std::abs(p.b - 0xAC) <= 8 ? 1 : 0;
        }
    return count;
}

// A lit button, in the theme's selection blue.
bool Lit(const RgbImage::Pixel& p) { return p.b > 0x80 && p.b >= p.r + 0x50; }

// The windows of a group's row of sub-areas: where the row across their headers is not black.
int SubTiles(const RgbImage& image) {
    const std::vector<Span> runs = Runs(image, 190);
    return static_cast<int>(std::count_if(runs.begin(), runs.end(), [](const Span& s) { return s.right - s.left > 200 && s.right - s.left < 500; }));
}

// The panel program on the lighting tab: the rooms' and the schedule's tiles; the porch's own
// switch fills Outside's level strip, and the off button of its page reaches the interface and
// empties it; Living room opens its group window, whose keypad's first button reaches the
// interface and lights. Each waits far less than a query's 30-s time-out, and the link holds.
TEST_F(LightingRoad, ThePanelsLightingTabFollowsAndDrivesTheLoadsAndTheKeypad) {
    ASSERT_TRUE(qmtest::WaitUntil([&] { return simulator.Output().find("N10SE") != std::string::npos; })) << simulator.Output();
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "lighting");
    RgbImage image;
    const auto shot = [&] { return program.Shot(image); };
    // The main menu (the bar's left button) lists the home and lighting tabs.
    ASSERT_TRUE(program.OpenTab(image, [](const RgbImage& screen) { return Tiles(screen).size() == 3; }))
        << program.KeepShot("lighting-tiles") << gateway.Trace();
    const std::vector<Span> tiles = Tiles(image);  // Living room, Outside, Schedules
    const Span& outside = tiles[1];
    int fill = 0;
    EXPECT_LT(StripFill(image, outside), 50);
    RemoteControl("level 7 99");
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shot() && (fill = StripFill(image, outside)) > 400; }))
        << fill << program.KeepShot("lighting-porch-on");

    // Outside's page: Porch's switch, on; its off button.
    constexpr int kButtonsY = 128, kOffX = 212, kOnX = 590;
    ASSERT_TRUE(program.TapUntil(outside.Middle(), 330, image,
                                 [&](const RgbImage& shown) { return Lit(shown.At(kOnX, kButtonsY)) && !Lit(shown.At(kOffX, kButtonsY)); }))
        << program.KeepShot("lighting-outside");
    ASSERT_TRUE(program.Tap(kOffX, kButtonsY));
    EXPECT_TRUE(WaitReceived(">N7OFF,UP")) << simulator.Output();
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shot() && Lit(image.At(kOffX, kButtonsY)) && !Lit(image.At(kOnX, kButtonsY)); }))
        << program.KeepShot("lighting-porch-off");
    // Back to the tiles (the bar's second button): the strip is empty.
    EXPECT_TRUE(program.TapUntil(150, 37, image, [&](const RgbImage& shown) { return Tiles(shown).size() == 3 && (fill = StripFill(shown, outside)) < 50; }))
        << fill << program.KeepShot("lighting-strip-empty");

    // Living room: its loads and its keypad side by side; the keypad's first button.
    ASSERT_TRUE(program.TapUntil(tiles[0].Middle(), 330, image, [](const RgbImage& shown) { return SubTiles(shown) == 2; }))
        << program.KeepShot("lighting-group");
    constexpr int kKeypadX = 585, kFirstButtonY = 268;
    ASSERT_FALSE(Lit(image.At(kKeypadX, kFirstButtonY)));
    ASSERT_TRUE(program.Tap(kKeypadX, kFirstButtonY));
    EXPECT_TRUE(WaitReceived(">N5,6 S1,UP")) << simulator.Output();  // the button's scene to its members
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shot() && Lit(image.At(kKeypadX, kFirstButtonY)); })) << program.KeepShot("lighting-keypad");

    EXPECT_FALSE(gateway.Traced("client server: link of client")) << gateway.Trace();
    EXPECT_EQ(gateway.TraceCount(" logged in (client type"), 2);  // the test's connection and the program's, never again
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
