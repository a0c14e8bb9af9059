// The HD44C against its simulator on the fake clock: the zones' queries when the line comes up,
// routes with their hold-offs, zone power, the global commands, the query wait and the frames.
#include "drivers/xantechdrv/tests/xantechfixture.h"
#include "varkel/house/eventserver.h"

namespace {

using Strings = std::vector<std::string>;

TEST_F(XantechTest, TheLineComingUpQueriesEveryZoneAndTheAnswersRegisterThem) {
    EXPECT_TRUE(Traced("Connected..."));
    EXPECT_TRUE(On(2));
    EXPECT_TRUE(Current(2, SourceId(2)));
    EXPECT_TRUE(Off(1));
    // Zone 1 is off: its source answer registers nothing.
    EXPECT_FALSE(CCallLog::Contains("RegisterCurrentSource(" + std::to_string(Output(1)->ID())));
    EXPECT_TRUE(Output(3)->Name() == "XantechZone 3");
    EXPECT_TRUE(xantech->SourceName(xantech->Source(3)) == "In 4");
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, xantech->ID(), 1573));
    for (int number : {2240, 2241, 2242})
        EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kEvent, Output(1)->ID(), number)) << number;
    for (int number : {1331, 1332, 1605, 1333})
        EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, Output(8)->ID(), number)) << number;
}

TEST_F(XantechTest, ARouteToAZoneThatIsOffTurnsItOnAndGoesTwiceHeldOff) {
    // A zone that had a source: the default source does nothing, so the zone is powered on.
    Output(4)->RegisterCurrentSource(SourceId(0));
    ASSERT_EQ(xantech->SetActiveSource(Output(4), xantech->Source(2)), 1);
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterSourceIsOn", Output(4)->ID(), SourceId(2))));
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 4; }));
    // The first route holds the next for 500 ms.
    Passes();
    EXPECT_EQ(Commands().size(), 4u);
    Advance(500);
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 5; }));
    Advance(500);
    ASSERT_TRUE(Took(7));
    EXPECT_EQ(Commands(), (Strings{"!4PR1+", "?4PR+", "?4SS+", "!4SS3+", "!4SS3+", "?4PR+", "?4SS+"}));
    EXPECT_TRUE(Sim([](auto& s) { return s.zones[3].on && s.zones[3].input == 3; }));
    // The last answers may still be on their way when the switch has taken the queries.
    EXPECT_TRUE(PassUntil([&] { return On(4) && Current(4, SourceId(2)); }));
}

TEST_F(XantechTest, TheDefaultSourceOfAZoneTurnedOnRoutesWithoutTurningItOnAgain) {
    ASSERT_EQ(xantech->SetActiveSource(Output(5), xantech->Source(1)), 1);
    for (std::size_t sent : {1u, 2u, 5u, 6u}) {
        ASSERT_TRUE(PassUntil([&] { return Commands().size() == sent; })) << sent;
        Advance(500);
    }
    ASSERT_TRUE(Took(8));
    EXPECT_EQ(Commands(), (Strings{"!5SS1+", "!5SS1+", "?5PR+", "?5SS+", "!5SS2+", "!5SS2+", "?5PR+", "?5SS+"}));
    EXPECT_TRUE(PassUntil([&] { return Current(5, SourceId(1)); }));
}

