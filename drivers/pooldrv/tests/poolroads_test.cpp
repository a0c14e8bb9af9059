// The Jandy and the virtual controllers on the panels' pool road: the house's first pool
// controller answers the pool records, whatever its make. Their histories are not offered: the
// core's event log is written and never read back.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/qmmsg.h"
#include "drivers/pooldrv/tests/jandyfixture.h"
#include "drivers/pooldrv/tests/poolpanel.h"
#include "drivers/pooldrv/vpoolcontroller.h"

namespace {

constexpr std::int16_t kSink = 9;
using pooltest::PanelStatus;

// The circuits of a configuration record: their ids and names.
std::vector<std::pair<int, std::string>> CircuitsOf(const qmtest::WireRecord& record) {
    // Fields have no offsets, so the unwanted ones are still read to reach the next. A circuit is
    // an id, a name and 8 + 2 + 2 = 12 further bytes; skipping too few would shift the ids that
    // follow. The cap of 64 bounds the loop if the count comes in damaged.
    CQMMSG items = qmtest::RawClient::Items(record);
    std::int32_t value = 0, n = 0;
    std::uint8_t byte = 0;
    items.GetInt(&value);
    for (int i = 0; i < 8; ++i) items.GetBYTE(&byte);
    items.GetInt(&value);
    CQMString text;
    items.GetString(text);
    items.GetInt(&n);
    std::vector<std::pair<int, std::string>> circuits;
    for (int i = 0; i < n && i < 64; ++i) {
        std::int32_t id = 0;
        std::int16_t minutes = 0;
        items.GetInt(&id);
        items.GetString(text);
        for (int k = 0; k < 8; ++k) items.GetBYTE(&byte);
        items.GetShort(&minutes);
        items.GetBYTE(&byte);
        items.GetBYTE(&byte);
        circuits.emplace_back(id, static_cast<const char*>(text));
    }
    return circuits;
}

class JandyRoad : public pooltest::JandyTest {
protected:
    void SetUp() override {
        JandyTest::SetUp();
        ASSERT_TRUE(road.Start());
    }
    void TearDown() override {
        // Stopped before the base takes the house down, so that the server does not outlive the
        // controller it serves.
        road.Stop();
        JandyTest::TearDown();
    }
    pooltest::PoolPanel road;
};

TEST_F(JandyRoad, ThePanelSeesTheCircuitsAndTemperaturesAndCommandsTheAdapter) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    road.panel->Send(3, 12532, {0, 0});
    const auto config = road.panel->Next({12533});
    ASSERT_TRUE(config);
    const auto circuits = CircuitsOf(*config);
    ASSERT_EQ(circuits.size(), 10u);
    EXPECT_EQ(circuits.front().second, "Filter Pump");
    EXPECT_EQ(circuits.back().second, "Aux Extra");
    road.panel->Send(3, 12526, {0});
    const auto status = road.panel->Next({12527});
    ASSERT_TRUE(status);
    EXPECT_EQ(pooltest::ReadPanelStatus(*status).connection, 1);
    EXPECT_EQ(pooltest::ReadPanelStatus(*status).water[0], 78);

    // Subscribes sink 9 to the pushes. It comes before the first switch so that the change is
    // pushed to this panel.
    road.panel->Send(kSink, 12522, {0, kSink});
    // The panel names a circuit by its id, while the adapter knows it by device: device 2 is the
    // one that takes AUX1=1.
    const int aux = jandy->CircuitByDeviceID(2)->id;
    road.panel->Send(kSink, 12530, {0, aux, 1});
    ASSERT_TRUE(PollUntilTook("AUX1=1"));
    // The map is asked for the id first because at() throws on a missing one.
    EXPECT_TRUE(road.PushUntil([&](const PanelStatus& s) { return s.circuits.count(aux) && s.circuits.at(aux) == 1; }));
    ASSERT_TRUE(sim.Change("POOLTMP", 88));
    // The controller must have read 88 itself before a push can show it.
    ASSERT_TRUE(PassUntil([&] { return jandy->StatusInt(CPoolController::kPoolTemp) == 88; }));
    EXPECT_TRUE(road.PushUntil([](const PanelStatus& s) { return s.water[0] == 88; }));
    // Controller 0, body 0 (the pool), set point 86.
    road.panel->Send(kSink, 12528, {0, 0, 86});
    ASSERT_TRUE(PollUntilTook("POOLSP=86"));
}

class VirtualRoad : public qmtest::PluginCoreTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadHouse(QM_POOLDRV_PLUGIN, R"({ "components": [ { "name": "Backyard", "type": 12000 } ] })"));
        pool = Component<CVirtualPoolController>("Backyard");
        ASSERT_NE(pool, nullptr);
        system->StartStepping();
        ASSERT_TRUE(road.Start());
    }
    void TearDown() override {
        // The panel and the server go while the core and its controller still exist.
        road.Stop();
        StopCore();
    }
    pooltest::PoolPanel road;
    CVirtualPoolController* pool = nullptr;
};

TEST_F(VirtualRoad, ThePanelSeesTheSimulatedPoolWithoutAPortAndSwitchesIt) {
    while (!pool->HistoryFinished()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The history is made on a thread of its own in real time, hence the sleep above. The spa is
    // switched after it has ended, so the command does not meet the history's own changes.
    Passes(2);
    road.panel->Send(3, 12532, {0, 0});
    const auto config = road.panel->Next({12533});
    ASSERT_TRUE(config);
    const auto circuits = CircuitsOf(*config);
    ASSERT_EQ(circuits.size(), 15u);
    EXPECT_EQ(circuits[2].second, "Spa");
    road.panel->Send(kSink, 12522, {0, kSink});
    const int spa = pool->CircuitByType(1)->id;
    road.panel->Send(kSink, 12530, {0, spa, 1});
    ASSERT_TRUE(PassUntil([&] { return pool->StatusInt(CPoolController::kSpaRunning) == 1; }));
    EXPECT_TRUE(road.PushUntil([&](const PanelStatus& s) { return s.circuits.count(spa) && s.circuits.at(spa) == 1; }));
    EXPECT_TRUE(CCallLog::Contains("EventRecord(" + std::to_string(pool->ID()) + ", "));
}

}  // namespace
