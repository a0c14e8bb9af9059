// The irrigation records of the panels through the controller's client server, with the Hunter
// controller on the simulated interface: the lists, what a panel stores and every client is told,
// the manual run down to the controller's bytes and the status, off and run, refusals, and a
// program that runs at its start time.
#include <gtest/gtest.h>

#include <memory>

#include "common/qmmsg.h"
#include "common/qmregistry.h"
#include "irrigationfixture.h"
#include "platform/socket.h"
#include "tests/support/rawclient.h"
#include "varkel/panels/clientserver.h"
#include "varkel/panels/clockservice.h"
#include "varkel/panels/irrigationservice.h"
#include "varkel/panels/servicestate.h"
#include "varkel/runtime/narrowtext.h"

namespace {

constexpr const char* kPassword = "front door";
constexpr std::int16_t kSink = 9;

class IrrigationServiceTest : public qmtest::IrrigationTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start(HunterEntry()));
        hunter = Hunter();
        ASSERT_TRUE(CQMRegistry(CQMString("Connection")).WriteString(CQMString("Password"), CQMString(kPassword)));
        server.AddService(service);
        CClientServer::Settings settings;
        settings.listen = platform::MakeSocketAddress(127, 0, 0, 1, 0);
        settings.pingPort = 0;
        ASSERT_TRUE(server.Start(settings));
        panel = std::make_unique<qmtest::RawClient>(server.Port());
        ASSERT_TRUE(panel->LogIn(kPassword));
    }
    void TearDown() override {
        panel.reset();
        server.Stop();
        IrrigationTest::TearDown();
    }
    // The answer's items.
    CQMMSG Ask(std::int16_t id, std::initializer_list<std::int32_t> values = {}) {
        panel->Send(kSink, id, values);
        const auto answer = panel->Next({static_cast<std::int16_t>(id + 1), 13});
        EXPECT_TRUE(answer && answer->messageId == id + 1) << id;
        return answer ? qmtest::RawClient::Items(*answer) : CQMMSG(0, 0);
    }
    bool Refused(std::int16_t id, std::initializer_list<std::int32_t> values) {
        panel->Send(kSink, id, values);
        const auto answer = panel->Next({static_cast<std::int16_t>(id + 1), 13});
        return answer && answer->messageId == 13;
    }
    struct Status {
        int state, seconds, rain;
        std::string zone;
    };
    Status GetStatus() {
        CQMMSG items = Ask(12057);
        Status status{items.X_GetInt(), 0, 0, ""};
        items.X_GetInt();
        status.seconds = items.X_GetInt();
        status.rain = items.X_GetInt();
        status.zone = NarrowText(items.GetString());
        return status;
    }
    int ZoneId(const char* name) { return Zone(hunter, name)->ID(); }

    CHunterSRC* hunter = nullptr;
    CServiceState state;
    CClockService sun;
    CIrrigationService service{state, sun};
    CClientServer server;
    std::unique_ptr<qmtest::RawClient> panel;
};

TEST_F(IrrigationServiceTest, ThePanelListsTheControllersStartTimesAndZones) {
    ASSERT_EQ(service.Tabs().size(), 1u);
    EXPECT_EQ(service.Tabs()[0].kind, 8);
    CQMMSG controllers = Ask(12005);
    ASSERT_EQ(controllers.X_GetInt(), 1);
    EXPECT_TRUE(controllers.GetString() == "Garden");
    EXPECT_EQ(controllers.X_GetInt(), hunter->ID());
    EXPECT_EQ(controllers.X_GetInt(), 0x7F0001);

    CQMMSG startTimes = Ask(12021);
    ASSERT_EQ(startTimes.X_GetInt(), 4);
    EXPECT_EQ(startTimes.X_GetInt(), 1);
    EXPECT_TRUE(startTimes.GetString() == "Start Time 1");
    EXPECT_EQ(startTimes.X_GetInt(), 2);
    EXPECT_EQ(startTimes.X_GetInt(), 360);

    Zone(hunter, "Back Lawn")->SetRunTime(2, 600);
    CQMMSG zones = Ask(12029, {hunter->ID()});
    ASSERT_EQ(zones.X_GetInt(), 3);
    for (const char* name : {"Front Lawn", "Back Lawn"}) {
        EXPECT_EQ(zones.X_GetInt(), ZoneId(name));
        EXPECT_TRUE(zones.GetString() == name);
        for (int startTime = 1; startTime <= 4; ++startTime) {
            EXPECT_EQ(zones.X_GetInt(), startTime);
            EXPECT_EQ(zones.X_GetInt(), std::string(name) == "Back Lawn" && startTime == 2 ? 600 : 0);
        }
    }
}

