// The network interface on the simulated thermostats: connecting, the send rules and the reply
// wait, polling and the outside temperature.
#include "drivers/rcsdrv/tests/rcsfixture.h"
#include "varkel/climate/weatherserver.h"

namespace {

using qmtest::RCSTest;

TEST_F(RCSTest, ConnectingWakesEachTR40AndPollsEveryThermostatInFull) {
    Start();
    EXPECT_TRUE(Traced("RCSBridge Connected"));
    const std::vector<CRCSCommand> queued = bus->QueuedCommands();
    std::vector<std::string> texts;
    for (const CRCSCommand& command : queued) texts.push_back(command.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"A=12 R=1\r", "A=12 R=2\r", "A=5 SV74=1\r", "A=5 R=1\r", "A=5 R=2\r", "A=5 SC=?\r"}));
    // Only the polls wait for their reply; the wake-up keeps the line quiet for a second.
    for (const CRCSCommand& command : queued) {
        EXPECT_EQ(command.expectsReply, command.text.find("SV74") == std::string::npos ? 1 : 0) << command.text;
        EXPECT_EQ(command.pause, command.text.find("SV74") == std::string::npos ? 0 : 1000) << command.text;
    }
    // Both thermostats count as lost until they answer.
    EXPECT_EQ(At(kTR16)->GetState().hvacState, 5);
    EXPECT_EQ(At(kTR40)->GetState().hvacState, 5);

    bus->Connected(0);
    EXPECT_TRUE(Traced("RCSBridge Disconnected"));
    EXPECT_FALSE(bus->HasQueuedCommands());
}

TEST_F(RCSTest, SendsNothingWithinTheLinesSilenceOrPauseAndGivesUpOnAReplyAfterTwoSeconds) {
    Start({{kTR40, true}});
    SetDevice(kTR40, [](auto& t) { t.silent = true; });
    EXPECT_EQ(bus->HasCommand(), 0);  // the line has not been quiet for 100 ms yet
    Advance(100);
    ASSERT_EQ(bus->HasCommand(), 1);
    ASSERT_EQ(bus->ProcessCommand(), 1);  // the wake-up, then a second's pause
    Advance(950);
    Feed("A");
    Advance(60);
    EXPECT_EQ(bus->HasCommand(), 0);  // 1010 ms after the send, but 60 ms after a byte
    Advance(40);
    ASSERT_EQ(bus->HasCommand(), 1);
    ASSERT_EQ(bus->ProcessCommand(), 1);  // R=1, which waits for its reply
    EXPECT_TRUE(bus->Waiting());
    EXPECT_EQ(bus->AwaitedAddress(), kTR40);
    Advance(2000);
    EXPECT_EQ(bus->HasCommand(), 0);
    const int errors = ReceiveErrors();
    Advance(1);
    EXPECT_EQ(bus->HasCommand(), 1);
    EXPECT_TRUE(Traced("ERROR: Timeout waiting for response, tstat 5"));
    EXPECT_EQ(ReceiveErrors(), errors + 1);
    EXPECT_EQ(At(kTR40)->MissedReplies(), 1);
    EXPECT_FALSE(bus->Waiting());
    // The pass after the time-out sends nothing; the next one sends R=2.
    EXPECT_EQ(bus->ProcessCommand(), 0);
    EXPECT_EQ(Queued().front(), "A=5 R=2\r");
    EXPECT_EQ(bus->ProcessCommand(), 1);
    EXPECT_TRUE(sim.WaitUntil([&] { return sim.Count("A=5 R=2") == 1; }));
    EXPECT_EQ(Count("A=5 SV74=1"), 1);
}

TEST_F(RCSTest, ThreeMissedRepliesInARowLoseTheThermostatOnceAndAReplyClearsTheCount) {
    Start({{kTR40, true}});
    ASSERT_TRUE(Drive([&] { return At(kTR40)->GetState().hvacState == 1; }));
    SetDevice(kTR40, [](auto& t) { t.silent = true; });
    const std::string lost = Call("RegisterHVACState", Id(kTR40), 5);
    ASSERT_TRUE(Drive([&] { return At(kTR40)->MissedReplies() == 4; }));
    EXPECT_EQ(CCallLog::Count(lost), 1);
    EXPECT_EQ(TraceCount("ERROR: Timeout waiting for response, tstat 5"), 4);
    // Lost, it is polled in full again; its answer brings it back.
    SetDevice(kTR40, [](auto& t) { t.silent = false; });
    Taken();
    ASSERT_TRUE(Drive([&] { return At(kTR40)->GetState().hvacState == 1; }));
    EXPECT_EQ(At(kTR40)->MissedReplies(), 0);
    EXPECT_TRUE(HasLine("A=5 R=1"));
}

TEST_F(RCSTest, PollsBackToBackAndHoldsBackAfterAUserCommand) {
    Start();
    ASSERT_TRUE(Drive([&] { return At(kTR40)->GetState().hvacState == 1 && At(kTR16)->GetState().hvacState == 1; }));
    // Once found, a TR40 in a known mode is asked for its schedule control alone.
    Taken();
    ASSERT_TRUE(Drive([&] { return Count("A=5 SC=?") >= 3 && Count("A=12 R=2") >= 3; }));
    EXPECT_FALSE(HasLine("A=5 R=1"));
    // A mode command holds the TR40's polls back for two seconds; the TR16 goes on being polled.
    ASSERT_EQ(At(kTR40)->SetHVACState(3), 1);
    ASSERT_TRUE(DriveUntilLine("A=5,O=00,M=2"));
    Taken();
    const std::uint32_t since = At(kTR40)->CommandTimerMs();
    ASSERT_TRUE(Drive([&] { return HasLine("A=5 SC=?"); }));
    EXPECT_GT(At(kTR40)->CommandTimerMs(), 2000u);
    EXPECT_LT(since, 2000u);
    EXPECT_TRUE(HasLine("A=12 R=1"));
    EXPECT_EQ(Device(kTR40).mode, 'C');
}

TEST_F(RCSTest, SendsTheHousesOutsideTemperatureToEachTR40EveryMinute) {
    Start({{kTR16, false}, {kTR40, true}}, R"(, "outsideTemp": 45)");
    ASSERT_TRUE(Drive([&] { return At(kTR40)->GetState().hvacState == 1; }));
    EXPECT_EQ(Count("A=5,O=00,OT=45"), 0);  // not before the first minute is out
    Advance(60001);
    ASSERT_TRUE(DriveUntilLine("A=5,O=00,OT=45"));
    EXPECT_EQ(Device(kTR40).shownOutsideTemp, 45);
    EXPECT_EQ(Count("A=12,O=00,OT=45"), 0);
    // Once the weather has no temperature, the next minute sends none.
    CWeatherServer::SetCurrentTemp(std::nullopt);
    Advance(60001);
    const int polls = Count("A=5 SC=?");
    ASSERT_TRUE(Drive([&] { return Count("A=5 SC=?") >= polls + 2; }));
    EXPECT_EQ(Count("A=5,O=00,OT=45"), 1);
}

}  // namespace
