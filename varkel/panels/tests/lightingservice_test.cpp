// The lighting service in step mode on the fake clock: the virtual lighting controller's loads
// served to panel links that go straight to the service.
#include <gtest/gtest.h>

#include <cstring>

#include "common/memoryfile.h"
#include "lightingpanel.h"
#include "tests/support/plugincoretest.h"
#include "varkel/house/housemodes.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/runtime/narrowtext.h"

namespace {

// Runs the lighting service against a small house without sockets or waiting: a LightingPanel
// hands records straight to the service and collects what comes back. Start loads a house, builds
// the service, makes it the lighting server's listener and joins one panel. Tests then send
// records, move the fake clock and call IdlePass, and compare the panel's records with the state
// of the devices. Levels in the house text are percentages, while a device's state holds 150 plus
// the level, so Evening puts Den at 190 and Hall at 210.
constexpr const char* kHouse = R"({ "location": { "latitude": 47.6, "longitude": -122.3 },
  "components": [ { "name": "Lights", "type": 3000, "devices": [
    { "type": 8001, "name": "Den", "address": "C_5", "area": "Living room" },
    { "type": 8001, "name": "Hall", "address": "C_6", "area": "Living room" },
    { "type": 8001, "name": "Porch", "address": "C_7", "area": "Outside" },
    { "type": 8000, "name": "Lamp", "address": "C_8" } ] } ],
  "scenes": [ { "name": "Evening", "area": "Living room", "members": [
    { "component": "Lights", "device": "Den", "level": 40 }, { "component": "Lights", "device": "Hall", "level": 60 } ] } ],
  "lightingSchedules": [ { "modes": 1, "events": [
    { "name": "Dusk", "kind": "sunset", "minutes": -15,
      "commands": [ { "scene": "Evening" }, { "component": "Lights", "device": "Porch", "level": 100 } ] },
    { "name": "Night", "kind": "clock", "minutes": 1380,
      "commands": [ { "scene": "Evening" }, { "component": "Lights", "device": "Den", "level": 0 } ] } ] } ] })";

class LightingServiceTest : public qmtest::PluginCoreTest {
protected:
    void SetUp() override { Start(kHouse); }
    void Start(const std::string& house) {
        // The panel holds a reference to the service and calls it when it leaves, so it must go
        // before the service is replaced below.
        panel.reset();
        ASSERT_TRUE(LoadHouse(QM_X10DRV_PLUGIN, house));
        system->StartStepping();
        service = std::make_unique<CLightingService>();
        CLightingServer::SetListener(service.get());
        panel = std::make_unique<LightingPanel>(*service, 1);
        lights = Component<CLightDeviceCtlr>("Lights");
        ASSERT_NE(lights, nullptr);
        // Takes the first scene's id, so a house text given to Start needs at least one scene.
        scene = CLightingServer::Scene(0)->ID();
    }
    // The panel signs off here while the service it calls still exists.
    void TearDown() override { panel.reset(); }
    int Device(const char* name) { return lights->SubDeviceByName(CQMString(name))->ID(); }
    int State(const char* name) { return lights->SubDeviceByName(CQMString(name))->QMState(); }
    // The ids and flags of the tab's areas, with the group's sub-areas after it.
    std::vector<std::pair<std::string, int>> Areas(std::unique_ptr<CQMMSG> answer, std::vector<int>* ids = nullptr) {
        // Reads the fields strictly in the record's order: three ints of heading, then id, name,
        // flags and share for each area. The ids collected are in the same order as the returned
        // areas, sub-areas included.
        std::vector<std::pair<std::string, int>> areas;
        std::int32_t options = 0, selected = 0, count = 0;
        answer->GetInt(&options);
        answer->GetInt(&selected);
        answer->GetInt(&count);
        for (int i = 0; i < count; ++i) {
            std::int32_t id = 0, flags = 0, share = 0, n = 0;
            answer->GetInt(&id);
            const std::string name = NarrowText(answer->GetString());
            answer->GetInt(&flags);
            answer->GetInt(&share);
            areas.emplace_back(name, flags);
            if (ids) ids->push_back(id);
            // Only an area whose flags are exactly 0x400000 is followed by one more text, a count
            // and its sub-areas.
            if (flags != 0x400000) continue;
            answer->GetString();
            answer->GetInt(&n);
            for (int s = 0; s < n; ++s) {
                answer->GetInt(&id);
                // The entry is added with flags 0 and filled in by the next read, because the name
                // comes before the flags in the record.
                areas.emplace_back("  " + NarrowText(answer->GetString()), 0);
                answer->GetInt(&areas.back().second);
                answer->GetInt(&share);
                if (ids) ids->push_back(id);
            }
        }
        return areas;
    }
    // A sunset event's local time: the machine's zone, on the fake clock's date.
    void SetLocalMinute(int minute) {
        // The minute must lie between 0 and 1439: 1379 gives hour 22 and minute 59. The date stays
        // 21 June 2026.
        platform::SystemTime t;
        t.wYear = 2026;
        t.wMonth = 6;
        t.wDay = 21;
        t.wHour = static_cast<std::uint16_t>(minute / 60);
        t.wMinute = static_cast<std::uint16_t>(minute % 60);
        clock.SetLocalTime(t);
    }