TEST_F(IrrigationServiceTest, WhatAPanelStoresIsKeptAndSentToEveryClient) {
    CQMMSG stored = Ask(12031, {ZoneId("Roses"), 2, 1, 300, 3, 900});
    const auto changed = panel->Next({12031});
    ASSERT_TRUE(changed);
    CQMMSG items = qmtest::RawClient::Items(*changed);
    EXPECT_EQ(items.X_GetInt(), ZoneId("Roses"));
    EXPECT_EQ(items.X_GetInt(), 2);
    EXPECT_EQ(Zone(hunter, "Roses")->RunTime(1), 300);
    EXPECT_EQ(Zone(hunter, "Roses")->RunTime(3), 900);

    Ask(12033, {hunter->ID(), 0x10001});
    EXPECT_TRUE(panel->Next({12033}));
    EXPECT_EQ(hunter->WateringDays(), 0x10001);
    Ask(12035, {2, 1, -30});
    EXPECT_TRUE(panel->Next({12035}));
    EXPECT_EQ(service.Schedule().StartTimes()[1].kind, 1);
    EXPECT_EQ(service.Schedule().StartTimes()[1].minutes, -30);
    Ask(12061, {7, 120});
    EXPECT_TRUE(panel->Next({12061}));
    CQMMSG months = Ask(12059);
    std::uint8_t percent = 0;
    for (int month = 1; month <= 7; ++month) months.GetBYTE(&percent);
    EXPECT_EQ(percent, 120);

    // Unknown controllers, zones, start times and months, and records cut short, are refused.
    EXPECT_TRUE(Refused(12029, {hunter->ID() + 100}));
    EXPECT_TRUE(Refused(12031, {ZoneId("Roses") + 100, 0}));
    EXPECT_TRUE(Refused(12033, {hunter->ID()}));
    EXPECT_TRUE(Refused(12035, {9, 2, 60}));
    EXPECT_TRUE(Refused(12035, {1, 2, 2000}));
    EXPECT_TRUE(Refused(12061, {13, 100}));
    EXPECT_TRUE(Refused(12031, {ZoneId("Roses"), 1000}));
}

TEST_F(IrrigationServiceTest, AManualRunReachesTheControllerAndTheStatusShowsItUntilOff) {
    panel->Send(0, 12045, {ZoneId("Back Lawn"), 420});
    panel->Send(0, 12041, {ZoneId("Back Lawn"), 150});
    ASSERT_TRUE(HunterTook({10102, 2, 3}));
    EXPECT_EQ(hunter->RunState(), 3);
    const Status running = GetStatus();
    EXPECT_EQ(running.state, 3);
    EXPECT_GT(running.seconds, 100);
    EXPECT_LE(running.seconds, 150);
    EXPECT_EQ(running.zone, "Back Lawn");
    CQMMSG manual = Ask(12043);
    manual.X_GetInt();
    ASSERT_EQ(manual.X_GetInt(), 3);
    manual.X_GetInt();
    manual.GetString();
    manual.X_GetInt();
    EXPECT_EQ(manual.X_GetInt(), 0);
    EXPECT_EQ(manual.X_GetInt(), ZoneId("Back Lawn"));
    EXPECT_TRUE(manual.GetString() == "Back Lawn");
    EXPECT_EQ(manual.X_GetInt(), running.seconds);
    EXPECT_EQ(manual.X_GetInt(), 420);

    ASSERT_TRUE(hunterSim.Remote("rain on"));
    ASSERT_TRUE(Until([&] { return GetStatus().rain == 1; }));
    panel->Send(0, 12039);
    ASSERT_TRUE(HunterTook({10104, 0, 0}));
    const Status off = GetStatus();
    EXPECT_EQ(off.state, 1);
    EXPECT_EQ(off.zone, "");
    panel->Send(0, 12037);
    EXPECT_TRUE(Until([&] { return hunter->RunState() == 2; }));
    panel->Send(0, 12041, {0, 0});
    EXPECT_TRUE(Until([&] { return hunter->RunState() == 3; }));
}

TEST_F(IrrigationServiceTest, AStartTimeOnAWateringDayRunsTheZonesOneAfterTheOtherScaledByTheMonth) {
    // Monday 2 March 2026, a minute before the first start time (6:00).
    platform::SystemTime monday{};
    monday.wYear = 2026;
    monday.wMonth = 3;
    monday.wDay = 2;
    monday.wDayOfWeek = 1;
    monday.wHour = 5;
    monday.wMinute = 59;
    clock.SetLocalTime(monday);
    hunter->SetWateringDays(0x10001);
    Zone(hunter, "Front Lawn")->SetRunTime(1, 120);
    Zone(hunter, "Roses")->SetRunTime(1, 240);
    Ask(12061, {3, 50});
    panel->Send(0, 12037);
    ASSERT_TRUE(Until([&] { return hunter->RunState() == 2; }));
    // Front lawn for 60 s, then the roses for 120 s.
    Advance(60000);
    ASSERT_TRUE(HunterTook({10102, 1, 1}));
    ASSERT_TRUE(HunterTook({10102, 3, 2}));
    EXPECT_EQ(Taken({10102, 2, 1}), 0);
}

}  // namespace
