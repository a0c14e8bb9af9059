// The Tapko interface against the simulated module: the configuration after a connect, reads and
// writes through the queue, bus telegrams, module errors, time-outs and what the line brings.
#include "knxtapkofixture.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "drivers/knxtapkodrv/KNX_Protocol.h"
#include "tests/support/waituntil.h"
#include "varkel/links/bridge.h"

namespace qmtest {
namespace {

using Lines = std::vector<std::string>;
// The lines the module is sent to configure it, in this order. The tests compare whole command
// lists with it, so a changed order fails too.
const Lines kConfiguration = {"dr", "dts %010111", "dsg", "dvg"};

Lines Twice(const Lines& lines) {
    Lines both = lines;
    both.insert(both.end(), lines.begin(), lines.end());
    return both;
}

TEST_F(KnxTapkoTest, ConnectConfiguresTheModuleTwiceAndItReportsTransparentMode) {
    Start(false);
    // What was queued before the connect is purged.
    QueueRead("5/5/5");
    // The connect queues the configuration, and so does the status query while not configured.
    // The "dts" has no answer: the next idle pass returns to Idle.
    ASSERT_TRUE(CommUntil([&] { return Commands().size() == 2; }));
    // Passes of the communication alone do not leave Config, however many there are, because no
    // answer to "dts" will come. It takes the idle pass below.
    for (int i = 0; i < 20; ++i) system->CommPass();
    EXPECT_EQ(StateID(), CKNXTapkoCOM::kConfig);
    system->IdlePass();
    EXPECT_EQ(StateID(), CKNXTapkoCOM::kIdle);
    ASSERT_TRUE(PassUntil([&] { return Commands().size() >= 8 && Quiet(); }));
    // Two rounds of four lines and nothing else, so the read of 5/5/5 queued before the connect
    // was indeed dropped.
    EXPECT_EQ(Commands(), Twice(kConfiguration));
    EXPECT_EQ(bus->Configured(), 1);
    EXPECT_TRUE(TraceHas("KNXTapkoCOM CONNECTED."));
    EXPECT_TRUE(TraceHas("Device is in Transparent mode."));
    EXPECT_TRUE(TraceHas("Device Version: 1.10.5"));
    // The number in brackets counts the repeats: 0 for a first sending, 1 when a command is sent
    // again after a time-out.
    EXPECT_TRUE(TraceHas("SENT: \"dts %010111\"  (0)"));
    EXPECT_TRUE(TraceHas("RCVD: (Config ): gui"));
    {
        auto lock = sim.Lock();
        EXPECT_EQ(sim.Settings(), "%010111");
    }

    // Configured, a status query polls and queues no configuration.
    clock.Advance(2000);
    // Two seconds on, a status query is due. The empty queue shows that a configured module is not
    // configured again.
    system->CommPass();
    system->IdlePass();
    EXPECT_EQ(bus->NQueued(), 0);

    bus->Connected(0);
    EXPECT_TRUE(TraceHas("KNXTapkoCOM DISCONNECTED."));
}

TEST_F(KnxTapkoTest, ModuleNotInTransparentModeIsConfiguredAgainOnEveryStatusQuery) {
    {
        // The module's behaviour is set before the start, so that the very first configuration
        // already meets it.
        auto lock = sim.Lock();
        sim.SetTransparent(false);
        sim.SetBlankLineEnds(true);
    }
    Start(false);
    ASSERT_TRUE(PassUntil([&] { return Commands().size() >= 8 && Quiet(); }));
    EXPECT_EQ(bus->Configured(), 0);
    EXPECT_TRUE(TraceHas("ERROR: Device is NOT in Transparent mode."));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(KNX_TapkoCOM_StateConfig, 142)"));
    // Blank LF CR ends lines as well as LF CR does.
    EXPECT_TRUE(TraceHas("Device Version: 1.10.5"));

    // The next status query finds the module still unconfigured and adds a third round of four,
    // which makes twelve lines in all.
    clock.Advance(2000);
    ASSERT_TRUE(PassUntil([&] { return Commands().size() >= 12 && Quiet(); }));
    const Lines all = Commands();
    EXPECT_EQ(Lines(all.begin() + 8, all.end()), kConfiguration);
}

TEST_F(KnxTapkoTest, ReadAnswersGoToTheClientOfTheAddressAndNegativeReadsAreTraced) {
    Start();
    // Only 1/2/3 belongs to the client, and only this address gets a value in the module. The read
    // of 1/2/4 is therefore refused and ends in the trace.
    client->AddDatapoint(1, GroupAddressFromText("1/2/3"), 68);
    {
        auto lock = sim.Lock();
        sim.SetGroupValue("1/2/3", {2, "$0C $33"});
    }
    QueueRead("1/2/3");
    QueueRead("1/2/4");
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 2 && Quiet(); }));
    EXPECT_EQ(Commands(), (Lines{"trs (1/2/3)", "trs (1/2/4)"}));
    ASSERT_EQ(client->values.size(), 1u);
    EXPECT_EQ(client->values[0].address, "1/2/3");
    EXPECT_EQ(client->values[0].value, "$0C $33");
    EXPECT_EQ(client->values[0].lengthClass, 2);
    // $0C33 has exponent 1 and mantissa 1075: 0.01 x 1075 x 2 is 21.5.
    EXPECT_EQ(DecodeValue(68, client->values[0].value, 2, nullptr).number, 21.5);
    EXPECT_TRUE(TraceHas("Read ERROR received for Group Address: 1/2/4."));
}