    std::unique_ptr<CLightingService> service;
    std::unique_ptr<LightingPanel> panel;
    CLightDeviceCtlr* lights = nullptr;
    int scene = 0;
};

TEST_F(LightingServiceTest, TheTabListsARoomPerAreaTheControllersRoomAndTheSchedules) {
    panel->Send(5, 3010, {});
    std::vector<int> ids;
    // Den and Hall share one room, and Lamp, which has no area, is listed under its controller's
    // name.
    EXPECT_EQ(Areas(panel->Next(3011), &ids), (std::vector<std::pair<std::string, int>>{
                                                   {"Living room", 0x40}, {"Outside", 0x40}, {"Lights", 0x40}, {"Schedules", 0x800000}}));
    // A device a discovery adds is there at the next request, and in the editor's device list.
    lights->AddNewSubDevice(8001, CQMString("Attic"), 0);
    panel->Send(5, 3010, {});
    std::vector<int> again;
    EXPECT_EQ(Areas(panel->Next(3011), &again).size(), 4u);
    // The room ids must not change between requests, since panels send them back to name a room.
    EXPECT_EQ(std::vector<int>(again.begin(), again.begin() + 4), ids);
    panel->Send(6, 3232, {1});
    // The house's four devices and Attic. Attic has no area either, so the tab above still has
    // four entries.
    EXPECT_EQ(panel->NextInts(3233)->front(), 5);
}

