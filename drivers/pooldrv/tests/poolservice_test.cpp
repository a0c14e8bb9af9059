// The pool records of the panels through the controller's client server, with the Pentair
// controller on the simulated pool controller: the configuration, the subscription and its status
// pushes, a circuit switched from the panel down to the controller's bytes and back, and the
// equipment's records: chlorinator, pumps, chemistry, alerts and light shows.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "common/qmmsg.h"
#include "drivers/pooldrv/tests/pentairfixture.h"
#include "drivers/pooldrv/poolnames.h"
#include "drivers/pooldrv/tests/poolpanel.h"
#include "tests/support/waituntil.h"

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
        // The server goes first, while the controller it reads from still exists.
        road.Stop();
        PentairTest::TearDown();
    }

    pooltest::PoolPanel road;
    // Short names for members of road, bound when the fixture is built, so road must be declared
    // first. The panel pointer is still empty then and is filled by Start.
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
    // The panel sends the circuit's id, but the controller's bytes carry the device: 134 2 1 is
    // action 134 with circuit 2 on.
    const int aux = pentair->CircuitByDeviceID(2)->id;
    panel->Send(kSink, 12530, {0, aux, 1});
    ASSERT_TRUE(PollUntilTook("134 2 1"));
    // The command leaves the queue once its reply is heard. Broadcasting after that lets the
    // simulator's status carry the new state, which the push then reports.
    ASSERT_TRUE(PollUntil([&] { return pentair->Sender().NControl() == 0; }));
    Broadcast();
    EXPECT_TRUE(road.PushUntil([&](const PanelStatus& s) { return s.circuits.count(aux) && s.circuits.at(aux) == 1; }));
    // A water temperature changed at the controller.
    Sim([](auto& s) { s.SetTemperatures(88, 80, 70); });
    Broadcast();
    EXPECT_TRUE(road.PushUntil([](const PanelStatus& s) { return s.water[0] == 88; }));
    // Set points from the panel.
    panel->Send(kSink, 12528, {0, 0, 86});
    // The panel gave one set point, yet the command has four data bytes, so the other three go
    // along with it.
    ASSERT_TRUE(PollUntilTook("136 86 100 0 0"));
}

TEST_F(PoolServiceTest, RecordsCutShortOrForAnotherControllerAreRefusedWhereAnAnswerIsAwaited) {
    panel->Send(3, 12526, {});
    EXPECT_TRUE(panel->Next({13}));
    panel->Send(3, 12532, {5, 0});
    EXPECT_TRUE(panel->Next({13}));
    panel->Send(3, 12530, {0, 123456, 1});  // no such circuit: nothing awaited, nothing sent
    // This request has an answer, so waiting for it shows that the server has got past the ignored
    // circuit record before the absence of a 134 command is checked.
    panel->Send(3, 12580, {0});
    EXPECT_TRUE(panel->Next({12581}));
    PollUntilTook("131 0");
    EXPECT_FALSE(Took("134 0 1"));
}

