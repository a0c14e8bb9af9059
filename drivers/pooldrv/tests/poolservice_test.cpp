// The pool records of the panels through the controller's client server, with the Pentair
// controller on the simulated pool controller: the configuration, the subscription and its status
// pushes, a circuit switched from the panel down to the controller's bytes and back.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "common/qmmsg.h"
#include "drivers/pooldrv/tests/pentairfixture.h"
#include "drivers/pooldrv/tests/poolpanel.h"

namespace {

constexpr std::int16_t kSink = 9;

using pooltest::PanelStatus;

class PoolServiceTest : public pooltest::PentairTest {
protected:
    void SetUp() override {
        PentairTest::SetUp();
        ASSERT_TRUE(road.Start());
    }
    void TearDown() override {
        road.Stop();
        PentairTest::TearDown();
    }

    pooltest::PoolPanel road;
    CPoolService& service = road.service;
    std::unique_ptr<qmtest::RawClient>& panel = road.panel;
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
    EXPECT_EQ(pooltest::ReadPanelStatus(*status).connection, 1);
    EXPECT_EQ(pooltest::ReadPanelStatus(*status).water[0], 78);

    panel->Send(kSink, 12522, {0, kSink});
    const int aux = pentair->CircuitByDeviceID(2)->id;
    panel->Send(kSink, 12530, {0, aux, 1});
    ASSERT_TRUE(PollUntilTook("134 2 1"));
    ASSERT_TRUE(PollUntil([&] { return pentair->Sender().NControl() == 0; }));
    Broadcast();
    EXPECT_TRUE(road.PushUntil([&](const PanelStatus& s) { return s.circuits.count(aux) && s.circuits.at(aux) == 1; }));
    // A water temperature changed at the controller.
    Sim([](auto& s) { s.SetTemperatures(88, 80, 70); });
    Broadcast();
    EXPECT_TRUE(road.PushUntil([](const PanelStatus& s) { return s.water[0] == 88; }));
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