TEST_F(LightingServiceTest, ALoadsCommandReachesItAndItsWatchersGetTheValueAndTheRoomsLevel) {
    panel->Send(7, 3010, {});
    std::vector<int> ids;
    Areas(panel->Next(3011), &ids);
    // Registers sink 8 for Den's changes; the room is watched apart from it, under sink 7.
    panel->Send(8, 3344, {Device("Den"), 8});
    EXPECT_EQ(panel->NextInts(3345), (std::vector<std::int32_t>{0}));
    panel->Send(7, 3054, {1, ids[0], 0});
    EXPECT_EQ(panel->NextInts(3055), (std::vector<std::int32_t>{1, ids[0], 2, 0}));

    panel->Send(0, 3350, {Device("Den"), 190});
    EXPECT_EQ(State("Den"), 190);
    // Next drops the records it passes over, so reading 3002 and then 3055 also checks that the
    // load's value is sent before the room's level.
    EXPECT_EQ(panel->NextInts(3002), (std::vector<std::int32_t>{Device("Den"), 190}));
    // State 190 is level 40. Hall, which no command has set, does not pull the room's level down
    // to a mean of 20.
    EXPECT_EQ(panel->NextInts(3055), (std::vector<std::int32_t>{1, ids[0], 2, 40}));

    // What a driver reports reaches the watchers at the server's next pass.
    lights->SubDeviceByName(CQMString("Den"))->QMState(CLightingDevice::kOn);
    CLightingServer::UpdateScenes(1);
    service->Tick(0);
    // Plain on is sent as value 0 to the load's watcher, yet counts as 100 in the room's level.
    EXPECT_EQ(panel->NextInts(3002), (std::vector<std::int32_t>{Device("Den"), 0}));
    EXPECT_EQ(panel->NextInts(3055), (std::vector<std::int32_t>{1, ids[0], 2, 100}));
    // A notice that changes nothing sends nothing; a sink that leaves is told nothing more.
    CLightingServer::UpdateScenes(1);
    service->Tick(0);
    EXPECT_EQ(panel->Records().size(), 0u);
    panel->Send(8, 3346, {8});
    panel->Send(0, 3350, {Device("Den"), 1});
    EXPECT_EQ(panel->Count(3002), 0);
    // Only sink 8 was taken off, so the room's watcher still hears the change. Count leaves the
    // records in the queue, so both checks look at the same ones.
    EXPECT_EQ(panel->Count(3055), 1);
}

TEST_F(LightingServiceTest, LoadValuesMapToTheControllersCalls) {
    struct Case {
        const char* device;
        int value;
        int state;
    };
    // 0 is on, 1 is off, and 150 plus a level dims to it, up to 250. Lamp cannot dim: 160 just
    // turns it on (0) and 150 turns it off (1). With 999 and 251, both past the top, Den is at
    // 250.
    for (const Case& c : {Case{"Den", 0, 0}, Case{"Den", 1, 1}, Case{"Den", 250, 250}, Case{"Lamp", 160, 0},
                          Case{"Lamp", 150, 1}, Case{"Den", 999, 250}, Case{"Den", 251, 250}}) {
        panel->Send(0, 3350, {Device(c.device), c.value});
        EXPECT_EQ(State(c.device), c.state) << c.device << " " << c.value;
    }
    panel->Send(9, 3348, {Device("Lamp")});
    EXPECT_EQ(panel->NextInts(3349), (std::vector<std::int32_t>{Device("Lamp"), 1}));
    // This pair of records speaks in plain percentages: state 250 is answered as 100, and setting
    // 55 gives state 205.
    panel->Send(9, 15076, {Device("Den")});
    EXPECT_EQ(panel->NextInts(15077), (std::vector<std::int32_t>{Device("Den"), 100}));
    panel->Send(0, 15074, {Device("Den"), 55});
    EXPECT_EQ(State("Den"), 205);
    EXPECT_EQ(panel->NextInts(15002), (std::vector<std::int32_t>{Device("Den"), 55}));
    // A percentage over 100 is ignored, so the 205 set before stays.
    panel->Send(0, 15074, {Device("Den"), 101});
    EXPECT_EQ(State("Den"), 205);
}

