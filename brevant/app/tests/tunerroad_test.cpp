// A zone's tuner and disc player, the whole road through real processes: our gateway with the
// Theatre receiver of the demo house on the Denon simulator's network port, its HD tuner as the
// source "HD Radio" and the Denon disc player on the simulator's player line; on the panel's side
// the zone model and the preset list on their own connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/tuner/tunerpresetlist.h"
#include "common/messagesink.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/headlesspanel.h"
#include "tests/support/panelpump.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/zonelist.h"
#include "tests/support/waituntil.h"

namespace {

std::string NarrowText(CQMString text) { return static_cast<const char*>(text); }

constexpr int kHDWord = 3100 | 0x20000 | 0x100000 | 0x400000;

class TunerRoad : public ::testing::Test {
protected:
    void SetUp() override {
        simulator = std::make_unique<qmtest::SimulatorProgram>(root, "denon", QM_DENON_SIMULATOR,
                                                               std::vector<std::string>{"--tcp", "0", "--player"});
        const std::string output = simulator->Output();
        const std::size_t tcp = output.find("tcp "), player = output.find("player ");
        ASSERT_TRUE(tcp != std::string::npos && player != std::string::npos) << output;
        const int denonPort = std::atoi(output.c_str() + tcp + 4);
        const std::string playerPty = output.substr(player + 7, output.find('\n', player) - player - 7);

        root.WriteFile("house.json", R"({ "ports": { "COM2": ")" + playerPty + R"(" },
  "links": [ { "name": "Denon network", "interface": 44, "tcp": { "host": "127.0.0.1", "port": )" +
                                         std::to_string(denonPort) + R"( } } ],
  "components": [
    { "name": "Theatre receiver", "type": 10143, "link": "Denon network",
      "sources": [ { "name": "BD" }, { "name": "DVD", "component": "Theatre disc player" }, { "name": "CD" },
                   { "name": "HD Radio", "component": "Theatre HD tuner" } ] },
    { "name": "Theatre HD tuner", "type": 11039 },
    { "name": "Theatre disc player", "type": 18002, "serial": { "port": "COM2" } } ] })");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    }
    void TearDown() override {
        presets.reset();
        zone.reset();
        panel.Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
        simulator.reset();
    }

    bool Traced(const std::string& text) const { return gateway.Traced(text); }
    // How often the receiver was sent the command.
    int Received(const std::string& command) const {
        const std::string log = simulator->Output(), line = "received tcp " + command + "\n";
        int n = 0;
        for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
        return n;
    }
    bool PumpUntil(const std::function<bool()>& done) { return qmtest::PumpUntil(panel, done); }
    std::optional<qmtest::ListedZone> MainZone() {
        CQMQuery query;
        CQMMSG request(0, 4070), *reply = nullptr;
        if (query.Ask(&reply, &request) != 1) return std::nullopt;
        std::vector<qmtest::ListedZone> zones = qmtest::ZonesOf(*reply, "Theatre receiver");
        if (zones.empty()) return std::nullopt;
        return zones.front();
    }
    CAudioSourceEntry* Source(const std::string& name) {
        for (int i = 0; i < zone->GetSourceCount(); ++i)
            if (NarrowText(zone->GetSource(i)->name) == name) return zone->GetSource(i);
        return nullptr;
    }
    void Command(int command, int argument1, int argument2) { zone->SendZoneCommand(command, argument1, argument2); }
    bool TunerAt(int kHz, const std::string& station = "") {
        return zone->GetTunerBand() == 3103 && zone->GetTunerFrequency() / 100 * 100 == kHz &&
               (station.empty() || NarrowText(zone->GetInfoText(3)) == station);
    }

    // The receiver switched on, and its main zone as the zone list gives it, with the media status
    // push on.
    void OpenMainZone() {
        ASSERT_TRUE(simulator->Remote("tcp PWON"));
        ASSERT_TRUE(qmtest::WaitUntil([&] { return Traced("PWON"); })) << gateway.Trace();
        const std::optional<qmtest::ListedZone> listed = MainZone();
        ASSERT_TRUE(listed);
        zone = std::make_unique<CAudioZoneData>(listed->id, CQMString(listed->name.c_str()), listed->options, listed->flags);
        for (const qmtest::ListedSource& source : listed->sources)
            zone->AddSource(source.id, source.word, CQMString(source.name.c_str()), CQMString(""));
        CQMMSG statusOn(0, 4010);
        panel.Send(&statusOn);
    }

    qmtest::TempRoot root;
    std::unique_ptr<qmtest::SimulatorProgram> simulator;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, {{QM_DENON_PLUGIN, "denondrv.so"}}};
    CQMServer panel;
    std::unique_ptr<CAudioZoneData> zone;
    std::unique_ptr<CTunerPresetList> presets;
};

TEST_F(TunerRoad, ThePanelTunesSeeksAndStoresTheHDTunerAndFollowsItsReports) {
    ASSERT_NO_FATAL_FAILURE(OpenMainZone());

    // The tuner's word: an HD tuner with the core's favourites; its state as the receiver reports it.
    ASSERT_TRUE(Source("HD Radio"));
    EXPECT_EQ(Source("HD Radio")->word, kHDWord);
    zone->SelectSource(Source("HD Radio"));
    // (The receiver reports the station's texts one by one: each may be pushed on its own.)
    ASSERT_TRUE(PumpUntil([&] {
        return zone->GetSourceWord() == kHDWord && TunerAt(98100, "WDMO") &&
               NarrowText(zone->GetInfoText(1)) == "The Band" && NarrowText(zone->GetInfoText(2)) == "First Song";
    })) << zone->GetSourceWord() << " " << zone->GetTunerFrequency() << " " << NarrowText(zone->GetInfoText(1)) << "/"
        << NarrowText(zone->GetInfoText(2)) << "\n" << gateway.Trace();

    // Seek up reaches the receiver; its report comes back pushed.
    Command(5009, 0, 0);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return Received("TFHDUP") == 1; })) << simulator->Output();
    EXPECT_TRUE(PumpUntil([&] { return TunerAt(101100); })) << zone->GetTunerFrequency();

    // A tune in the panel's unit (kHz) reaches the receiver after the driver's pacing.
    Command(5013, 98100, 0);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return Received("TFHD009810") >= 1; })) << simulator->Output();
    EXPECT_TRUE(PumpUntil([&] { return TunerAt(98100, "WDMO"); }));

    // The station added is listed; recalled after a seek away, it tunes back.
    presets = std::make_unique<CTunerPresetList>(zone.get());
    presets->AddCurrentStation();
    ASSERT_TRUE(PumpUntil([&] { return presets->GetCount() == 1; })) << gateway.Trace();
    EXPECT_EQ(NarrowText(presets->GetPreset(0)->name), "WDMO");
    EXPECT_TRUE(PumpUntil([&] { return zone->GetTunerValue3() == presets->GetPreset(0)->id; }));
    // The receiver's own remote control retunes it; the panel follows. (The driver believes no
    // report for a moment after its own tune: the key is pressed again.)
    int polls = 0;
    EXPECT_TRUE(PumpUntil([&] {
        if (polls++ % 200 == 0) simulator->Remote("tcp TFHD010110");
        return TunerAt(101100);
    }));
    EXPECT_EQ(zone->GetTunerValue3(), -1);
    const int tunes = Received("TFHD009810");
    presets->RecallPreset(presets->GetPreset(0));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return Received("TFHD009810") > tunes; })) << simulator->Output();
    EXPECT_TRUE(PumpUntil([&] { return TunerAt(98100); }));
}

