// Audio zones served to a real panel connection: the test plug-in's zone controller on a device
// wire, the core on its own threads, the client server between them.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>

#include "common/messagesink.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "corefixture.h"
#include "platform/pseudoterminal.h"
#include "tests/support/panelpump.h"
#include "tests/support/recordsink.h"
#include "tests/support/waituntil.h"
#include "varkel/panels/audiozoneservice.h"
#include "varkel/climate/hvacsystem.h"
#include "varkel/panels/clientserver.h"
#include "varkel/panels/climateservice.h"
#include "varkel/panels/lightingservice.h"
#include "varkel/panels/tests/toyservice.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using Watcher = qmtest::RecordSink;
using qmtest::RecordInts;

class ZoneServiceTest : public CoreTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(device.Open());
        ASSERT_TRUE(Build(R"({ "ports": { "COM1": ")" + device.DevicePath() + R"(" },
  "links": [ { "name": "Bus", "interface": 77, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "Amp", "type": 90001, "link": "Bus" }, { "name": "Spare", "type": 90001 } ] })"));
        zone = Controller(0)->Zone(0);
        unlinked = Controller(1)->Zone(0);
        system->Start();
        server.AddService(service);
        server.AddService(toy);
        CClientServer::Settings settings;
        settings.listen = platform::MakeSocketAddress(127, 0, 0, 1, 0);
        settings.pingPort = 0;
        ASSERT_TRUE(server.Start(settings));
        ASSERT_TRUE(Connect(panel));
        panel.AddSink(&levels);
        panel.AddSink(&state);
        panel.AddSink(&answers);
    }
    void TearDown() override {
        server.Stop();
        StopCore();
    }

    bool Connect(CQMServer& client) {
        client.SetKeepAlive(0);
        return client.ConnectLocal(platform::MakeSocketAddress(127, 0, 0, 1, server.Port()), 0) == 1;
    }
    void Send(std::int16_t sender, std::int16_t id, std::vector<std::int32_t> values) {
        CQMMSG record(sender, id);
        for (std::int32_t value : values) record.PutInt(value);
        panel.Send(&record);
    }
    // The first record of the id that reaches the sink from now on (earlier ones are dropped).
    std::unique_ptr<CQMMSG> NextRecord(Watcher& sink, std::int16_t id) { return qmtest::NextRecord(panel, sink, id); }
    std::optional<std::vector<std::int32_t>> Next(Watcher& sink, std::int16_t id) { return RecordInts(NextRecord(sink, id)); }
    // The device's next command line, or empty when none came within realMs.
    std::string DeviceLine(std::uint32_t realMs = 5000) { return device.ReadUntil("\r", realMs); }

    platform::PseudoTerminal device;
    CAudioZone* zone = nullptr;
    CAudioZone* unlinked = nullptr;
    CAudioZoneService service;
    // A second service beside the zones'.
    clientservertest::ToyService toy{7001, {{7, "Toys"}}};
    CClientServer server;
    CQMServer panel;
    Watcher levels, state, answers;
};

TEST_F(ZoneServiceTest, TheMediaTabGetsEveryZoneInItsControllersGroupAndTheTabValues) {
    CAudioSource* input = Controller(0)->Source(0);
    input->SetInputConfigured(1);
    Send(answers.ID(), 4070, {});
    std::unique_ptr<CQMMSG> list = NextRecord(answers, 4071);
    ASSERT_TRUE(list);
    auto ints = [&](int n) {
        std::vector<std::int32_t> values(static_cast<std::size_t>(n));
        for (auto& value : values) list->GetInt(&value);
        return values;
    };
    auto text = [&] { return NarrowText(list->GetString()); };
    // Tab flags (two controllers, whose zones' names may be alike: the strip of their groups'
    // names), own zone (none), trailer flag, one group per controller.
    EXPECT_EQ(ints(4), (std::vector<std::int32_t>{0x1, 32767, 0, 2}));
    EXPECT_EQ(ints(2), (std::vector<std::int32_t>{0x400000, Controller(0)->ID()}));
    EXPECT_EQ(text(), "Amp");
    // Group flags, two zones; the first: kind, id, name, no settings layout, volume and mute,
    // one source group with the one input the house configured: a plain one, which has no page
    // of its own, so that the panel keeps the choice of sources up while it plays.
    EXPECT_EQ(ints(4), (std::vector<std::int32_t>{0, 2, 0, zone->ID()}));
    EXPECT_EQ(text(), "Zone 1");
    EXPECT_EQ(ints(3), (std::vector<std::int32_t>{32767, 0x30000, 1}));
    EXPECT_EQ(text(), "Sources");
    EXPECT_EQ(ints(3), (std::vector<std::int32_t>{1, input->ID(), 0x10000000}));

    Send(answers.ID(), 4460, {});
    EXPECT_EQ(Next(answers, 4461), (std::vector<std::int32_t>{0, 0, 0, 0x1F, 0, 0}));
}

