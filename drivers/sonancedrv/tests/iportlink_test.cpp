// The dock's link: the hold after the line comes up, the order of queued work, the waits for
// replies with the frames that arrive meanwhile, the dock's spoiled answers, and the line going.
#include <gtest/gtest.h>

#include "drivers/sonancedrv/tests/iportfixture.h"

namespace {

using qmtest::IPortDock;

class IPortLinkTest : public qmtest::IPortFixture {
protected:
    // Sends the command and waits for the reply numbered expected (any, for 0).
    int WaitAndTake(int command, int expected, CIPortCommand* out) {
        return iport->SendAndWait(CIPortCommand(command), 1, out, expected);
    }
};

TEST_F(IPortLinkTest, TheLineComingUpAsksTheNameAfterTheHold) {
    Start();
    Passes(10);
    EXPECT_TRUE(Numbers().empty());
    Advance(CIPort::kHoldMs);
    ASSERT_TRUE(PassUntil([&] { return iport->Present(); }));
    EXPECT_EQ(Numbers(), (std::vector<int>{40}));
    EXPECT_TRUE(Traced("IPOD ON HOOK: Dock iPod"));
    EXPECT_EQ(iport->MP3Source().GetMode(), CIPort::kPresent);
    // The name restarts the hold, which keeps the status refresh back.
    Advance(CIPort::kHoldMs - 1);
    Passes(10);
    EXPECT_EQ(Numbers(), (std::vector<int>{40}));
    Advance(CIPort::kReloadMs);
    ASSERT_TRUE(PassUntil([&] { return Dock([](IPortDock& d) { return d.Count(19); }) == 1; }));
    // The refresh queued with the name waited out the hold; the status timer ran out meanwhile,
    // so a second refresh was queued behind it.
    EXPECT_EQ(Numbers(), (std::vector<int>{40, 26, 26, 34, 9, 30, 24, 28, 30, 24, 28, 30, 24, 28, 9, 16, 19}));
}

TEST_F(IPortLinkTest, CommandsGoBeforeQueriesAndQueriesBeforeStatusRequests) {
    StartPlaying();
    Dock([](IPortDock& d) { d.SetNowPlaying({0}, 0, 1); });
    const std::size_t mark = Numbers().size();
    // Play queues the toggle and two status requests; a browse request its query.
    iport->HandleSortRequest(6, 0, 0, 0, &panel, kSink, 0);
    iport->PlayerCommand(2002);
    ASSERT_TRUE(PassUntil([&] { return Dock([](IPortDock& d) { return d.Count(34); }) >= 2; }));
    const std::vector<int> all = Numbers();
    EXPECT_EQ(std::vector<int>(all.begin() + static_cast<long>(mark), all.end()),
              (std::vector<int>{21, 42, 36, 38, 32, 34}));
}

TEST_F(IPortLinkTest, AWaitEndsAtItsReplyAndKeepsTheOthers) {
    StartPlaying();
    Dock([](IPortDock& d) { d.Hold(true); });
    // A notification and the name arrive before the position reply, all in one read.
    FromDock(IPortDock::Reply(27, "\x01") + IPortDock::Reply(41, std::string("Den\0", 4)));
    Dock([](IPortDock& d) { d.Release(); });
    CIPortCommand reply(0);
    ASSERT_EQ(WaitAndTake(34, 35, &reply), 1);
    EXPECT_TRUE(reply.IsReply(35));
    // A notification never ends a wait, not even one for any reply.
    FromDock(IPortDock::Reply(27, "\x04"));
    ASSERT_EQ(WaitAndTake(34, 0, &reply), 1);
    EXPECT_TRUE(reply.IsReply(35));
    system->IdlePass();
    EXPECT_EQ(iport->IPodName(), "Den");
}

TEST_F(IPortLinkTest, TheDocksReportNeverEndsAWait) {
    StartPlaying();
    FromDock(IPortDock::Frame('M', 0, 0, 6, ""));
    CIPortCommand reply(0);
    ASSERT_EQ(WaitAndTake(34, 0, &reply), 1);
    EXPECT_TRUE(reply.IsReply(35));
    system->IdlePass();
    EXPECT_FALSE(iport->Present());
}

TEST_F(IPortLinkTest, TwoFramesInOneReadEndTheWaitAndFillTheQueue) {
    StartPlaying();
    FromDock(IPortDock::Reply(12, "\x02"));
    CIPortCommand reply(0);
    // The repeat report ends a wait for any reply; the position reply behind it is kept.
    ASSERT_EQ(WaitAndTake(34, 0, &reply), 1);
    EXPECT_TRUE(reply.IsReply(12));
    EXPECT_FALSE(iport->NowPlaying().IsRepeat());
    ASSERT_EQ(iport->WaitResponse(&reply, 35, 1000), 1);
    EXPECT_TRUE(Traced("Begin WaitResponse"));
}

TEST_F(IPortLinkTest, SpoiledAnswersFailTheWaitAndNoiseDoesNot) {
    StartPlaying();
    struct Case {
        IPortDock::Fault fault;
        int answered;
    };
    for (const Case& c : {Case{IPortDock::Fault::kGarbage, 1}, Case{IPortDock::Fault::kBadChecksum, 0},
                          Case{IPortDock::Fault::kWrongKind, 0}, Case{IPortDock::Fault::kTooLong, 0}}) {
        Dock([&](IPortDock& d) { d.SetFault(c.fault); });
        ASSERT_TRUE(iport->Send(CIPortCommand(34)));
        CIPortCommand reply(0);
        EXPECT_EQ(iport->WaitResponse(&reply, 35, 300), c.answered) << static_cast<int>(c.fault);
    }
}

TEST_F(IPortLinkTest, ASilentDockTimesOutWithoutResettingTheLink) {
    StartPlaying();
    wire.SetAnswering(false);
    CIPortCommand reply(0);
    EXPECT_EQ(WaitAndTake(34, 35, &reply), 0);
    EXPECT_TRUE(Traced("Response Timeout"));
    wire.SetAnswering(true);
    EXPECT_EQ(WaitAndTake(34, 35, &reply), 1);
    EXPECT_TRUE(iport->IsConnected());
}

TEST_F(IPortLinkTest, TheLineDroppingEndsThePresence) {
    StartPlaying();
    iport->HandleSortRequest(1, 0, 0, 0, nullptr, 0, 0);
    iport->Connected(0);
    EXPECT_FALSE(iport->Present());
    EXPECT_FALSE(iport->IsConnected());
    EXPECT_EQ(iport->MP3Source().GetMode(), CIPort::kAbsent);
    EXPECT_FALSE(iport->HasCommand());
    // The query stays known; it no longer waits for a turn.
    EXPECT_EQ(iport->Queries().size(), 1u);
}

}  // namespace