TEST_F(LightingServiceTest, AScenesButtonRunsItAndItsStateFollowsTheLoads) {
    panel->Send(11, 3408, {scene});
    EXPECT_EQ(panel->NextInts(3409), (std::vector<std::int32_t>{scene, 0}));
    panel->Send(0, 3410, {scene});
    EXPECT_EQ(State("Den"), 190);
    EXPECT_EQ(State("Hall"), 210);
    EXPECT_EQ(panel->NextInts(3003), (std::vector<std::int32_t>{scene, 1}));
    // One member away from its scene level is enough for the scene to count as no longer on.
    panel->Send(0, 3350, {Device("Hall"), 1});
    EXPECT_EQ(panel->NextInts(3003), (std::vector<std::int32_t>{scene, 0}));

    // 137 stores the present levels; a member whose device's state is unknown keeps its own.
    lights->SubDeviceByName(CQMString("Den"))->QMState(170);
    lights->SubDeviceByName(CQMString("Hall"))->QMState(CLightingDevice::kUnknown);
    // The record that sets a load takes a scene's id too.
    panel->Send(0, 3350, {scene, 137});
    panel->Send(12, 3412, {scene});
    std::unique_ptr<CQMMSG> members = panel->Next(3413);
    ASSERT_TRUE(members);
    std::int32_t count = 0, id = 0, value = 0, flags = 0;
    // After the count, each member is its device's id, name, value and flags, which have to be
    // read in that order.
    members->GetInt(&count);
    ASSERT_EQ(count, 2);
    members->GetInt(&id);
    EXPECT_EQ(NarrowText(members->GetString()), "Den");
    members->GetInt(&value);
    members->GetInt(&flags);
    EXPECT_EQ(std::vector<int>({id, value, flags}), std::vector<int>({Device("Den"), 170, 1}));
    members->GetInt(&id);
    members->GetString();
    members->GetInt(&value);
    // Hall keeps the 210 written in the house text (level 60), while Den took over its present
    // 170.
    EXPECT_EQ(value, 210);
}

TEST_F(LightingServiceTest, TheSceneEditorAddsRemovesAndSetsMembersWithinTheirLimits) {
    const auto members = [&] {
        panel->Send(12, 3412, {scene});
        // Only the first int, the count, is used; texts follow it, so the later values mean
        // nothing here.
        return panel->NextInts(3413)->front();
    };
    panel->Send(0, 3414, {scene, Device("Porch"), 1});
    // Adding the same device twice leaves one member, so the count is 3 and not 4.
    panel->Send(0, 3414, {scene, Device("Porch"), 1});
    EXPECT_EQ(members(), 3);
    // The byte after the ints belongs to the record; without it the record counts as cut short.
    panel->Send(0, 3418, {scene, Device("Porch"), 200}, 1);
    panel->Send(0, 3418, {scene, Device("Porch"), 120}, 1);  // no load value: ignored
    EXPECT_EQ(CLightingServer::CopyOfScene(scene)->Component(2)->Action(), 200);
    panel->Send(0, 3416, {scene, Device("Porch")});
    EXPECT_EQ(members(), 2);
    // An unknown device, and then an unknown scene, must leave the member count as it is.
    panel->Send(0, 3416, {scene, 424242});
    panel->Send(0, 3414, {424242, Device("Porch"), 1});
    EXPECT_EQ(members(), 2);
}

TEST_F(LightingServiceTest, AScenesLoadsAreDimmedThroughTheirControllersSceneRoad) {
    std::string devices;
    // Gives each load its own address, sixteen to a letter: 0 becomes A_1, 17 becomes B_2 and 63
    // becomes D_16.
    for (int i = 0; i < 64; ++i)
        devices += std::string(i ? ", " : "") + R"({ "type": 8001, "name": "L)" + std::to_string(i) + R"(", "address": ")" +
                   static_cast<char>('A' + i / 16) + "_" + std::to_string(i % 16 + 1) + R"(", "area": "Hall" })";
    std::string members;
    for (int i = 0; i < 64; ++i)
        members += std::string(i ? ", " : "") + R"({ "component": "Lights", "device": "L)" + std::to_string(i) + R"(", "level": 30 })";
    Start(R"({ "components": [ { "name": "Lights", "type": 3000, "devices": [ )" + devices +
          R"( ] } ], "scenes": [ { "name": "All", "area": "Hall", "members": [ )" + members + " ] } ] }");
    // Each load is watched, so the count of 3002 below shows that every one is reported once, with
    // none missing or doubled.
    for (int i = 0; i < 64; ++i) panel->Send(20, 3344, {Device(("L" + std::to_string(i)).c_str()), 20});
    panel->Send(0, 3410, {scene});
    EXPECT_EQ(panel->Count(3002), 64);
    EXPECT_EQ(State("L63"), 180);
    // Nothing may be left in the controller's scene list once the scene has run.
    EXPECT_EQ(lights->NSceneComps(), 0);
    EXPECT_EQ(CLightingServer::SceneState(scene), 1);
}

