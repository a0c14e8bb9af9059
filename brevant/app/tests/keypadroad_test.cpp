// The multi-room systems' keypad pages, the whole road through real processes: our gateway with a
// SpeakerCraft MZC on its simulator program's line, whose peripheral feeds a zone's source, and on
// the panel's side a live layout panel's and a keypad list's records on a connection of their own,
// and the panel program itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/messagesink.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "common/serversend.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/headlesspanel.h"
#include "tests/support/panelpump.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"
#include "tests/support/zonelist.h"

namespace {

constexpr int kLiveLayout = 3121;

// The records a sink receives, whole, in order.
class RecordSink : public CMessageSink {
public:
    void OnMessage(CQMMSG* record) override { records.emplace_back(*record); }
    int Count(std::int16_t id) const {
        return static_cast<int>(std::count_if(records.begin(), records.end(), [id](const CQMMSG& r) { return r.MessageID() == id; }));
    }
    // Whether a record of that id holds the text (as the controller puts strings, 8-bit or wide).
    bool Holds(std::int16_t id, const std::string& text) const {
        std::string wide;
        for (char c : text) wide += std::string{c, '\0'};
        return std::any_of(records.begin(), records.end(), [&](const CQMMSG& r) {
            const std::string bytes(reinterpret_cast<const char*>(r.Data()), static_cast<std::size_t>(r.DataSize()));
            return r.MessageID() == id && (bytes.find(text) != std::string::npos || bytes.find(wide) != std::string::npos);
        });
    }
    std::vector<CQMMSG> records;
};

class KeypadRoad : public ::testing::Test {
protected:
    void TearDown() override {
        for (RecordSink* sink : {&page, &list}) panel.RemoveSink(sink);
        panel.Disconnect();
        EXPECT_EQ(gateway->Stop(), 0);
        simulator.reset();
    }
    void Start(const std::string& name, const std::string& program, const std::string& plugin, const std::string& links,
               const std::string& components) {
        simulator = std::make_unique<qmtest::SimulatorProgram>(root, name, program, std::vector<std::string>{});
        ASSERT_FALSE(simulator->Pty().empty()) << simulator->Output();
        root.WriteFile("house.json", R"({ "ports": { "COM1": ")" + simulator->Pty() + R"(" }, "links": [ )" + links +
                                         R"( ], "components": [ )" + components + " ] }");
        gateway = std::make_unique<qmtest::GatewayProcess>(root, QM_GATEWAY,
                                                           std::vector<std::pair<std::string, std::string>>{{plugin, name + "drv.so"}});
        ASSERT_TRUE(gateway->Start()) << gateway->Trace();
        ASSERT_EQ(panel.ConnectLocal(gateway->Address(), 0), 1);
        for (RecordSink* sink : {&page, &list}) panel.AddSink(sink);
    }
    // The MZC whose zones' second source is the peripheral.
    void StartMzc() {
        Start("speakercraft", QM_MZC_SIMULATOR, QM_SPEAKERCRAFT_PLUGIN, "",
              R"({ "name": "MZC", "type": 10041, "serial": { "port": "COM1" },
      "sources": [ { "name": "Tuner 1", "component": "Tuner" }, { "name": "IN 3", "component": "Periph" } ] },
    { "name": "Tuner", "type": 11029, "address": 1, "settings": { "Controller": "MZC" } },
    { "name": "Periph", "type": 13003, "address": 0, "settings": { "Controller": "MZC" } })");
    }
    bool PumpUntil(const std::function<bool()>& done, int ceilingMs = 20000) { return qmtest::PumpUntil(panel, done, ceilingMs); }
    std::vector<qmtest::ListedZone> Zones(const std::string& controller) {
        CQMQuery query;
        CQMMSG request(0, 4070), *reply = nullptr;
        if (query.Ask(&reply, &request) != 1) return {};
        return qmtest::ZonesOf(*reply, controller);
    }
    // The zone's state (4079) once it plays the source: its word and token.
    std::optional<std::pair<int, int>> Playing(int zone, int source) {
        std::optional<std::pair<int, int>> found;
        RecordSink state;
        panel.AddSink(&state);
        // The controller's reports count once its own command's hold is over: it is asked to report again.
        SendInts(state.ID(), 4080, {zone, source});
        int polls = 0;
        PumpUntil([&] {
            if (polls++ % 200 == 199) {
                simulator->Remote("zones");
                SendInts(state.ID(), 4078, {zone});
            }
            for (CQMMSG& record : state.records) {
                record.ResetRead();
                std::int32_t id = 0, word = 0, token = 0;
                if (record.MessageID() == 4079 && record.GetInt(&id) && record.GetInt(&word) && record.GetInt(&token) && id == source)
                    found = std::make_pair(static_cast<int>(word), static_cast<int>(token));
            }
            return found.has_value();
        });
        panel.RemoveSink(&state);
        return found;
    }
    // The peripheral commands (code, value) the MZC took, as its program printed them.
    std::vector<std::pair<int, int>> PeripheralCommands() const {
        std::vector<std::pair<int, int>> commands;
        std::istringstream lines(simulator->Output());
        for (std::string line; std::getline(lines, line);) {
            std::istringstream hex(line.substr(std::min(line.size(), std::string("received ").size())));
            std::vector<int> bytes;
            for (std::string byte; hex >> byte;) bytes.push_back(static_cast<int>(std::strtol(byte.c_str(), nullptr, 16)));
            if (line.rfind("received 55", 0) == 0 && bytes.size() > 8 && bytes[2] == 0x90) commands.emplace_back(bytes[7], bytes[8]);
        }
        return commands;
    }

