// The pool records of the panels through the controller's client server, with the Pentair
// controller on the simulated pool controller: the configuration, the subscription and its status
// pushes, a circuit switched from the panel down to the controller's bytes and back.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "common/qmmsg.h"
#include "common/qmregistry.h"
#include "drivers/pooldrv/tests/pentairfixture.h"
#include "platform/socket.h"
#include "tests/support/rawclient.h"
#include "varkel/panels/clientserver.h"
#include "varkel/panels/poolservice.h"

namespace {

constexpr const char* kPassword = "front door";
constexpr std::int16_t kSink = 9;

// The parts of a status record a test looks at.
struct Status {
    int connection = -1;
    int air = 0;
    int water[2] = {0, 0};
    int setPoint[2] = {0, 0};
    std::map<int, int> circuits;  // id → state
};

Status ReadStatus(const qmtest::WireRecord& record) {
    CQMMSG items = qmtest::RawClient::Items(record);
    Status status;
    std::int32_t value = 0, bodies = 0, n = 0;
    std::uint8_t byte = 0;
    items.GetInt(&status.connection);
    for (int i = 0; i < 8; ++i) items.GetBYTE(&byte);
    items.GetInt(&status.air);
    items.GetInt(&bodies);
    for (int body = 0; body < bodies && body < 2; ++body) {
        items.GetInt(&value);
        items.GetInt(&status.water[body]);
        items.GetInt(&value);
        items.GetInt(&status.setPoint[body]);
        items.GetInt(&value);
        items.GetInt(&value);
    }
    items.GetInt(&n);
    for (int i = 0; i < n; ++i) {
        std::int32_t id = 0, state = 0;
        items.GetInt(&id);
        items.GetInt(&state);
        for (int k = 0; k < 4; ++k) items.GetBYTE(&byte);
        status.circuits[id] = state;
    }
    return status;
}

class PoolServiceTest : public pooltest::PentairTest {
protected:
    void SetUp() override {
        PentairTest::SetUp();
        ASSERT_TRUE(CQMRegistry(CQMString("Connection")).WriteString(CQMString("Password"), CQMString(kPassword)));
        service.Register(server);
        CClientServer::Settings settings;
        settings.listen = platform::MakeSocketAddress(127, 0, 0, 1, 0);
        settings.pingPort = 0;
        settings.systemName = "Lakeside";
        ASSERT_TRUE(server.Start(settings));
        panel = std::make_unique<qmtest::RawClient>(server.Port());
        ASSERT_TRUE(panel->LogIn(kPassword));
    }
    void TearDown() override {
        panel.reset();
        server.Stop();
        PentairTest::TearDown();
    }
    // The next status push whose circuit or water temperature shows what the test waits for.
    std::optional<Status> PushUntil(const std::function<bool(const Status&)>& shows) {
        for (int i = 0; i < 20; ++i) {
            const auto push = panel->Next({12500}, 2000);
            if (!push) return std::nullopt;
            const Status status = ReadStatus(*push);
            if (shows(status)) return status;
        }
        return std::nullopt;
    }

    CPoolService service;
    CClientServer server;
    std::unique_ptr<qmtest::RawClient> panel;
};

TEST_F(PoolServiceTest, AConfigurationTheStatusAndACircuitSwitchedFromThePanelComeBackAsPushes) {
    Load();
    EXPECT_EQ(service.Tabs().size(), 1u);
    panel->Send(3, 12532, {0, 0});
    const auto config = panel->Next({12533});
    ASSERT_TRUE(config);
    CQMMSG items = qmtest::RawClient::Items(*config);
    std::int32_t value = 0, n = 0;
    std::uint8_t low = 0, high = 0, byte = 0, type = 0;
    items.GetInt(&value);
    items.GetBYTE(&low);
    items.GetBYTE(&high);
    EXPECT_EQ(std::make_pair(low, high), std::make_pair(std::uint8_t{40}, std::uint8_t{104}));
    items.GetBYTE(&byte);
    items.GetBYTE(&byte);
    items.GetBYTE(&byte);  // unit
    items.GetBYTE(&type);
    EXPECT_EQ(type, 13);
    items.GetBYTE(&byte);
    items.GetBYTE(&byte);
    items.GetInt(&value);  // equipment
    CQMString name;
    items.GetString(name);
    EXPECT_TRUE(name == "Pool");
    items.GetInt(&n);
    EXPECT_EQ(n, 20);

    panel->Send(3, 12526, {0});
    const auto status = panel->Next({12527});
    ASSERT_TRUE(status);
    EXPECT_EQ(ReadStatus(*status).connection, 1);
    EXPECT_EQ(ReadStatus(*status).water[0], 78);

    panel->Send(kSink, 12522, {0, kSink});
    const int aux = pentair->CircuitByDeviceID(2)->id;
    panel->Send(kSink, 12530, {0, aux, 1});
    ASSERT_TRUE(PollUntilTook("134 2 1"));
    ASSERT_TRUE(PollUntil([&] { return pentair->Sender().NControl() == 0; }));
    Broadcast();
    EXPECT_TRUE(PushUntil([&](const Status& s) { return s.circuits.count(aux) && s.circuits.at(aux) == 1; }));
    // A water temperature changed at the controller.
    Sim([](auto& s) { s.SetTemperatures(88, 80, 70); });
    Broadcast();
    EXPECT_TRUE(PushUntil([](const Status& s) { return s.water[0] == 88; }));
    // Set points from the panel.
    panel->Send(kSink, 12528, {0, 0, 86});
    ASSERT_TRUE(PollUntilTook("136 86 100 0 0"));
}

TEST_F(PoolServiceTest, RecordsCutShortOrForAnotherControllerAreRefusedWhereAnAnswerIsAwaited) {
    panel->Send(3, 12526, {});
    EXPECT_TRUE(panel->Next({13}));
    panel->Send(3, 12532, {5, 0});
    EXPECT_TRUE(panel->Next({13}));
    panel->Send(3, 12530, {0, 123456, 1});  // no such circuit: nothing awaited, nothing sent
    panel->Send(3, 12580, {0});
    EXPECT_TRUE(panel->Next({12581}));
    PollUntilTook("131 0");
    EXPECT_FALSE(Took("134 0 1"));
}

}  // namespace