// A layout's pages (4619) as type, id and caption of each control.
struct LayoutControl {
    int type = 0, id = 0;
    std::string caption;
    int key = 0;  // the eighth style byte
};
std::vector<LayoutControl> LayoutControls(CQMMSG& layout) {
    std::vector<LayoutControl> controls;
    std::int32_t flag = 0, pages = 0;
    layout.GetInt(&flag);
    layout.GetInt(&pages);
    for (int p = 0; p < pages; ++p) {
        layout.GetString();
        layout.GetString();
        std::int32_t count = 0;
        if (!layout.GetInt(&count)) break;
        for (int c = 0; c < count; ++c) {
            LayoutControl control;
            std::int32_t type = 0, id = 0, skipped = 0;
            layout.GetInt(&type);
            layout.GetInt(&id);
            control.type = type;
            control.id = id;
            control.caption = NarrowText(layout.GetString());
            for (int i = 0; i < 10; ++i) layout.GetInt(&skipped);  // the rectangle, two colours
            std::uint8_t bytes[8] = {};
            for (std::uint8_t& byte : bytes) layout.GetBYTE(&byte);
            control.key = bytes[7];
            std::int16_t shorts = 0;
            layout.GetShort(&shorts);
            layout.GetShort(&shorts);
            layout.GetString();
            layout.GetInt(&skipped);
            controls.push_back(control);
        }
    }
    return controls;
}