TEST_F(PoolServiceTest, TheEquipmentsRecordsReachTheControllersSlotsAndTheChemistryComesToSubscribers) {
    // Set before Load, so that the controller finds this equipment when it first asks.
    Sim([](auto& s) {
        s.SetPump(0, qmtest::PentairSimulator::kVS, 2000);
        // The first byte is 0x01 | (10 << 1) = 21: bit 0 says enabled and the bits above hold 10.
        // The panel's record gives them back below as separate values, 1 and 10.
        s.Chlorinator() = {0x01 | (10 << 1), 50, 1, 60, 0, 0};
        s.SetChemistryPresent(true);
        s.SetPH(740);
        s.SetCircuitOn(6, true);
    });
    Load();
    // The equipment word comes from what the controller has been told, so the configuration is
    // asked for after these two queries have gone out.
    ASSERT_TRUE(PollUntilTook("19 0"));
    ASSERT_TRUE(PollUntilTook("217 0"));
    panel->Send(3, 12532, {0, 0});
    const auto config = panel->Next({12533});
    ASSERT_TRUE(config);
    CQMMSG items = qmtest::RawClient::Items(*config);
    items.X_GetInt();
    std::uint8_t byte = 0;
    for (int i = 0; i < 8; ++i) items.GetBYTE(&byte);
    const std::int32_t equipment = items.X_GetInt();
    EXPECT_EQ(equipment & (pool::kChlorinator | pool::kChemistry | pool::PumpFeature(1)), pool::kChlorinator | pool::kChemistry | pool::PumpFeature(1));
    EXPECT_FALSE(equipment & (1 << 12)) << "colour-light shows are served";

    // A subscriber is a sink of the controller's chemistry too.
    panel->Send(kSink, 12522, {0, kSink});
    // Sending the subscription does not mean it has been handled; a pH changed before the sink is
    // there could be reported to nobody.
    ASSERT_TRUE(qmtest::WaitUntil([&] { return pentair->NComponentSinks() == 1; }));
    Sim([](auto& s) { s.SetPH(752); });
    Advance(CPentairController::kChemPollMs);
    ASSERT_TRUE(PollUntilTook("19 0"));
    const auto chem = panel->Next({12505});
    ASSERT_TRUE(chem);
    CQMMSG block = qmtest::RawClient::Items(*chem);
    EXPECT_EQ(block.X_GetInt(), 42);
    std::uint8_t ph[42] = {};
    ASSERT_TRUE(block.GetData(ph, 42));
    // High byte first: 752 is 2 * 256 + 240.
    EXPECT_EQ(ph[1] * 256 + ph[2], 752);
    panel->Send(3, 12592, {0});
    EXPECT_TRUE(panel->Next({12593}));

    panel->Send(3, 12572, {0});
    const auto scg = panel->Next({12573});
    ASSERT_TRUE(scg);
    CQMMSG chlorinator = qmtest::RawClient::Items(*scg);
    std::vector<int> values;
    for (int i = 0; i < 7; ++i) values.push_back(chlorinator.X_GetInt());
    EXPECT_EQ(values, (std::vector<int>{1, 1, 50, 10, 60, 0, 0}));
    panel->Send(kSink, 12576, {0, 70, 20, 1, 24});
    // 41 is 20 << 1 with the enable bit added, and 152 is 24 with bit 7 set (128 + 24).
    ASSERT_TRUE(PollUntilTook("153 41 70 152 0 0 0 0 0 0 0"));

    panel->Send(kSink, 12584, {0, 0});
    const auto pump = panel->Next({12585});
    ASSERT_TRUE(pump);
    EXPECT_EQ(qmtest::RawClient::Items(*pump).X_GetInt(), CPentairController::kVS);
    panel->Send(kSink, 12586, {0, 0, 1, 2500, 1});
    // The speed is split over two bytes that lie far apart, 2500 = 9 * 256 + 196, so the test
    // reads the simulator's pump and not the command text.
    ASSERT_TRUE(PollUntil([&] { return Sim([](auto& s) { return s.Pumps()[0].config[7] * 256 + s.Pumps()[0].config[22]; }) == 2500; }));
    panel->Send(kSink, 12594, {0, 745, 650, 300, 80, 100, 3000});
    // The first three values go as byte pairs, high first: 745 = 2 * 256 + 233, 650 = 2 * 256 +
    // 138, 300 = 256 + 44. The next two change places, 100 before 80, and 3000 goes in units of
    // 50, as 60.
    ASSERT_TRUE(PollUntilTook("211 0 2 233 2 138 0 0 1 44 0 100 0 80 60 0 0 0 0 0 0 0 0"));

    panel->Send(3, 12582, {0});
    const auto alerts = panel->Next({12583});
    ASSERT_TRUE(alerts);
    CQMMSG list = qmtest::RawClient::Items(*alerts);
    EXPECT_EQ(list.X_GetInt(), 3);

    // A light show: the controller takes it, the subscriber is told its progress.
    panel->Send(kSink, 12556, {0, 3});
    ASSERT_TRUE(PollUntilTook("96 128 0"));
    // Comes unasked, through the subscription made above.
    const auto notice = panel->Next({12504});
    ASSERT_TRUE(notice);
    CQMMSG progress = qmtest::RawClient::Items(*notice);
    EXPECT_EQ(progress.X_GetInt(), 3);
    EXPECT_EQ(progress.X_GetInt(), 0);
    EXPECT_EQ(progress.X_GetInt(), 30);
    EXPECT_TRUE(progress.GetString() == "Color Sync");
}

}  // namespace