    qmtest::TempRoot root;
    std::unique_ptr<qmtest::SimulatorProgram> simulator;
    std::unique_ptr<qmtest::GatewayProcess> gateway;
    CQMServer panel;
    RecordSink page, list;
};

TEST_F(KeypadRoad, APeripheralsMenuReachesThePanelAndAChosenRowReachesThePeripheral) {
    StartMzc();
    const std::vector<qmtest::ListedZone> zones = Zones("MZC");
    ASSERT_FALSE(zones.empty()) << gateway->Trace();
    const auto music = std::find_if(zones[0].sources.begin(), zones[0].sources.end(),
                                    [](const qmtest::ListedSource& s) { return s.name == "IN 3"; });
    ASSERT_NE(music, zones[0].sources.end()) << [&] {
        std::string names;
        for (const auto& source : zones[0].sources) names += source.name + "|";
        return names;
    }();
    EXPECT_EQ(music->word, kLiveLayout);
    const auto state = Playing(zones[0].id, music->id);
    ASSERT_TRUE(state) << gateway->Trace() << simulator->Output();
    EXPECT_EQ(state->first, kLiveLayout);
    const int keypad = state->second;

    // The live layout panel and the keypad list ask for the page, the peripheral shows its menu,
    // and they are told; asked again, they get it too.
    SendInts(page.ID(), 4720, {keypad, page.ID()});
    SendInts(page.ID(), 4724, {keypad});
    SendInts(list.ID(), 4720, {keypad, list.ID()});
    SendInts(list.ID(), 4634, {keypad});
    EXPECT_TRUE(PumpUntil([&] { return page.Count(4725) > 0 && list.Count(4635) > 0; })) << gateway->Trace();
    ASSERT_TRUE(simulator->Remote("menu"));
    EXPECT_TRUE(PumpUntil([&] { return page.Holds(4725, "Music") && list.Holds(4635, "Album 3"); })) << gateway->Trace();
    page.records.clear();
    list.records.clear();
    SendInts(page.ID(), 4724, {keypad});
    SendInts(list.ID(), 4634, {keypad});
    EXPECT_TRUE(PumpUntil([&] { return page.Holds(4725, "Music") && list.Holds(4635, "Album 3"); })) << gateway->Trace();

    // Row 2, chosen: the moves and the jump, then after two seconds the select; the album's menu comes back.
    SendInts(list.ID(), 4638, {keypad, 2, 1});
    EXPECT_TRUE(qmtest::WaitUntil([&] {
        const auto commands = PeripheralCommands();
        return std::find(commands.begin(), commands.end(), std::make_pair(15, 0)) != commands.end();
    }, 10000)) << simulator->Output();
    const auto commands = PeripheralCommands();
    EXPECT_NE(std::find(commands.begin(), commands.end(), std::make_pair(14, 2)), commands.end()) << simulator->Output();
    EXPECT_NE(std::find(commands.begin(), commands.end(), std::make_pair(0, 0)), commands.end()) << simulator->Output();
    EXPECT_TRUE(PumpUntil([&] { return page.Holds(4725, "Album 3") && list.Holds(4635, "Track 1"); })) << gateway->Trace();
}