class LevelList : public CMessageSink {
public:
    void OnMessage(CQMMSG* record) override {
        std::int32_t object = 0, count = 0, key = 0, value = 0;
        if (record->MessageID() != 4120 || !record->GetInt(&object) || !record->GetInt(&count)) return;
        for (int i = 0; i < count && record->GetInt(&key) && record->GetInt(&value); ++i) levels[key] = value;
    }
    std::map<int, int> levels;
};

TEST_F(TunerRoad, TheZonesListenModesAndThePlayersLayoutReachTheDevices) {
    ASSERT_TRUE(simulator->Remote("tcp PWON"));
    ASSERT_TRUE(qmtest::WaitUntil([&] { return Traced("PWON"); })) << gateway.Trace();
    const std::optional<qmtest::ListedZone> listed = MainZone();
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->options, listed->id);  // the zone has its settings layout
    zone = std::make_unique<CAudioZoneData>(listed->id, CQMString(listed->name.c_str()), listed->options, listed->flags);
    for (const qmtest::ListedSource& source : listed->sources)
        zone->AddSource(source.id, source.word, CQMString(source.name.c_str()), CQMString(""));
    const auto ask = [&](std::int16_t id, std::vector<std::int32_t> values) {
        CQMQuery query;
        CQMMSG request(0, id), *reply = nullptr;
        for (std::int32_t value : values) request.PutInt(value);
        return query.Ask(&reply, &request) == 1 ? std::unique_ptr<CQMMSG>(reply->CreateCopy()) : nullptr;
    };

    // The settings layout: a mode window per category of the receiver's listen modes.
    std::unique_ptr<CQMMSG> layout = ask(4618, {listed->options, 0});
    ASSERT_TRUE(layout);
    const std::vector<LayoutControl> modes = LayoutControls(*layout);
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes[0].type, 152);
    EXPECT_EQ(modes[0].id, listed->id);
    std::unique_ptr<CQMMSG> options = ask(4123, {listed->id, modes[0].key});
    ASSERT_TRUE(options);
    std::int32_t object = 0, key = 0, count = 0, stereo = -1;
    options->GetInt(&object);
    options->GetInt(&key);
    options->GetInt(&count);
    std::string names;
    for (int i = 0; i < count; ++i) {
        const std::string name = NarrowText(options->GetString());
        if (name == "surround: Stereo") stereo = i;  // the driver's label
        names += name + ", ";
    }
    ASSERT_GE(stereo, 0) << modes[0].caption << ": " << names;
    LevelList levels;
    panel.AddSink(&levels);
    CQMMSG watch(levels.ID(), 4119);
    watch.PutInt(listed->id);
    panel.Send(&watch);
    ASSERT_TRUE(PumpUntil([&] { return levels.levels.count(2 + modes[0].key) > 0; }));
    CQMMSG choose(levels.ID(), 4121);
    for (std::int32_t value : {listed->id, 2 + modes[0].key, stereo}) choose.PutInt(value);
    panel.Send(&choose);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return Received("MSSTEREO") >= 1; })) << simulator->Output();
    EXPECT_TRUE(PumpUntil([&] { return levels.levels[2 + modes[0].key] == stereo; }));
    panel.RemoveSink(&levels);

    // The disc player: its kind and its layout, whose play button reaches the player.
    zone->SelectSource(Source("DVD"));
    ASSERT_TRUE(PumpUntil([&] { return zone->GetSourceWord() == 3103 && zone->GetSourceToken() != 0; }));
    layout = ask(4618, {zone->GetSourceToken(), 0});
    ASSERT_TRUE(layout);
    const std::vector<LayoutControl> buttons = LayoutControls(*layout);
    // The play button with its symbol (1, the panels' play).
    EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(),
                            [](const LayoutControl& c) { return c.type == 124 && c.id == 1852 && c.key == 1; }));
    CQMMSG play(0, 4626);
    for (std::int32_t value : {1852, listed->id}) play.PutInt(value);
    panel.Send(&play);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return simulator->Output().find("received player 40 00 00 00 00") != std::string::npos; }))
        << simulator->Output();
}

