// Both projector kinds in one house on their simulators: a power-on from the core runs through the
// serial projector's engine while the network projector's connection drops and comes back.
#include "projectorfixture.h"

namespace {

TEST_F(ProjectorTest, PowerOnRunsThroughTheEngineWhileTheNetworkProjectorReconnects) {
    StartBoth();
    auto* network = dynamic_cast<CDisplay*>(system->ComponentByName("Network"));
    ASSERT_NE(network, nullptr);
    Serial([](qmtest::SonyVPLSimulator& sim) { return sim.queriesPerState = 2; });
    ASSERT_TRUE(PassUntil([&] { return Traced(". Power: Standby"); }));

    projector->SetDisplayActive(1);
    projector->SetDisplaySourceActive(3);
    bool dropped = false;
    for (int step = 0; step < 40 && !CCallLog::Contains(Event(2953)); ++step) {
        clock.Advance(2801);
        Passes(10);
        if (step == 2) {
            netWire->DropConnection();
            dropped = true;
        }
    }
    ASSERT_TRUE(dropped);
    ASSERT_TRUE(CCallLog::Contains(Event(2953)));
    ASSERT_TRUE(AfterMs(2801, [&] {
        return Serial([](qmtest::SonyVPLSimulator& sim) { return sim.Count(0x0001, 0x00); }) == 1;
    }));
    const auto frames = Serial([](qmtest::SonyVPLSimulator& sim) { return sim.frames; });
    EXPECT_EQ(frames.back().power, qmtest::SonyVPLSimulator::kPowerOn);
    EXPECT_EQ(Serial([](qmtest::SonyVPLSimulator& sim) { return sim.input; }), 3);

    ASSERT_TRUE(netWire->WaitForConnections(2));
    network->SetDisplaySourceActive(5);
    ASSERT_TRUE(PassUntil([&] { return Traced(". Input: DVI"); }));
    EXPECT_EQ(netWire->Connections(), 2);
}

}  // namespace