TEST_F(LightingServiceTest, ASunsetEventRunsOnceAtItsMinuteAndAClockEventRunsItsCommandsInOrder) {
    platform::SystemTime day;
    day.wYear = 2026;
    day.wMonth = 6;
    day.wDay = 21;
    const int sunset = CLightingServer::SunTimesOf(day).sunset;
    ASSERT_NE(sunset, 18 * 60);  // the house's place, not the default
    // Dusk is due 15 minutes before sunset. The first pass is at 17 minutes before, the next at
    // 16, where Porch must still be off, and the third at 15, where the event runs.
    SetLocalMinute(sunset - 17);
    system->IdlePass();
    clock.Advance(60 * 1000);
    system->IdlePass();
    EXPECT_EQ(State("Porch"), 1);
    clock.Advance(60 * 1000);
    system->IdlePass();
    EXPECT_EQ(State("Den"), 190);
    EXPECT_EQ(State("Porch"), 250);
    // Porch is turned off by hand, so that a second run of the event in the next minute would show
    // as 250.
    panel->Send(0, 3350, {Device("Porch"), 1});
    clock.Advance(60 * 1000);
    system->IdlePass();
    EXPECT_EQ(State("Porch"), 1);

    // 23:00: the scene, then Den off.
    SetLocalMinute(22 * 60 + 59);
    // A pass at 22:59 comes first, so that the next one steps over the event's minute, 1380.
    system->IdlePass();
    clock.Advance(60 * 1000);
    system->IdlePass();
    EXPECT_EQ(State("Hall"), 210);
    // The scene puts Den at 190 and the command after it turns Den off; in the other order Den
    // would end at 190.
    EXPECT_EQ(State("Den"), 1);
}

TEST_F(LightingServiceTest, AScheduleRunsOnlyInTheHouseModesItNames) {
    // The schedule's "modes" of 1 is a set of bits, not a mode's number: bit 0 stands for mode 0,
    // so mode 1, in force here, is not in it.
    CHouseModes::Set({{"Home"}, {"Away"}}, 1);  // the schedule names mode 0 alone
    SetLocalMinute(22 * 60 + 59);
    system->IdlePass();
    const int hall = State("Hall"), den = State("Den");
    clock.Advance(60 * 1000);
    system->IdlePass();
    // The modes are static and outlive the fixture, so they are put back for the tests that
    // follow.
    CHouseModes::Set({}, 0);
    EXPECT_EQ(State("Hall"), hall);
    EXPECT_EQ(State("Den"), den);
    // Had Hall been at 210 already, the unchanged state above would prove nothing.
    EXPECT_NE(hall, 210);
}