TEST_F(KnxTapkoTest, WritesGoBeforeReadsInOrderAndDropThePendingReadOfTheirAddress) {
    Start();
    // A silent module keeps the first read outstanding, so everything queued after it waits and
    // can be reordered.
    sim.SetAnswering(false);
    QueueRead("9/0/0");
    ASSERT_TRUE(PassUntilCommands(1));
    ASSERT_EQ(StateID(), CKNXTapkoCOM::kStatusQuery);

    QueueRead("1/2/3");
    QueueRead("1/2/4");
    QueueSwitch("1/2/5", 1);
    QueueSwitch("1/2/3", 0);
    // Answers are switched on again for the later commands. The first read has already missed its
    // answer and is ended by the negative one sent by hand.
    sim.SetAnswering(true);
    ASSERT_TRUE(sim.Send("trn (1.1.255 9/0/0)\n\r"));
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 4 && Quiet(); }));
    // The write to 1/2/3 makes its waiting read superfluous, so that read never goes out. The two
    // writes keep their order and precede the remaining read.
    EXPECT_EQ(Commands(), (Lines{"trs (9/0/0)", "tds (1/2/5 $00) $01", "tds (1/2/3 $00) $00", "trs (1/2/4)"}));
    auto lock = sim.Lock();
    EXPECT_EQ(sim.Groups().at("1/2/3").value, "$00");
}

TEST_F(KnxTapkoTest, WriteWaitsForItsConfirmationWhileTelegramsAreBroadcast) {
    Start();
    {
        auto lock = sim.Lock();
        // The module accepts the write but sends no "tdc", which holds the link in Config for the
        // rest of the test.
        sim.SetConfirm(TapkoSimulator::Confirm::kNone);
    }
    QueueSwitch("1/2/3", 1);
    ASSERT_TRUE(PassUntilCommands(1));
    ASSERT_TRUE(sim.BusTelegram("1.1.5", "1/2/7", {1, "$80"}));
    ASSERT_TRUE(PassUntil([&] { return client->indications.size() == 1; }));
    EXPECT_EQ(client->indications[0], "tdi (1.1.5 1/2/7 $01) $80");
    EXPECT_EQ(StateID(), CKNXTapkoCOM::kConfig);

    // A telegram and the confirmation in one buffer: two lines; an LF without CR ends none.
    ASSERT_TRUE(sim.Send("tdi (1.1.5 1/2/3 $00) $01\n\rtd"));
    ASSERT_TRUE(PassUntil([&] { return client->indications.size() == 2; }));
    ASSERT_TRUE(sim.Send("c\n"));
    for (int i = 0; i < 20; ++i) system->CommPass();
    EXPECT_EQ(StateID(), CKNXTapkoCOM::kConfig);
    ASSERT_TRUE(sim.Send("\r"));
    ASSERT_TRUE(PassUntil([&] { return Quiet(); }));
    EXPECT_TRUE(TraceHas("RCVD: (Config ): tdc"));
}

TEST_F(KnxTapkoTest, ModuleErrorReturnsToIdleWithoutRetry) {
    Start();
    {
        auto lock = sim.Lock();
        sim.FailNextCommand(0x0104);
    }
    QueueSwitch("1/2/3", 1);
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 1 && Quiet(); }));
    EXPECT_TRUE(TraceHas("ERROR 0x0104 \"The value is out of range\" received."));
    // This goes past the ten-second limit. If the failed command were still pending, it would time
    // out now and be sent again.
    clock.Advance(10001);
    system->IdlePass();
    for (int i = 0; i < 20; ++i) {
        system->CommPass();
        system->IdlePass();
    }
    EXPECT_EQ(Commands().size(), 1u);
}

