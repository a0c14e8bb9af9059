// The Fujitsu plasma display against its simulator on the fake clock: commands inside an opened
// communication, the power's long time-outs, the close 3 s after the last command, the poll of a
// quiet port, and the parser's answers to refusals and replies of unknown form.
#include "drivers/displayframe/sim/displaytest.h"
#include "drivers/fujitsudrv/fujitsu.h"
#include "drivers/fujitsudrv/sim/fujitsusimulator.h"

namespace {

using Sim = qmtest::FujitsuSimulator;
using Commands = std::vector<std::string>;

class FujitsuTest : public qmtest::DisplayTest<Sim, CFujitsu> {
protected:
    void SetUp() override { Start(QM_FUJITSUDRV, CFujitsu::kType); }
    Commands Taken() {
        return Device([](Sim& s) { return s.commands; });
    }
    // Passes until the display has nothing queued and every send was answered or timed out.
    bool Settled() {
        return PassUntil([&] {
            return display->QueuedCommands() == 0 &&
                   TraceCount("send Fujitsu MSG") == TraceCount(" CTS") + TraceCount("Command timed out");
        });
    }
};

TEST_F(FujitsuTest, PowerOnOpensWithLongTimeOutsAndTheCommunicationClosesAfterTheLastCommand) {
    Device([](Sim& s) { return s.silent = true; });
    display->SetDisplayActive(1);
    EXPECT_EQ(CCallLog::Count(Event(2951)), 1);
    ASSERT_TRUE(PassUntil([&] { return Taken().size() == 1; }));
    // A silent display: "@G" may take 8 s to answer before the power command goes.
    Advance(CFujitsu::kPowerTimeoutMs - 1);
    Passes();
    EXPECT_EQ(Taken(), Commands{"@G"});
    Advance(2);
    ASSERT_TRUE(PassUntil([&] { return Taken().size() == 2; }));
    EXPECT_TRUE(Traced("Command timed out"));
    EXPECT_EQ(Taken().back(), "%A0001");
    Advance(CFujitsu::kPowerTimeoutMs + 1);
    Passes();

    // Answered: the communication opens, and closes 3 s after the last send.
    Device([](Sim& s) { return s.silent = false; });
    display->SetDisplayActive(1);
    EXPECT_EQ(CCallLog::Count(Event(2951)), 1);
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Traced(". Comm OK"));
    EXPECT_TRUE(display->CommunicationOpen());
    EXPECT_TRUE(Device([](Sim& s) { return s.power; }));
    Advance(CFujitsu::kCloseMs - 1);
    Passes();
    EXPECT_EQ(Taken().back(), "%A0001");
    Advance(2);
    ASSERT_TRUE(PassUntil([&] { return Traced(". Comm Ended"); }));
    EXPECT_EQ(Taken().back(), "@Q");
    EXPECT_FALSE(display->CommunicationOpen());
    EXPECT_FALSE(Device([](Sim& s) { return s.open; }));
    EXPECT_EQ(Device([](Sim& s) { return s.refused; }), 0);
}

TEST_F(FujitsuTest, AModeOpensOnlyAClosedCommunicationAndAnInputIsFollowedByItsQuery) {
    EXPECT_EQ(display->SetDisplaySourceActive(8), 0);
    ASSERT_EQ(display->SetMode(3), 1);
    ASSERT_TRUE(Settled());
    ASSERT_EQ(display->SetMode(27), 1);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Taken(), (Commands{"@G", "%A1103", "%A328C12"}));

    // The tuner's antenna: the tuner, its band, then the input query.
    ASSERT_EQ(display->SetDisplaySourceActive(6), 1);
    ASSERT_TRUE(Settled());
    const Commands taken = Taken();
    EXPECT_EQ(Commands(taken.begin() + 3, taken.end()), (Commands{"@G", "%A328D0E", "%A328D30", "%A1080"}));
    ASSERT_EQ(display->SetDisplaySourceActive(0), 1);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Taken().back(), "%A1080");
    EXPECT_TRUE(Traced(". source: VIDEO 1 - composite"));
    ASSERT_EQ(display->SetDisplaySourceActive(7), 1);
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Traced(". source: RGB D-SUB"));
}

TEST_F(FujitsuTest, AQuietPortPollsThePowerInsideItsOwnCommunication) {
    Device([](Sim& s) { return s.power = true; });
    Advance(CFujitsu::kPollMs + 1);
    ASSERT_TRUE(PassUntil([&] { return Taken().size() == 3; }));
    EXPECT_EQ(Taken(), (Commands{"@G", "%A0080", "@Q"}));
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Traced(". Power ON"));
    EXPECT_TRUE(Traced(". >> changing Power State to ON"));
    EXPECT_EQ(display->State(), 1);
    EXPECT_EQ(display->LastCommandedState(), 1);
    EXPECT_FALSE(display->CommunicationOpen());
    display->SetDisplayActive(1);
    EXPECT_FALSE(CCallLog::Contains(Event(2951)));
    ASSERT_TRUE(Settled());

    // Switched off at its own button: the next poll sees standby.
    Device([](Sim& s) { return s.power = false; });
    Advance(CFujitsu::kPollMs + 1);
    ASSERT_TRUE(PassUntil([&] { return Traced(". Standby mode"); }));
    EXPECT_EQ(display->State(), 0);
    EXPECT_EQ(display->LastCommandedState(), 0);
}

TEST_F(FujitsuTest, RefusalsAndRepliesOfUnknownFormReleaseTheWaitAndChangeNothing) {
    display->SetDisplayActive(1);
    ASSERT_TRUE(Settled());
    const int state = display->State();
    // The communication closed under it: the display refuses the command.
    Device([](Sim& s) { return s.open = false; });
    display->SetMode(0);
    ASSERT_TRUE(PassUntil([&] { return TraceCount(". error response\n") == 1; }));
    EXPECT_EQ(display->PendingKind(), 0);
    const auto frame = [](const std::string& text) { return reinterpret_cast<const std::uint8_t*>(text.data()); };
    EXPECT_EQ(display->ProcessMessage(frame("@E01\r"), 5), 0);
    for (const std::string reply : {"@S\r", "@X1234\r", "@S1\r", "@S0000000\r"})
        EXPECT_EQ(display->ProcessMessage(frame(reply), static_cast<int>(reply.size())), 1) << reply;
    EXPECT_EQ(display->State(), state);

    // A chunk of the buffer's size is refused whole; frames split over calls are still cut.
    EXPECT_EQ(display->ProcessIncomingData(frame(std::string(64, '@')), 64), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(timeddisplay"));
    const int before = TraceCount("receive Fujitsu Msg: @S00");
    Feed("xx@S");
    Feed("00\r@S00\r");
    EXPECT_EQ(TraceCount("receive Fujitsu Msg: @S00"), before + 2);

    // A new line: nothing queued for the old one is sent.
    display->SetDisplaySourceActive(2);
    EXPECT_EQ(display->QueuedCommands(), 3);
    display->Connected(1);
    EXPECT_EQ(display->QueuedCommands(), 0);
}

}  // namespace