TEST_F(ZoneServiceTest, APanelsLevelReachesTheDeviceAndTheDevicesReportEveryWatcher) {
    Send(levels.ID(), 4119, {zone->ID()});
    EXPECT_EQ(Next(levels, 4120), (std::vector<std::int32_t>{zone->ID(), 2, 0, 0, 1, 0}));
    Send(state.ID(), 4086, {zone->ID(), state.ID(), 0});
    Send(state.ID(), 4078, {zone->ID()});
    EXPECT_EQ(Next(state, 4079), (std::vector<std::int32_t>{32767, 0, 0, 0, 0}));

    Send(levels.ID(), 4121, {zone->ID(), 0, 40});
    EXPECT_EQ(DeviceLine(), "VOL1,40\r");
    // Every watcher is told the new level at once, before the device reports.
    EXPECT_EQ(Next(levels, 4120), (std::vector<std::int32_t>{zone->ID(), 2, 0, 40, 1, 0}));
    EXPECT_EQ(Next(state, 4005), (std::vector<std::int32_t>{40, 0, 3}));

    device.Write("VOL1,38\r");  // the device's own report, another level
    EXPECT_EQ(Next(state, 4005), (std::vector<std::int32_t>{38, 0, 3}));
    EXPECT_EQ(Next(levels, 4120), (std::vector<std::int32_t>{zone->ID(), 2, 0, 38, 1, 0}));
    Send(state.ID(), 4082, {zone->ID()});
    EXPECT_EQ(Next(state, 4083), (std::vector<std::int32_t>{38, 0, 3}));

    // Out of range, the level is held at the scale's end.
    Send(levels.ID(), 4121, {zone->ID(), 0, 250});
    EXPECT_EQ(DeviceLine(), "VOL1,100\r");
    // Other zone commands are the controller's own.
    Send(0, 4445, {zone->ID(), 5050, 0, 0});
    EXPECT_EQ(device.ReadUntil("\x03", 5000), std::string("\x02ON\x01\x03"));
}

TEST_F(ZoneServiceTest, ARampStepsEveryQuarterSecondUntilItsEndOrTenSecondsWithoutItsStart) {
    device.Write("VOL1,50\r");
    ASSERT_TRUE(WaitFor([&] { return zone->RegisteredVolume() == 50; }));
    Send(0, 4445, {zone->ID(), 5015, 99, 0});
    EXPECT_EQ(DeviceLine(), "VOL1,52\r");
    EXPECT_EQ(DeviceLine(100), "");
    clock.Advance(250);
    EXPECT_EQ(DeviceLine(), "VOL1,54\r");
    Send(0, 4445, {zone->ID(), 5015, 0, 0});  // the panel's repeat while held: no extra step
    clock.Advance(250);
    EXPECT_EQ(DeviceLine(), "VOL1,56\r");
    Send(0, 4445, {zone->ID(), 5017, 0, 0});
    ASSERT_TRUE(WaitFor([&] { return service.NRamps() == 0; }));
    clock.Advance(500);
    EXPECT_EQ(DeviceLine(200), "");

    // A ramp stops at the end of the scale.
    device.Write("VOL1,99\r");
    ASSERT_TRUE(WaitFor([&] { return zone->RegisteredVolume() == 99; }));
    Send(0, 4445, {zone->ID(), 5015, 99, 0});
    EXPECT_EQ(DeviceLine(), "VOL1,100\r");
    clock.Advance(250);
    ASSERT_TRUE(WaitFor([&] { return service.NRamps() == 0; }));
    EXPECT_EQ(DeviceLine(200), "");

    // Down, and its start never repeated: it ends by itself.
    Send(0, 4445, {zone->ID(), 5016, 99, 0});
    EXPECT_EQ(DeviceLine(), "VOL1,98\r");
    clock.Advance(10000);  // not more: the panel's silent link would end too
    ASSERT_TRUE(WaitFor([&] { return service.NRamps() == 0; }));
    clock.Advance(250);
    EXPECT_EQ(DeviceLine(200), "");
}