TEST_F(KnxTapkoTest, TimedOutCommandIsSentOnceMoreThenItsClientsCommandsAreDropped) {
    Start();
    // Both addresses belong to the client, while 3/0/0 has no owner. This decides which commands
    // are dropped below.
    client->AddDatapoint(1, GroupAddressFromText("1/2/3"), 68);
    client->AddDatapoint(0, GroupAddressFromText("1/2/4"), 68);
    sim.SetAnswering(false);
    QueueRead("1/2/3");
    ASSERT_TRUE(PassUntilCommands(1));
    QueueRead("1/2/4");
    QueueRead("3/0/0");

    // At exactly ten seconds the command is still waiting; one millisecond more makes it time out.
    clock.Advance(10000);
    system->IdlePass();
    EXPECT_EQ(StateID(), CKNXTapkoCOM::kStatusQuery);
    clock.Advance(1);
    system->IdlePass();
    EXPECT_TRUE(TraceHas("TIMEOUT 10.0 sec, Command = \"trs (1/2/3)\""));
    ASSERT_TRUE(PassUntilCommands(2));
    EXPECT_TRUE(TraceHas("SENT: \"trs (1/2/3)\"  (1)"));

    // The second time-out gives the command up and takes the client's queued read of 1/2/4 with
    // it. The read of 3/0/0 is next on the line.
    clock.Advance(10001);
    system->IdlePass();
    ASSERT_TRUE(PassUntilCommands(3));
    EXPECT_EQ(Commands(), (Lines{"trs (1/2/3)", "trs (1/2/3)", "trs (3/0/0)"}));
    EXPECT_EQ(bus->NQueued(), 0);
    // Each of the two time-outs counts as one receive error.
    EXPECT_EQ(system->LinkByName("KNX")->CommThread()->GetStatistics().nReceiveErrors, 2);
}

TEST_F(KnxTapkoTest, GarbageAndOverfullBuffersNeverStopTheLink) {
    Start();
    ASSERT_TRUE(sim.Send("xx\n\r!error\n\r"));
    ASSERT_TRUE(PassUntil([&] { return TraceHas("ERROR: Unexpected response received: !error"); }));
    EXPECT_TRUE(TraceHas("ERROR: Unexpected response received: xx"));
    // 1100 characters without a line end overfill the receive buffer, which is logged as an
    // assertion. The read that follows shows that the link still works.
    ASSERT_TRUE(sim.Send(std::string(1100, 'z')));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("AssertWrap(DeviceNetworkManager, 194)"); }));

    client->AddDatapoint(11, GroupAddressFromText("1/2/3"), 0);
    {
        auto lock = sim.Lock();
        sim.SetGroupValue("1/2/3", {0, "$01"});
    }
    ASSERT_TRUE(PassUntil([&] { return Quiet(); }));
    QueueRead("1/2/3");
    ASSERT_TRUE(PassUntil([&] { return client->values.size() == 1 && Quiet(); }));
    EXPECT_EQ(client->values[0].value, "$01");
}

TEST_F(KnxTapkoTest, RealThreadsCarryWritesQueuedFromAnotherThreadInOrder) {
    Start(false, true);
    // The core's idle loop, as the controller runs it beside the links' threads.
    std::atomic<bool> stop{false};
    // The configuration needs idle passes to get past the unanswered "dts", so this thread has to
    // run before the wait for it below.
    std::thread idle([&] {
        while (!stop.load()) {
            system->IdlePass();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // The writes start only when the configuration is done and the queue is empty.
    ASSERT_TRUE(qmtest::WaitUntil([&] { return bus->Configured() == 1 && bus->NQueued() == 0; }));
    std::thread writer([&] {
        for (int i = 0; i < 10; ++i) QueueSwitch("1/2/" + std::to_string(i), i % 2);
    });
    writer.join();
    // The result is kept and asserted after the join: an ASSERT returns from the test, and
    // destroying a thread that is still joinable ends the program. The line waited for is the last
    // write, i = 9 with value 1.
    const bool written = sim.WaitUntil([&] { return sim.Count("tds (1/2/9 $00) $01") == 1; });
    stop.store(true);
    idle.join();
    system->Stop();
    ASSERT_TRUE(written);
    Lines writes;
    // Only group writes are kept; the configuration's "dts" does not match "tds".
    for (const std::string& command : Commands())
        if (command.rfind("tds", 0) == 0) writes.push_back(command);
    ASSERT_EQ(writes.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(writes[i], "tds (1/2/" + std::to_string(i) + " $00) $0" + std::to_string(i % 2));
}

}  // namespace
}  // namespace qmtest