TEST_F(LightingServiceTest, TheSchedulePagesReadAndEditEventsAndTheirCommands) {
    panel->Send(13, 3210, {});
    EXPECT_EQ(panel->NextInts(3211), (std::vector<std::int32_t>{1, 1}));
    // Asks for the events of schedule 0; each begins with its name, kind and minutes, and a sunset
    // event has kind 1 and a signed offset.
    panel->Send(13, 3214, {0});
    std::unique_ptr<CQMMSG> events = panel->Next(3215);
    ASSERT_TRUE(events);
    std::int32_t count = 0, kind = 0, minutes = 0;
    events->GetInt(&count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(NarrowText(events->GetString()), "Dusk");
    events->GetInt(&kind);
    events->GetInt(&minutes);
    EXPECT_EQ(std::vector<int>({kind, minutes}), std::vector<int>({1, -15}));

    panel->Send(0, 3220, {0, 0, 2, 405});
    panel->Send(0, 3220, {0, 0, 2, 1441});  // out of range: ignored
    EXPECT_EQ(CLightingServer::Schedules()[0].events[0].minutes, 405);
    // Removes the event's first command, the scene Evening. Position 5 does not exist, so the
    // second record changes nothing.
    panel->Send(0, 3224, {0, 0, 0});
    panel->Send(0, 3224, {0, 0, 5});
    panel->Send(0, 3238, {0, 0, Device("Lamp"), 0});
    panel->Send(0, 3238, {0, 0, Device("Lamp"), 190});  // the switch does not dim
    panel->Send(14, 3222, {0, 0});
    std::unique_ptr<CQMMSG> commands = panel->Next(3223);
    ASSERT_TRUE(commands);
    commands->GetInt(&count);
    // Porch from the house text and the added Lamp remain; the removed scene and the refused
    // dimming are not there.
    EXPECT_EQ(count, 2);
    // Each command has two texts, and the second is the device's name.
    commands->GetString();
    EXPECT_EQ(NarrowText(commands->GetString()), "Porch");
    commands->GetString();
    EXPECT_EQ(NarrowText(commands->GetString()), "Lamp");

    panel->Send(15, 3228, {});
    std::unique_ptr<CQMMSG> keypads = panel->Next(3229);
    ASSERT_TRUE(keypads);
    std::int32_t room = 0;
    keypads->GetInt(&count);
    keypads->GetInt(&room);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(NarrowText(keypads->GetString()), "Living room");
    panel->Send(15, 3230, {room});
    // The first int is a count, so the scene's id is at index 1.
    EXPECT_EQ(panel->NextInts(3231)->at(1), scene);
    // Adds the scene to the event again, and the next record runs the event at once, whatever the
    // clock says. Den at 190 can only come from that scene.
    panel->Send(0, 3236, {0, 0, scene});
    panel->Send(0, 3240, {0, 0});
    EXPECT_EQ(State("Lamp"), 0);
    EXPECT_EQ(State("Den"), 190);
}

TEST_F(LightingServiceTest, TheScheduleSummaryNamesTheNextEvent) {
    SetLocalMinute(22 * 60);
    panel->Send(16, 3250, {});
    std::unique_ptr<CQMMSG> summary = panel->Next(3251);
    ASSERT_TRUE(summary);
    EXPECT_EQ(NarrowText(summary->GetString()), "11:00 PM");
    EXPECT_EQ(NarrowText(summary->GetString()), "Night");
    EXPECT_EQ(NarrowText(summary->GetString()), "Sun");  // 2026-06-21
    EXPECT_EQ(NarrowText(summary->GetString()), "");
    // At 23:30 both of the day's events have passed, so the search goes on to Monday, where Dusk
    // comes before Night.
    SetLocalMinute(23 * 60 + 30);
    panel->Send(16, 3250, {});
    summary = panel->Next(3251);
    // The time is skipped because it depends on the computed sunset.
    summary->GetString();
    EXPECT_EQ(NarrowText(summary->GetString()), "Dusk");
    EXPECT_EQ(NarrowText(summary->GetString()), "Mon");
}

TEST_F(LightingServiceTest, ARoomsLayoutHasItsLoadsThenItsScenes) {
    panel->Send(7, 3010, {});
    std::vector<int> ids;
    Areas(panel->Next(3011), &ids);
    panel->Send(17, 9643, {1, ids[0], 6});
    std::unique_ptr<CQMMSG> layout = panel->Next(9644);
    ASSERT_TRUE(layout);
    std::int32_t count = 0;
    layout->GetInt(&count);
    // Two loads, Den and Hall, and the scene Evening.
    EXPECT_EQ(count, 3);
    // The first control's place is in every screen layout class's lane: a panel of any screen
    // reads it (in the first lane only, a wide screen's page was empty).
    std::int32_t type = 0, id = 0, x = 0, y = 0;
    CQMString caption;
    // The && chain reads the fields from left to right, in the record's order, and stops at the
    // first one missing.
    ASSERT_TRUE(layout->GetInt(&type) && layout->GetInt(&id) && layout->GetString(caption) && layout->GetInt(&x) && layout->GetInt(&y));
    for (const std::int32_t lanes : {x, y}) {
        EXPECT_NE(lanes & 0xFF, 0);
        // Multiplying the low byte by 0x01010101 copies it into all four bytes, so 5 becomes
        // 0x05050505. The arithmetic is unsigned because a byte of 0x80 or more would overflow a
        // signed int.
        EXPECT_EQ(static_cast<std::uint32_t>(lanes), (static_cast<std::uint32_t>(lanes) & 0xFF) * 0x01010101u);
    }
    panel->Send(17, 9643, {2, ids[0], 6});
    panel->Send(17, 9643, {1, 424242, 6});
    // Record 13 is the refusal; the unknown kind of room and the unknown room id get one each.
    EXPECT_EQ(panel->Count(13), 2);
}

TEST_F(LightingServiceTest, RecordsThatNameNothingOrAreCutShortAreTracedOnceAndRefusedWhereAwaited) {
    panel->Send(18, 3214, {7});
    panel->Send(18, 3214, {8});
    panel->Send(18, 3214, {});
    // Schedules 7 and 8 do not exist and the third record names none. Each asker is refused, but
    // the trace gets a single line.
    EXPECT_EQ(panel->Count(13), 3);
    EXPECT_EQ(TraceCount("lighting record 3214"), 1);
    panel->Send(18, 3344, {424242, 18});
    panel->Send(18, 3350, {Device("Den")});
    panel->Send(18, 3418, {scene, Device("Den"), 190});
    panel->Send(18, 3094, {Device("Den")});
    // These four records are faulty too, but no refusal is sent for them, so the count stays at 3.
    EXPECT_EQ(panel->Count(13), 3);
    EXPECT_EQ(State("Den"), 1);
    // A client that goes away leaves every watch list.
    panel->Send(19, 3344, {Device("Den"), 19});
    panel->Leave();
    // The link still carries records to the service after Leave, so the command runs, and only the
    // missing 3002 shows that the watch is gone.
    panel->Send(0, 3350, {Device("Den"), 0});
    EXPECT_EQ(panel->Count(3002), 0);
}

TEST_F(LightingServiceTest, EditedScenesEventsAndRoomIdsSurviveARestart) {
    panel->Send(7, 3010, {});
    std::vector<int> ids;
    Areas(panel->Next(3011), &ids);
    panel->Send(0, 3418, {scene, Device("Den"), 200}, 1);
    panel->Send(0, 3220, {0, 1, 0, 30});
    // Takes out Night's second command, so one is left to find after the restart.
    panel->Send(0, 3224, {0, 1, 1});
    system->IdlePass();
    const int before = scene;
    // Loads the same house text again, which still says level 40 and minute 1380; the values
    // checked below must come from the saved data.
    Start(kHouse);
    EXPECT_EQ(scene, before);
    EXPECT_EQ(CLightingServer::CopyOfScene(scene)->Component(0)->Action(), 200);
    const CLightEvent event = CLightingServer::Schedules()[0].events[1];
    EXPECT_EQ(std::vector<int>({event.kind, event.minutes, static_cast<int>(event.commands.size())}), std::vector<int>({0, 30, 1}));
    panel->Send(7, 3010, {});
    std::vector<int> again;
    Areas(panel->Next(3011), &again);
    EXPECT_EQ(again, ids);
}

TEST_F(LightingServiceTest, ScenesAndEventsNamingNothingAreReportedAndLeftOut) {
    Start(R"({ "components": [ { "name": "Lights", "type": 3000, "devices": [ { "type": 8001, "name": "Den", "address": "C_5" } ] } ],
  "scenes": [ { "name": "Late", "members": [ { "component": "Lights", "device": "Den", "level": 40 },
    { "component": "Lights", "device": "Nowhere", "level": 40 }, { "component": "Lights", "device": "Den", "level": 400 } ] } ],
  "lightingSchedules": [ { "events": [ { "name": "Early", "kind": "sunset", "minutes": -900 },
    { "name": "Dawn", "kind": "sunrise", "commands": [ { "scene": "Morning" } ] } ] } ] })");
    // Of the three members only Den at 40 is left.
    EXPECT_EQ(CLightingServer::CopyOfScene(scene)->NComponents(), 1);
    EXPECT_TRUE(Traced("line 3: a scene member names no device \"Nowhere\""));
    EXPECT_TRUE(Traced("line 3: \"level\" must lie between 0 and 100; it is left out"));
    EXPECT_TRUE(Traced("line 4: \"minutes\" must lie between -720 and 720"));
    EXPECT_TRUE(Traced("line 5: the command names no scene \"Morning\""));
    // Early is dropped for its minutes, but Dawn stays as an event without commands, since only
    // its command was wrong.
    ASSERT_EQ(CLightingServer::Schedules()[0].events.size(), 1u);
    EXPECT_TRUE(CLightingServer::Schedules()[0].events[0].commands.empty());
}