TEST_F(ZoneServiceTest, BadRecordsAreTracedAndAnsweredNoneWhereTheyHaveAnAnswer) {
    struct Case {
        std::int16_t id;
        std::vector<std::int32_t> values;
        bool refused;
        const char* trace;
    };
    const int none = 999999;
    const std::vector<Case> cases = {
        {4086, {none, 5, 0}, false, "record 4086 names no zone 999999; ignored"},
        {4078, {none}, true, "record 4078 names no zone 999999"},
        {4082, {none}, true, "record 4082 names no zone 999999"},
        {4119, {none}, true, "record 4119 names no zone 999999"},
        {4121, {none, 0, 10}, true, "record 4121 names no volume control 999999"},
        {4121, {unlinked->ID(), 0, 10}, true, "not taken by its controller (no link?)"},
        {4445, {unlinked->ID(), 5015, 0, 0}, false, "volume ramp not taken by its controller (no link?)"},
        {4445, {zone->ID()}, false, "zone command without its command"},
        {4445, {zone->ID(), 5019, 0, 0}, false, "mute not taken by its controller (no link?)"},
        {4080, {zone->ID(), 4242, 0, 32767}, false, "has no source 4242; ignored"},
        {4121, {zone->ID(), 0}, false, "level record cut short"},
        {4088, {}, false, "record 4088 without its object"},
    };
    for (const Case& c : cases) {
        answers.records.clear();
        Send(answers.ID(), c.id, c.values);
        if (c.refused) {
            EXPECT_TRUE(Next(answers, 13)) << c.id;
        }
        EXPECT_TRUE(WaitFor([&] { return Traced(c.trace); })) << c.trace;
    }
    EXPECT_EQ(service.NRamps(), 0);
    // The link is whole: the next request is answered.
    Send(state.ID(), 4082, {zone->ID()});
    EXPECT_TRUE(Next(state, 4083));
}

TEST_F(ZoneServiceTest, ACommandRefusedByAControllerWithoutItsLinkIsTracedOncePerCommand) {
    // A panel repeating two commands: the mute (answered on the server's thread) and a command
    // for the zone's source (on the driver worker).
    for (int i = 0; i < 3; ++i) {
        Send(0, 4445, {unlinked->ID(), 5019, 0, 0});
        Send(0, 4445, {unlinked->ID(), 5050, 0, 0});
    }
    // Once a later record is answered, the server has read them all; then the worker has run them.
    Send(state.ID(), 4078, {unlinked->ID()});
    ASSERT_TRUE(Next(state, 4079));
    service.Worker().Drain();
    const std::string zoneText = "zone " + std::to_string(unlinked->ID()) + ": ";
    EXPECT_EQ(TraceCount(zoneText + "mute not taken"), 1);
    EXPECT_EQ(TraceCount(zoneText + "command 5050 not taken"), 1);
}

