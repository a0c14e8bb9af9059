// The Anthem link: one LF after every command, lines cut at LF alone, no queue limit, no
// replacement of queued volumes, and the reports of bad deliveries.
#include "anthemfixture.h"

#include "varkel/audio/tablayoutmanager.h"

namespace {

TEST_F(AnthemTest, CommandsGoWithOneLfAndQueuedVolumesAllGo) {
    Passes(1);
    // Three volumes for one zone are queued before any pass; a later one does not replace an
    // earlier one, so all three lines go, in order.
    for (int percent : {10, 20, 30}) controller->SetZoneVolume(Zone(2), percent);
    ASSERT_TRUE(Took(VolumeLine(2, SentDB(kZone, 30))));
    EXPECT_EQ(Lines(), 3);
    EXPECT_EQ(Sim([](auto& s) { return s.lines.at(0); }), VolumeLine(2, SentDB(kZone, 10)));
}

TEST_F(AnthemTest, NoLimitOnTheQueues) {
    Passes(1);
    for (int i = 0; i < 300; ++i) controller->ExecuteCommand(Zone(1), 1);
    EXPECT_FALSE(CCallLog::Contains("AssertWrap(anthemi"));
    ASSERT_TRUE(Took("!1LMDDOWN", 300));
}

TEST_F(AnthemTest, LinesEndAtLfAndBadDeliveriesReport) {
    Passes(1);
    Feed("P3P1\rP2P1");  // a CR ends nothing
    system->IdlePass();
    EXPECT_FALSE(Zone(3)->IsOn());
    Feed("\n");
    system->IdlePass();
    EXPECT_TRUE(Zone(3)->IsOn());
    // A delivery of 1000 bytes is refused whole and none of it is kept, which is why the 999 bytes
    // after it still fit.
    EXPECT_EQ(Feed(std::string(1000, 'x')), 0);
    EXPECT_TRUE(Asserted("anthemi", 423));
    EXPECT_EQ(Feed(std::string(999, 'x')), 1);
    EXPECT_FALSE(Asserted("anthemi", 429));
    // The thousandth byte without an LF brings the second report. The LF that follows ends the
    // overlong line, and P1P1 is then read as usual.
    Feed("x");
    EXPECT_TRUE(Asserted("anthemi", 429));
    Feed("\nP1P1\n");
    system->IdlePass();
    EXPECT_TRUE(Zone(1)->IsOn());
}

TEST_F(AnthemTest, APollAwaitsItsReplyForASecondAtMost) {
    CTabLayoutManager::Instance().AddTabID(Zone(1)->ID());
    wire->SetAnswering(false);
    Passes(1);
    clock.Advance(1001);
    ASSERT_TRUE(Took("P1P?"));
    // At exactly 1000 ms the poll is still waiting; the next one goes only at 1001.
    clock.Advance(1000);
    Passes();
    EXPECT_EQ(CountOf("P1S?"), 0);
    clock.Advance(1);
    ASSERT_TRUE(Took("P1S?"));
    EXPECT_EQ(TraceCount("WARNING: Timeout waiting for response"), 1);
}

}  // namespace
