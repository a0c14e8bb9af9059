// The Nexus link against the simulated C-6: the order and pacing of commands and polls, the
// reply wait, the queue limits, line framing and the dispatch of every line to every client.
#include "nexusfixture.h"

namespace {

class NexusPort : public NexusTest {
protected:
    void SetUp() override { Build(); }
    // Zones are numbered here from 1, as the lines on the wire number them: Zone(1) is the
    // controller's Zone(0) and appears as "01".
    CAudioZone* Zone(int number) { return controller->Zone(number - 1); }
};

TEST_F(NexusPort, CommandsGoFirstAndPollsWaitASecondAfterTheLastCommand) {
    Passes(5);  // the first pass: polls queued, the tuner's channel line is a command
    ASSERT_TRUE(Took("MON1"));
    EXPECT_EQ(LineAt(0), "MON1");
    controller->SetZoneVolume(Zone(1), 50);
    ASSERT_TRUE(Took("V01" + TwoDigits(Attenuation(50))));
    clock.Advance(1000);
    Passes();
    // The limit is exclusive: at exactly 1000 ms the poll is still held, and one more millisecond
    // releases it.
    EXPECT_EQ(CountOf("V01?"), 0);
    clock.Advance(1);
    EXPECT_TRUE(Took("V01?"));
}

TEST_F(NexusPort, APowerLineHoldsEveryFollowingSendForHalfASecond) {
    ASSERT_NO_FATAL_FAILURE(SettleFirstPass());
    controller->SetActiveSource(Zone(2), controller->Source(3));
    ASSERT_TRUE(Took("Z021"));
    // The reply has to be in before the clock moves. Otherwise the wait for it could hold the
    // source line too, and the half second would not be measured alone.
    ASSERT_TRUE(PassUntil([&] { return TraceCount("RECV: Z021") > 0; }));
    clock.Advance(499);
    Passes();
    EXPECT_EQ(CountOf("S023"), 0);
    clock.Advance(1);
    EXPECT_TRUE(Took("S023"));
}

TEST_F(NexusPort, AnUnansweredLineHoldsTheNextForASecondAtMost) {
    ASSERT_NO_FATAL_FAILURE(SettleFirstPass());
    wire->SetAnswering(false);
    // Taken before the unanswered line, so that the last check counts only the timeout this test
    // causes.
    const int timeouts = TraceCount("WARNING: Timeout waiting for response");
    controller->SetActiveSource(Zone(3), controller->Source(0));
    ASSERT_TRUE(Took("Z031"));
    clock.Advance(1000);
    Passes();
    // At 1000 ms the wait for the reply still holds the source line, although the half second
    // after a power line is long over. Source 0 goes out as T, where source 3 above goes out as
    // its digit.
    EXPECT_EQ(CountOf("S03T"), 0);
    clock.Advance(1);
    EXPECT_TRUE(Took("S03T"));
    EXPECT_EQ(TraceCount("WARNING: Timeout waiting for response"), timeouts + 1);
}

TEST_F(NexusPort, ANewerVolumeOfAZoneReplacesTheQueuedOne) {
    ASSERT_NO_FATAL_FAILURE(SettleFirstPass());
    // The three volumes are queued with no pass between them, so 60 replaces 20 and 90 replaces
    // 60: two removals and one line sent. Zone 5 has its own volume queued afterwards, and its
    // arrival shows that zone 4's turn has passed.
    for (int percent : {20, 60, 90}) controller->SetZoneVolume(Zone(4), percent);
    controller->SetZoneVolume(Zone(5), 20);
    ASSERT_TRUE(Took("V05" + TwoDigits(Attenuation(20))));
    EXPECT_EQ(CountOf("V04" + TwoDigits(Attenuation(20))), 0);
    EXPECT_EQ(CountOf("V04" + TwoDigits(Attenuation(60))), 0);
    EXPECT_EQ(CountOf("V04" + TwoDigits(Attenuation(90))), 1);
    EXPECT_EQ(TraceCount("Remove Old Vol Cmd from q."), 2);
}

TEST_F(NexusPort, MoreThan256CommandsReportAndEmptyBothQueues) {
    Passes(1);  // the port opens
    system->IdlePass();  // the first pass of polls
    // The tuner's channel line is queued already: 256 in all.
    for (int i = 0; i < 255; ++i) controller->SystemCommand(Zone(1), 1462);
    // The channel line and 255 commands make exactly 256, which is still accepted; the next
    // command is the 257th and reports.
    EXPECT_FALSE(Asserted("nexusi", 144));
    controller->SystemCommand(Zone(1), 1462);
    EXPECT_TRUE(Asserted("nexusi", 144));
    // Long enough for held polls to be due, so a missing V01? means that the queue was emptied and
    // not merely waiting.
    clock.Advance(1001);
    Passes();
    EXPECT_EQ(CountOf("F01OK"), 0);
    EXPECT_EQ(CountOf("V01?"), 0);
}

TEST_F(NexusPort, AComingUpLineEmptiesBothQueues) {
    Passes(1);
    system->IdlePass();
    controller->SystemCommand(Zone(1), 1462);
    port->Connected(1);
    clock.Advance(1001);
    Passes();
    EXPECT_EQ(CountOf("F01OK"), 0);
    EXPECT_EQ(CountOf("V01?"), 0);
}

TEST_F(NexusPort, LinesEndAtCrOrLfAndAPartialLineWaits) {
    Passes(1);
    // The leading CR and LF end empty lines, which do no harm. V0100 is complete at its CR, while
    // Z011 has no line end yet and must not switch the zone on until the LF arrives.
    ASSERT_EQ(Feed("\r\nV0100\rZ011"), 1);
    system->IdlePass();
    EXPECT_EQ(Zone(1)->RegisteredVolume(), Percent(0));
    EXPECT_FALSE(Zone(1)->IsOn());
    Feed("\n");
    system->IdlePass();
    EXPECT_TRUE(Zone(1)->IsOn());
}

TEST_F(NexusPort, OverlongDeliveriesAndOverflowsReportAndLaterLinesFrame) {
    Passes(1);
    EXPECT_EQ(Feed(std::string(512, 'x')), 0);
    EXPECT_TRUE(Asserted("nexusi", 403));
    // These 303 bytes without a line end are kept with no report; the 211 that follow bring them
    // to 514, which overflows.
    Feed("Z02" + std::string(300, '1'));
    EXPECT_FALSE(Asserted("nexusi", 409));
    Feed(std::string(211, '1'));
    EXPECT_TRUE(Asserted("nexusi", 409));
    // The first CR ends anything left of the overflowed line, so that Z021 is framed on its own.
    Feed("\rZ021\r");
    system->IdlePass();
    EXPECT_TRUE(Zone(2)->IsOn());
}

class NexusTwoTuners : public NexusTest {
protected:
    void SetUp() override {
        Build(10037, R"({ "name": "Tuner", "type": 11026, "link": "Link" }, { "name": "Tuner 2", "type": 11028, "link": "Link" })");
    }
};

TEST_F(NexusTwoTuners, EveryLineReachesEveryClientInOrder) {
    Passes(1);
    // The fixture looks up only the component named "Tuner", so the second one is fetched here.
    auto* second = dynamic_cast<CAudioTuner*>(system->ComponentByName("Tuner 2"));
    ASSERT_TRUE(second);
    ASSERT_TRUE(Send("FM99.5"));
    ASSERT_TRUE(Send("V0207"));
    // The volume line was sent after the frequency line, so once zone 2 shows attenuation 7 both
    // tuners must already have had FM99.5.
    ASSERT_TRUE(PassUntil([&] { return controller->Zone(1)->RegisteredVolume() == Percent(7); }));
    EXPECT_EQ(tuner->m_nFMFreq, 995);
    EXPECT_EQ(second->m_nFMFreq, 995);
}

}  // namespace
