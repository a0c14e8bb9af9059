// The TED 5000 as a house names it: its connection to the simulator, a dropped connection made
// again and the polls going on, and a monitor that cannot be reached tried again ever more slowly.
#include "energyfixture.h"

#include "varkel/links/networkbridge.h"
#include "varkel/links/networkcommloop.h"

namespace {

TEST_F(EnergyTest, AfterADropTheLinkConnectsAgainAndThePollingGoesOn) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(AfterMs(1000, [&] { return Requests(kSecond) == 1 && TraceCount("RECEIVED: History") == 1; }));
    wire->DropConnection();
    ASSERT_TRUE(CommUntil([&] { return !monitor->PortOpen(); }));
    ASSERT_TRUE(AfterMs(CNetworkCommLoop::kFirstRetryMs, [&] { return wire->Connections() == 2; }));
    ASSERT_TRUE(AfterMs(1000, [&] { return Requests(kSecond) == 2 && TraceCount("RECEIVED: History") == 2; }));
    ASSERT_TRUE(AfterMs(1000, [&] { return Requests(kSecond) == 3 && TraceCount("RECEIVED: History") == 3; }));
}

TEST_F(EnergyTest, AMonitorThatCannotBeReachedIsTriedAgainWithACappedBackOff) {
    int port;
    {
        platform::TcpListener probe;  // a free port where nothing listens
        ASSERT_TRUE(probe.Listen());
        port = probe.Port();
    }
    ASSERT_TRUE(LoadHouse(QM_ENERGYDRV_PLUGIN, R"({ "components": [ { "name": "Energy", "type": 23000,
        "tcp": { "host": "127.0.0.1", "port": )" + std::to_string(port) + " } } ] }"));
    monitor = Component<CTED5000>("Energy");
    ASSERT_NE(monitor, nullptr);
    system->StartStepping();
    const auto attempts = [&] { return monitor->NetworkBridge()->GetStatistics().nConnectionAttempts; };
    ASSERT_TRUE(CommUntil([&] { return attempts() == 1; }));
    int expected = 1;
    for (std::uint32_t wait : {250u, 500u, 1000u, 2000u, 4000u, 8000u, 8000u}) {
        clock.Advance(wait - 1);
        for (int i = 0; i < 3; ++i) system->CommPass();
        EXPECT_EQ(attempts(), expected) << wait;
        ASSERT_TRUE(AfterMs(1, [&] { return attempts() == expected + 1; })) << wait;
        ++expected;
    }
    // The requests that pile up meanwhile are only ever one.
    EXPECT_EQ(monitor->CommandStackEmpty(), 0);
}

}  // namespace