// A damaged lighting record in the saved data is reported, and the house file's scenes and
// schedules are used as written: nothing of the record is half taken.
TEST_F(LightingServiceTest, ADamagedSavedRecordIsReportedAndTheHouseFileIsUsedAsWritten) {
    // Both edits differ from the house text, so a value taken from the saved record would show in
    // the checks below.
    panel->Send(0, 3418, {scene, Device("Den"), 200}, 1);
    panel->Send(0, 3220, {0, 1, 0, 30});
    system->IdlePass();
    CMemoryFile record;
    ASSERT_TRUE(CLightingServer::WriteData(&record));
    const std::string data(reinterpret_cast<const char*>(record.GetData()), static_cast<std::size_t>(record.GetLength()));
    const std::string saved = root.ReadFile("house.dat");
    // Finds where the record lies in the saved file by searching for the same bytes written to
    // memory; the offsets below count from there.
    const std::size_t at = saved.find(data);
    ASSERT_NE(at, std::string::npos);
    struct Damage {
        const char* what;
        std::size_t offset;  // of an int in the record: its version, then its count of rooms
        std::int32_t value;
    };
    for (const Damage& damage : {Damage{"an unknown version", 0, 99}, Damage{"a count past any house's", 4, 0x7fffffff},
                                 Damage{"a negative count", 4, -1}}) {
        panel.reset();
        StopCore();  // a core that stops saves what it has
        // Each round starts from the undamaged copy, so it tests one fault alone. The file is
        // written after the core has stopped, or the save on stopping would replace it.
        std::string damaged = saved;
        std::memcpy(&damaged[at + damage.offset], &damage.value, sizeof damage.value);  // the file is little-endian, as this machine
        root.WriteFile("house.dat", damaged);
        // The search starts at the trace's present end, so a report from an earlier round cannot
        // pass for this one's.
        const std::size_t traced = TraceLog().size();
        Start(kHouse);
        EXPECT_NE(TraceLog().find("the saved lighting record is damaged; the house file's scenes and schedules are used as written", traced),
                  std::string::npos)
            << damage.what;
        EXPECT_EQ(CLightingServer::CopyOfScene(scene)->Component(0)->Action(), 190) << damage.what;  // Den at 40, as written
        EXPECT_EQ(CLightingServer::Schedules()[0].events[1].minutes, 1380) << damage.what;
        panel->Send(7, 3010, {});
        EXPECT_EQ(Areas(panel->Next(3011)).size(), 4u) << damage.what;
    }
}

}  // namespace