TEST_F(ZoneServiceTest, AClientThatGoesAwayLeavesEverySinkAndItsRampStops) {
    {
        CQMServer other;
        ASSERT_TRUE(Connect(other));
        for (std::int16_t sink : {21, 22}) {
            CQMMSG subscribe(sink, 4086), level(sink, 4119);
            for (std::int32_t v : {zone->ID(), static_cast<std::int32_t>(sink), 0}) subscribe.PutInt(v);
            level.PutInt(zone->ID());
            other.Send(&subscribe);
            other.Send(&level);
        }
        CQMMSG ramp(0, 4445);
        for (std::int32_t v : {zone->ID(), 5015, 99, 0}) ramp.PutInt(v);
        other.Send(&ramp);
        EXPECT_EQ(DeviceLine(), "VOL1,2\r");
        ASSERT_TRUE(WaitFor([&] { return zone->NSinks() == 2 && zone->LevelSinks().NSinks() == 2; }));
        other.Disconnect();
    }
    ASSERT_TRUE(WaitFor([&] { return zone->NSinks() == 0 && zone->LevelSinks().NSinks() == 0 && service.NRamps() == 0; }));
    clock.Advance(250);
    EXPECT_EQ(DeviceLine(200), "");

    // The one still here is still served.
    Send(state.ID(), 4086, {zone->ID(), state.ID(), 0});
    ASSERT_TRUE(WaitFor([&] { return zone->NSinks() == 1; }));
    device.Write("VOL1,17\r");
    EXPECT_EQ(Next(state, 4005), (std::vector<std::int32_t>{17, 0, 3}));
}

}  // namespace

TEST_F(ZoneServiceTest, ASecondServiceAnswersTicksAndHearsAClientGoBesideTheZones) {
    Send(answers.ID(), 7001, {});
    EXPECT_EQ(Next(answers, 7002), (std::vector<std::int32_t>{1}));
    Send(state.ID(), 4082, {zone->ID()});
    EXPECT_TRUE(Next(state, 4083));

    // Both tick: the zone service steps a ramp on the clock, the toy counts passes.
    device.Write("VOL1,50\r");
    ASSERT_TRUE(WaitFor([&] { return zone->RegisteredVolume() == 50; }));
    const int ticks = toy.ticks;
    Send(0, 4445, {zone->ID(), 5015, 99, 0});
    EXPECT_EQ(DeviceLine(), "VOL1,52\r");
    clock.Advance(250);
    EXPECT_EQ(DeviceLine(), "VOL1,54\r");
    EXPECT_TRUE(WaitFor([&] { return toy.ticks > ticks; }));
    Send(0, 4445, {zone->ID(), 5017, 0, 0});
    ASSERT_TRUE(WaitFor([&] { return service.NRamps() == 0; }));

    // Both hear a client go.
    {
        CQMServer other;
        ASSERT_TRUE(Connect(other));
        CQMMSG subscribe(21, 4086), ask(22, 7001);
        for (std::int32_t v : {zone->ID(), 21, 0}) subscribe.PutInt(v);
        other.Send(&subscribe);
        other.Send(&ask);
        ASSERT_TRUE(WaitFor([&] { return zone->NSinks() == 1 && toy.answered == 2; }));
        other.Disconnect();
    }
    EXPECT_TRUE(WaitFor([&] { return zone->NSinks() == 0 && toy.gone == 1; }));
    // The panel still here is answered by both.
    Send(answers.ID(), 7001, {});
    EXPECT_EQ(Next(answers, 7002), (std::vector<std::int32_t>{3}));
    Send(state.ID(), 4082, {zone->ID()});
    EXPECT_TRUE(Next(state, 4083));
}

TEST_F(ZoneServiceTest, EachServiceListsItsTabForWhatTheHouseHolds) {
    auto kinds = [](const std::vector<PanelTab>& tabs) {
        std::vector<std::pair<int, std::string>> got;
        for (const PanelTab& tab : tabs) got.emplace_back(tab.kind, tab.name);
        return got;
    };
    using Tabs = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(kinds(service.Tabs()), (Tabs{{6, "Media"}}));
    // The house holds zone controllers and no thermostat.
    EXPECT_EQ(kinds(CClimateService().Tabs()), Tabs{});
    EXPECT_EQ(kinds(CLightingService().Tabs()), Tabs{});
    EXPECT_EQ(kinds(server.ServiceTabs()), (Tabs{{6, "Media"}, {7, "Toys"}}));
}
