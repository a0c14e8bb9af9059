// Source selections on the switcher's line, their pacing on the unit's 8-byte answers, and the
// answers as they arrive, against the P-1420 simulator.
#include "chanvisionfixture.h"

namespace {

// Indexes count from zero while names and logical IDs count from one, so index 3 is Output 4.
TEST_F(ChannelVisionTest, InstallNamesOutputsAndInputs) {
    EXPECT_TRUE(switcher->Zone(3)->Name() == "Output 4");
    EXPECT_EQ(switcher->Zone(3)->LogicalID(), 4);
    EXPECT_TRUE(switcher->Source(5)->ConfigName() == "Input 6");
    EXPECT_TRUE(switcher->SourceName(switcher->Source(5)) == "Input 6");
}

TEST_F(ChannelVisionTest, ASelectionGoesOutAsItsEightCharactersAndTheAnswerIsTraced) {
    const struct { int output, input; const char* text; } cases[] = {
        {3, 5, "SBI06O04"}, {2, 1, "SBI02O03"}, {0, 0, "SBI01O01"}};
    // Counts the messages expected so far, so each round waits for its own selection and the last
    // check can prove that nothing extra went out.
    std::size_t sent = 0;
    for (const auto& c : cases) {
        ASSERT_TRUE(Select(c.output, c.input));
        ASSERT_TRUE(Took(++sent));
        EXPECT_EQ(Selections().back(), c.text);
        EXPECT_EQ(Sim([&](auto& s) { return s.routing[static_cast<std::size_t>(c.output)]; }), c.input + 1);
        ASSERT_TRUE(PassUntil([&] { return TraceCount(std::string("Sending: ") + c.text) == 1; }));
    }
    ASSERT_TRUE(PassUntil([&] { return TraceCount("RECV: [O04I06]") == 1; }));
    // Nothing is registered back.
    EXPECT_EQ(switcher->Zone(3)->ActiveSourceID(), -1);

    // A missing source and a zone that was never added to the switcher are both refused, and
    // neither may reach the line.
    EXPECT_EQ(switcher->SetActiveSource(switcher->Zone(3), nullptr), 0);
    CAudioZone stranger(switcher);
    EXPECT_EQ(switcher->SetActiveSource(&stranger, switcher->Source(0)), 0);
    Passes();
    EXPECT_EQ(Selections().size(), sent);
}

TEST_F(ChannelVisionTest, TheNextSelectionWaitsForTheAnswerOrOneSecond) {
    // With no answer bytes the simulator still records selections but stays silent, so only the
    // timeout can release the next one.
    Sim([](auto& s) { return s.answerBytes = 0; });
    ASSERT_TRUE(Select(0, 1));
    ASSERT_TRUE(Took(1));
    ASSERT_TRUE(Select(1, 2));
    // The limit itself still counts as waiting; one more millisecond ends it.
    clock.Advance(1000);
    Passes();
    EXPECT_EQ(Selections().size(), 1u);
    clock.Advance(1);
    ASSERT_TRUE(Took(2));
    EXPECT_EQ(TraceCount("WARNING: Response Timeout"), 1);

    // An answer ends the wait at once.
    ASSERT_TRUE(Select(2, 3));
    Passes();
    EXPECT_EQ(Selections().size(), 2u);
    // Sent by hand in place of the silent simulator. The warning count stays at 1, so it was this
    // answer and not a second timeout that released the third selection.
    ASSERT_TRUE(wire->Send("[O02I03]"));
    ASSERT_TRUE(Took(3));
    EXPECT_EQ(TraceCount("WARNING: Response Timeout"), 1);
}

TEST_F(ChannelVisionTest, APartialAnswerWaitsForItsRestButNotPastASecondOfQuiet) {
    // Twelve bytes make one answer and leave WXYZ, which the next four bytes complete.
    ASSERT_EQ(Feed("[O01I01]WXYZ"), 1);
    EXPECT_EQ(TraceCount("RECV: "), 1);
    ASSERT_EQ(Feed("1234"), 1);
    EXPECT_EQ(TraceCount("RECV: WXYZ1234"), 1);

    ASSERT_EQ(Feed("WXYZ"), 1);
    // Just past the 1000 ms limit, so the held WXYZ is dropped and the next eight bytes are traced
    // as one answer of their own.
    clock.Advance(1001);
    ASSERT_EQ(Feed("12345678"), 1);
    EXPECT_EQ(TraceCount("RECV: 12345678"), 1);
    EXPECT_EQ(TraceCount("RECV: "), 3);
}

TEST_F(ChannelVisionTest, AnOverflowIsReportedAndOnlyTheFirst256BytesAreTaken) {
    ASSERT_EQ(Feed("WXYZ"), 1);
    EXPECT_FALSE(CCallLog::Contains("AssertWrap(chanvision, 248)"));
    // Four bytes held plus 260 new ones exceed 256. The held ones are dropped, the new ones are
    // cut to 256, and those make 32 answers of eight.
    ASSERT_EQ(Feed(std::string(256, 'a') + "bbbb"), 1);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(chanvision, 248)"));
    EXPECT_EQ(TraceCount("RECV: aaaaaaaa"), 32);
    EXPECT_EQ(TraceCount("WXYZ"), 0);
    EXPECT_EQ(TraceCount("bbbb"), 0);
}

}  // namespace