TEST_F(XantechTest, ZoneOffRemembersTheSourceAndGlobalCommandsQueryEveryZone) {
    ASSERT_EQ(xantech->ZoneCommand(Output(2), CAudioZoneCtlr::kCmdZoneOff, 0, 0), 1);
    EXPECT_EQ(Output(2)->m_nSavedSourceIndex, 2);
    EXPECT_TRUE(Off(2));
    ASSERT_TRUE(Took(3));
    EXPECT_EQ(Commands(), (Strings{"!2PR0+", "?2PR+", "?2SS+"}));
    EXPECT_TRUE(Traced("Turn Zone Off, zone 1"));

    EXPECT_EQ(xantech->ExecuteGlobalCommand(2), 0);
    EXPECT_EQ(xantech->QueuedCommands(), 0);
    ASSERT_EQ(xantech->ExecuteGlobalCommand(1), 1);
    EXPECT_EQ(xantech->QueuedCommands(), 17);
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 4; }));
    Advance(700);
    ASSERT_TRUE(Took(20));
    EXPECT_EQ(Commands()[3], "!RF+");
    EXPECT_EQ(Commands()[19], "?8SS+");
    ASSERT_EQ(xantech->ExecuteGlobalCommand(0), 1);
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 21; }));
    Advance(600);
    ASSERT_TRUE(Took(37));
    EXPECT_EQ(Commands()[20], "!AO+");

    // Other commands and a null zone.
    EXPECT_EQ(xantech->ZoneCommand(Output(2), 5036, 0, 0), 0);
    EXPECT_EQ(xantech->ZoneCommand(nullptr, CAudioZoneCtlr::kCmdZoneOff, 0, 0), 0);
    EXPECT_TRUE(Asserted(".\\xantechHD44", 250));
}

TEST_F(XantechTest, AQueryWaits800MsForItsAnswerAndACommandWaitsForNone) {
    Sim([](auto& s) { return s.silent = true; });
    xantech->ClientActivatedZone(Output(3));
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 1; }));
    Advance(800);
    Passes();
    EXPECT_EQ(Commands().size(), 1u);
    Advance(1);
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 2; }));
    EXPECT_EQ(TraceCount("Command timed out"), 1);
    Advance(801);
    ASSERT_TRUE(PassUntil([&] { return TraceCount("Command timed out") == 2; }));

    Output(3)->RegisterCurrentSource(SourceId(0));
    ASSERT_EQ(xantech->ZoneCommand(Output(3), CAudioZoneCtlr::kCmdZoneOn, 0, 0), 1);
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 4; }));
    EXPECT_EQ(Commands()[2], "!3PR1+");
    EXPECT_EQ(TraceCount("Command timed out"), 2);
}

TEST_F(XantechTest, FramesRunFromQuestionMarkToPlusAndOnlySevenByteOnesAreRead) {
    CCallLog::Clear();
    // Noise before the "?", a split frame, two frames in a chunk.
    ASSERT_EQ(Feed("xx?12PR0+?0"), 1);
    ASSERT_EQ(Feed("3PR1+?08PR0+"), 1);
    EXPECT_TRUE(On(3));
    EXPECT_TRUE(Off(8));
    // Zone 12 is not on this switch; other lengths are traced and dropped.
    ASSERT_EQ(Feed("?1PR+?004PR0+?05XX1+"), 1);
    EXPECT_TRUE(Traced("receive Xantech MSG: ?12PR0"));
    EXPECT_TRUE(Traced("receive Xantech MSG: ?004PR0"));
    EXPECT_FALSE(Traced("receive Xantech MSG: ?1PR"));
    EXPECT_FALSE(Off(4));
    // A source answer for a zone that is on, an input not wired, an input the switch lacks.
    ASSERT_EQ(Feed("?03SS1+?02SS4+?02SS9+"), 1);
    EXPECT_TRUE(Current(3, SourceId(0)));
    EXPECT_TRUE(Current(2, -1));
    EXPECT_TRUE(Traced(". Source: 9, zone 2"));

    EXPECT_EQ(Feed(std::string(100, '?')), 0);
    EXPECT_TRUE(Asserted(".\\xantechHD44", 449));
    ASSERT_EQ(Feed("?" + std::string(94, '1')), 1);
    ASSERT_EQ(Feed("23456"), 1);
    EXPECT_TRUE(Asserted(".\\xantechHD44", 455));
    ASSERT_EQ(Feed("?06PR1+"), 1);
    EXPECT_TRUE(On(6));
}

}  // namespace
