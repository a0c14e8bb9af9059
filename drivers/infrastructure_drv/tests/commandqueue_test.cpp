// The command queue of the device-network manager against the toy bus's devices: commands leave
// only while the protocol is idle, one at a time; time-outs, failed sends, a lost link.
#include "toybusfixture.h"

#include <thread>

#include "tests/support/waituntil.h"

namespace {

using Sent = std::vector<std::string>;

TEST_F(ToyBusTest, WorkingStateHoldsTheQueueAndIdleSendsThePrioritizedMergedHead) {
    Build({Sensor("S1", 1)});
    system->StartStepping();
    wire.SetAnswering(false);
    bus->QueueGet(1);
    ASSERT_TRUE(CommUntilLines(1));
    EXPECT_EQ(StateID(), CToyState::kQuery);

    bus->QueueGet(1);
    bus->QueueSet(1, 10);
    bus->QueueSet(1, 20);
    EXPECT_EQ(bus->HasCommand(), 0);
    EXPECT_EQ(bus->ProcessCommand(), 1);
    EXPECT_EQ(bus->NQueued(), 3);
    EXPECT_EQ(Lines(), Sent{"GET 1"});

    // The reply brings the bus back to idle: the set goes first, and only the last one.
    wire.SetAnswering(true);
    wire.Send(">VAL 1,7\r");
    ASSERT_TRUE(CommUntilLines(3));
    ASSERT_TRUE(CommUntilQuiet());
    EXPECT_EQ(Lines(), (Sent{"GET 1", "SET 1,20", "GET 1"}));
    EXPECT_EQ(SensorNamed("S1")->Value(), 20);

    // Every send waited for the reply to the one before.
    std::string order;
    for (const std::string& entry : CCallLog::Entries()) {
        if (entry.rfind("Toy.Sent(", 0) == 0) order += 'S';
        if (entry.rfind("Toy.Reply(", 0) == 0) order += 'R';
    }
    EXPECT_EQ(order, "SRSRSR");
}

TEST_F(ToyBusTest, CommandTimeoutFiresAfterTheTimeoutAndUntilTheNextSend) {
    Build({Sensor("S1", 1)});
    system->StartStepping();
    wire.SetAnswering(false);
    bus->QueueGet(1);
    ASSERT_TRUE(CommUntilLines(1));

    clock.Advance(10000);
    EXPECT_EQ(bus->CheckCommandTimeout(), 0);
    clock.Advance(1);
    EXPECT_EQ(bus->CheckCommandTimeout(), 1);
    EXPECT_TRUE(CCallLog::Contains("Toy.Timeout(10001)"));
    clock.Advance(5000);
    EXPECT_EQ(bus->CheckCommandTimeout(), 1);

    // The toy resends its last command once: a copy with the bytes built for the first send.
    ASSERT_TRUE(CommUntilLines(2));
    EXPECT_EQ(Lines(), (Sent{"GET 1", "GET 1"}));
    EXPECT_EQ(CCallLog::Count("Toy.Build(GET 1)"), 1);
    EXPECT_EQ(bus->CheckCommandTimeout(), 0);
}

TEST_F(ToyBusTest, SilentDeviceTimesOutOnTheIdlePathAndTheBusGoesOn) {
    Build({Sensor("S1", 1)});
    system->StartStepping();
    wire.SetAnswering(false);
    bus->QueueGet(1);
    bus->QueueSet(1, 3);
    ASSERT_TRUE(CommUntilLines(1));
    for (int i = 0; i < 2; ++i) {
        clock.Advance(10001);
        system->IdlePass();
        ASSERT_TRUE(CommUntilLines(static_cast<std::size_t>(i) + 2));
    }
    clock.Advance(10001);
    system->IdlePass();
    ASSERT_TRUE(CommUntilLines(4));
    EXPECT_EQ(Lines(), (Sent{"SET 1,3", "SET 1,3", "GET 1", "GET 1"}));
    EXPECT_EQ(CCallLog::Count("Toy.Timeout("), 3);
}

TEST_F(ToyBusTest, LostLinkEmptiesTheQueueBeforeTheProtocolHearsOfIt) {
    Build({Sensor("S1", 1)});
    bus->QueueGet(1);
    bus->QueueSet(1, 4);
    bus->Connected(0);
    EXPECT_TRUE(CCallLog::Contains("Toy.LinkState(0, queued 0)"));
    EXPECT_EQ(bus->HasCommand(), 0);
}

TEST_F(ToyBusTest, FailedSendDeletesTheCommandAndTheNextOneFollows) {
    Build({Sensor("S1", 1), Sensor("S2", 2)});
    bus->QueueGet(1);
    bus->QueueGet(2);
    EXPECT_EQ(bus->ProcessCommand(), 0);  // the port is not open yet
    EXPECT_EQ(bus->NQueued(), 1);
    EXPECT_EQ(StateID(), CToyState::kIdle);
    system->StartStepping();
    ASSERT_TRUE(CommUntilLines(1));
    ASSERT_TRUE(CommUntilQuiet());
    EXPECT_EQ(Lines(), Sent{"GET 2"});
    EXPECT_EQ(system->LinkByName("Bus")->CommThread()->GetStatistics().nSendErrors, 1);
}

TEST_F(ToyBusTest, RemoveCommandsByKeyKeepsTheOrderOfTheRest) {
    Build({Sensor("S1", 1)});
    for (int address : {1, 2, 1, 3, 4, 1}) bus->QueueGet(address);
    bus->RemoveCommandsByKey(1);
    EXPECT_EQ(bus->NQueued(), 3);
    system->StartStepping();
    ASSERT_TRUE(CommUntilLines(3));
    EXPECT_EQ(Lines(), (Sent{"GET 2", "GET 3", "GET 4"}));
}

TEST_F(ToyBusTest, RealThreadsTakeCommandsQueuedFromAnotherThreadInLockOrder) {
    Build({Sensor("S1", 1), Sensor("S2", 2)});
    CToySensor* s1 = SensorNamed("S1");
    CToySensor* s2 = SensorNamed("S2");
    system->Start();
    std::thread client([&] {
        for (int i = 1; i <= 20; ++i) {
            s1->SetValue(i);
            s2->SetValue(100 + i);
            bus->QueueGet(1 + i % 2);
        }
    });
    client.join();
    EXPECT_TRUE(wire.WaitUntil([&] { return device.Count("SET 1,20") == 1 && device.Count("SET 2,120") == 1; }));
    // An empty queue and an idle bus alone also hold while the last command, taken off the queue,
    // is still on its way: quiet is when every line sent has reached the devices and had its reply
    // read.
    EXPECT_TRUE(qmtest::WaitUntil([&] {
        const int replies = CCallLog::Count("Toy.Reply(");
        return bus->NQueued() == 0 && StateID() == CToyState::kIdle && static_cast<int>(Lines().size()) == replies &&
               CCallLog::Count("Toy.Sent(") == replies;
    }));
    system->Stop();
    EXPECT_EQ(CCallLog::Count("Toy.LockOrder"), 0);
    EXPECT_EQ(CCallLog::Count("Toy.Sent("), CCallLog::Count("Toy.Reply("));
}

}  // namespace
