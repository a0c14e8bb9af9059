// Polling of the bus components in turn, from the comm thread's status query, and the
// discovery progress the configuration clients see.
#include "toybusfixture.h"

namespace {

// The plain client stands between S2 and S3, so a turn that failed to skip it would show up in the
// third result.
TEST_F(ToyBusTest, NextPollClientTakesTheBusComponentsInTurnAndSkipsPlainClients) {
    Build({Sensor("S1", 1), Sensor("S2", 2), Plain("P", 5), Sensor("S3", 3)});
    CToySensor* s1 = SensorNamed("S1");
    CToySensor* s2 = SensorNamed("S2");
    CToySensor* s3 = SensorNamed("S3");
    EXPECT_EQ(s1->Manager(), bus);
    // Five calls over three sensors: the turn wraps after S3 and ends on S2, which the next step
    // removes.
    const std::vector<CDeviceNetworkBridgeClient*> expected = {s1, s2, s3, s1, s2};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(bus->NextPollClient(), expected[i]) << i;

    // The last one returned leaves the bus: the turn starts again at the first.
    s2->SetBridge(nullptr);
    EXPECT_EQ(s2->Manager(), nullptr);
    EXPECT_EQ(bus->NextPollClient(), s1);
    EXPECT_EQ(bus->NextPollClient(), s3);

    // A forced client comes once, and the turn goes on after it.
    bus->SetForcedNextPollClient(s1);
    // S3 came last, so S1 would be next even without forcing; what follows shows that the turn
    // moved on from S1 to S3.
    EXPECT_EQ(bus->NextPollClient(), s1);
    EXPECT_EQ(bus->NextPollClient(), s3);

    // A client attached at run time joins the turn.
    auto* added = dynamic_cast<CToySensor*>(system->CreateComponent(CToySensor::kType, CQMString("S4")));
    // CreateComponent's result is cast to the toy type; null here means that the component was not
    // created or has another type.
    ASSERT_NE(added, nullptr);
    added->SetDeviceNetID(4);
    bus->AddClient(added);
    EXPECT_EQ(added->Manager(), bus);
    // S3 was returned last and the new client stands behind it, so it comes next and S1 follows
    // after the wrap.
    EXPECT_EQ(bus->NextPollClient(), added);
    EXPECT_EQ(bus->NextPollClient(), s1);
    EXPECT_EQ(bus->ClientByDeviceNetID(4), added);
}

// The search has to end after a full round without a bus component; the second call shows that the
// first left nothing behind that changes the answer.
TEST_F(ToyBusTest, NextPollClientWithOnlyPlainClientsIsNull) {
    Build({Plain("P1", 1), Plain("P2", 2)});
    EXPECT_EQ(bus->NextPollClient(), nullptr);
    EXPECT_EQ(bus->NextPollClient(), nullptr);
}

// Steps the clock to just before the period of 2000 ms and then onto it: 1999 queues nothing, one
// more polls S1. The values waited for, 10 and 20, arrive with the replies to GET 1 and GET 2.
TEST_F(ToyBusTest, StatusQueryEveryPeriodPollsTheNextSensor) {
    Build({Sensor("S1", 1), Sensor("S2", 2)});
    system->StartStepping();
    system->CommPass();
    clock.Advance(1999);
    system->CommPass();
    EXPECT_EQ(bus->NQueued(), 0);
    clock.Advance(1);
    ASSERT_TRUE(CommUntil([&] { return SensorNamed("S1")->Value() == 10; }));
    clock.Advance(2000);
    ASSERT_TRUE(CommUntil([&] { return SensorNamed("S2")->Value() == 20; }));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"GET 1", "GET 2"}));

    // A link may ask for another period.
    bus->SetStatusQueryPeriod(500);
    // A quarter of the former period is now enough, and the turn wraps from S2 back to S1.
    clock.Advance(500);
    ASSERT_TRUE(CommUntilLines(3));
    EXPECT_EQ(Lines().back(), "GET 1");
}

// Holds the exact call log entries of the discovery broadcasts; the tests tell the outcomes apart
// by these texts, so a changed wording or number has to be changed here too.
class DiscoveryTest : public ToyBusTest {
protected:
    static constexpr const char* kDone = "BroadcastConfigUpdate(0, Discovery completed successfully!, 0)";
    static constexpr const char* kFailed = "BroadcastConfigUpdate(99, Discovery completed with ERRORS! Please repeat..., 0)";
    static constexpr const char* kLater = "BroadcastConfigUpdate(100, , 0)";

    // Sets how the device will answer the scan, then runs comm passes until the matching broadcast
    // is logged.
    void Scan(bool fails) {
        {
            // The block ends the hold on the wire before the comm passes start.
            auto lock = wire.Lock();
            device.scanFails = fails;
        }
        // ASSERT_TRUE needs a function returning void, and a failure leaves Scan only; the calling
        // test runs on.
        ASSERT_TRUE(CommUntil([&] { return CCallLog::Contains(fails ? kFailed : kDone); }));
    }
};

TEST_F(DiscoveryTest, CleanRunBroadcastsDoneAndOnceMoreAfterFiveSeconds) {
    Build({Sensor("S1", 1)}, true);
    system->StartStepping();
    Scan(false);
    EXPECT_EQ(Lines(), std::vector<std::string>{"SCAN"});
    EXPECT_NE(TraceLog().find("Toy Bus: Discovery completed successfully!"), std::string::npos);
    // Exactly 5000 ms is still too early and 5001 is enough. The two idle passes after that must
    // log a single broadcast between them.
    clock.Advance(5000);
    system->IdlePass();
    EXPECT_FALSE(CCallLog::Contains(kLater));
    clock.Advance(1);
    system->IdlePass();
    system->IdlePass();
    EXPECT_EQ(CCallLog::Count(kLater), 1);
}

TEST_F(DiscoveryTest, FailedRunBroadcastsErrorsAndNothingMoreUntilTheNextDiscovery) {
    Build({Sensor("S1", 1)}, true);
    system->StartStepping();
    Scan(true);
    // Far beyond the five seconds, so the missing broadcast is not a matter of waiting longer.
    clock.Advance(60000);
    system->IdlePass();
    EXPECT_FALSE(CCallLog::Contains(kLater));

    // Reset starts another discovery. The failed run logged no kDone, so the entry Scan waits for
    // can only come from this run.
    bus->Reset();
    Scan(false);
    clock.Advance(5001);
    system->IdlePass();
    EXPECT_EQ(CCallLog::Count(kLater), 1);
}

TEST_F(ToyBusTest, HouseResetReachesTheMarkedComponentOnce) {
    // The house text maps COM1 to the test wire's path and marks only S1 for reset; S2 is there to
    // show that an unmarked component is left alone.
    ASSERT_TRUE(LoadHouse(QM_TOYNETDRV_PLUGIN, R"({ "ports": { "COM1": ")" + wire.DevicePath() + R"(" },
  "links": [ { "name": "Bus", "interface": 79, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "S1", "type": 90201, "link": "Bus", "address": 1, "reset": true },
                  { "name": "S2", "type": 90201, "link": "Bus", "address": 2 } ] })"));
    EXPECT_EQ(CCallLog::Count("Toy.SensorReset("), 1);
    EXPECT_TRUE(CCallLog::Contains("Toy.SensorReset(1)"));
    EXPECT_EQ(dynamic_cast<CToyInterface*>(system->LinkByName("Bus"))->NQueued(), 0);  // the bus was not reset
}

}  // namespace