// The pixels of a part of the screen, to see it change.
std::vector<RgbImage::Pixel> Region(const RgbImage& image, int left, int top, int right, int bottom) {
    std::vector<RgbImage::Pixel> pixels;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) pixels.push_back(image.At(x, y));
    return pixels;
}

// The panel program on the zone's tuner page: the frequency follows the receiver's remote control
// and the page's seek arrow, and the station it adds shows as a preset button.
TEST_F(TunerRoad, TheTunerPageFollowsTheReceiverAndItsSeekArrowAndShowsTheFavouriteAdded) {
    ASSERT_NO_FATAL_FAILURE(OpenMainZone());
    zone->SelectSource(Source("HD Radio"));
    ASSERT_TRUE(PumpUntil([&] { return TunerAt(98100, "WDMO"); }));

    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway.Port(), "tuner");
    RgbImage image;
    const auto shot = [&] { return program.Shot(image); };
    // The frequency label across the top of the page, and the presets' area below the strip.
    const auto frequency = [&] { return Region(image, 230, 88, 710, 125); };
    const auto presets = [&] { return Region(image, 20, 180, 710, 580); };
    const auto blank = [](const std::vector<RgbImage::Pixel>& pixels) {
        return std::all_of(pixels.begin(), pixels.end(), [&](const RgbImage::Pixel& p) { return p == pixels.front(); });
    };

    // The media tab (its zone tiles drawn), the main zone's tile: its media page shows the tuner
    // page. Each touch waits for the page that shows what it touches, and is given again when a
    // busy panel let it go by.
    ASSERT_TRUE(program.OpenTab(image, [](const RgbImage& tab) { return tab.At(228, 262) != tab.At(228, 200); }));
    ASSERT_TRUE(program.TapUntil(228, 295, image, [&](const RgbImage&) { return !blank(frequency()) && blank(presets()); }, 20000));
    const auto tuned = frequency();

    // The receiver's own remote control retunes it. (The driver believes no report for a moment
    // after its own tune: the key is pressed again.)
    int polls = 0;
    ASSERT_TRUE(qmtest::WaitUntil([&] {
        if (polls++ % 100 == 0) simulator->Remote("tcp TFHD010110");
        return shot() && !blank(frequency()) && frequency() != tuned;
    }, 20000));
    const auto retuned = frequency();

    // The keypad tab's seek arrow, once drawn, reaches the receiver, and its report the page.
    ASSERT_TRUE(program.TapUntil(167, 150, image, [&](const RgbImage& shown) { return !blank(Region(shown, 160, 260, 225, 370)); }));
    ASSERT_TRUE(program.Tap(192, 310));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return Received("TFHDUP") >= 1; })) << simulator->Output();
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shot() && !blank(frequency()) && frequency() != retuned; }, 20000));

    // The favourites tab, empty, then the station added shows as a preset button on it.
    ASSERT_TRUE(program.TapUntil(63, 150, image, [&](const RgbImage&) { return blank(presets()); }));
    EXPECT_TRUE(program.TapUntil(570, 152, image, [&](const RgbImage&) { return !blank(presets()); }))
        << gateway.Trace() << program.KeepShot("tunerroad-presets");
    EXPECT_EQ(program.Stop(), 0);
}

}  // namespace