// The panel program with the default look: the zone that plays the peripheral shows its menu in
// the media page's content area, the title above the lines of its list.
TEST_F(KeypadRoad, TheZonesMediaPageShowsThePeripheralsMenu) {
    std::filesystem::copy(QM_PANEL_DIR, root.Path() / "panel", std::filesystem::copy_options::recursive);
    StartMzc();
    qmtest::HeadlessPanel program(QM_BREVANT, root, gateway->Port(), "mzc");
    RgbImage image, before;
    // The screen once it has changed from the picture before and then held still a while.
    auto settle = [&] {
        image = program.Settled([&](const RgbImage& now) { return now.rgb != before.rgb; }, 2000);
        before = image;
    };
    // Light pixels of the list's lines, under the menu's title.
    auto menuLines = [&] {
        int n = 0;
        for (int y = 150; y < 300; ++y)
            for (int x = 0; x < 300; ++x) {
                const auto p = image.At(x, y);
                n += p.r > 0xC0 && p.g > 0xC0 && p.b > 0xC0 ? 1 : 0;
            }
        return n;
    };
    ASSERT_TRUE(program.OpenTab(image, [](const RgbImage&) { return true; })) << gateway->Trace();
    settle();
    ASSERT_TRUE(program.Tap(66, 330));  // the first zone's tile: its source page
    settle();
    const RgbImage sourcePage = image;
    ASSERT_TRUE(program.Tap(435, 375));  // "IN 3", the peripheral
    // The MZC's report of the zone counts once the command's hold is over: it reports again
    // until the source page has given way.
    ASSERT_TRUE(qmtest::WaitUntil([&] {
        simulator->Remote("zones");
        qmtest::WaitUntil([] { return false; }, 1000);
        return program.Shot(image) && image.At(140, 120) != sourcePage.At(140, 120);
    }, 30000)) << program.KeepShot("mzc-source") << gateway->Trace();
    settle();
    ASSERT_TRUE(simulator->Remote("menu"));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return program.Shot(image) && menuLines() > 200; }, 20000))
        << program.KeepShot("mzc-menu") << gateway->Trace();
    EXPECT_EQ(program.Stop(), 0);
}

TEST_F(KeypadRoad, AZonesKeypadMenuIsPushedToThePanelAndARowsCodeReachesTheZone) {
    Start("russound", QM_RNET_SIMULATOR, QM_RUSSOUND_PLUGIN, R"({ "name": "RNET", "interface": 8, "serial": { "port": "COM1" } })",
          R"({ "name": "CAV", "type": 10001, "link": "RNET", "address": 1 })");
    const std::vector<qmtest::ListedZone> zones = Zones("CAV");
    ASSERT_FALSE(zones.empty()) << gateway->Trace();
    const int zone = zones[0].id;

    // The zone's live layout panel subscribes as it does (4447, then 4086 with a 1), and gets the page.
    SendInts(page.ID(), 4447, {zone});
    SendInts(page.ID(), 4086, {zone, page.ID(), 1});
    ASSERT_TRUE(PumpUntil([&] { return page.Count(4448) > 0; })) << gateway->Trace();
    // The zone's keypad opens a menu, which is pushed.
    ASSERT_TRUE(simulator->Remote("menu 1 31"));
    EXPECT_TRUE(PumpUntil([&] { return page.Holds(4448, "Request"); })) << gateway->Trace();
    ASSERT_TRUE(simulator->Remote("text 1 92 31 Jazz"));
    EXPECT_TRUE(PumpUntil([&] { return page.Holds(4448, "Jazz"); })) << gateway->Trace();

    // A row's button sends its code, which the controller gives the zone as that key.
    SendInts(page.ID(), 4726, {0, 92});
    EXPECT_TRUE(qmtest::WaitUntil([&] { return simulator->Received("key 1 92"); })) << simulator->Output() << gateway->Trace();

    // Once the panel leaves, a menu change reaches it no more.
    SendInts(page.ID(), 4088, {zone, page.ID()});
    PumpUntil([] { return false; }, 500);
    page.records.clear();
    ASSERT_TRUE(simulator->Remote("menu 1 30"));
    EXPECT_FALSE(PumpUntil([&] { return page.Count(4448) > 0; }, 1500));
}

}  // namespace
