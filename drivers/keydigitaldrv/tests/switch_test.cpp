// The MSW against its simulator on the fake clock: routes and outputs off by group and place,
// the group report and its framing.
#include "drivers/keydigitaldrv/tests/keydigitalfixture.h"

namespace {

using Strings = std::vector<std::string>;

TEST_F(KeyDigitalTest, ARouteNamesTheGroupAndPlaceAndTheGroupsReportRegistersIt) {
    EXPECT_TRUE(Output(6)->Name() == "Output 6");
    ASSERT_EQ(msw->SetActiveSource(Output(6), msw->Source(2)), 1);
    // Nothing is registered before the switch reports.
    EXPECT_FALSE(Current(6, SourceId(2)));
    ASSERT_TRUE(Took(2));
    EXPECT_EQ(Commands(), (Strings{"0223", "02n2"}));
    ASSERT_TRUE(PassUntil([&] { return Current(6, SourceId(2)); }));
    EXPECT_TRUE(Traced("SetActiveSource zone 6 source idx 3"));
    EXPECT_TRUE(Traced(". Source 3,  zone 6"));

    // An input the switch lacks, and a zone or source of another controller.
    msw->Source(4)->SetInputID(9);
    EXPECT_EQ(msw->SetActiveSource(Output(1), msw->Source(4)), 1);
    CAudioZone stranger(nullptr);
    EXPECT_EQ(msw->SetActiveSource(&stranger, msw->Source(0)), 0);
    EXPECT_EQ(msw->QueuedCommands(), 0);
    msw->NotifySourceConfigChanged(msw->Source(0));
    EXPECT_EQ(msw->QueuedCommands(), 0);
}

TEST_F(KeyDigitalTest, AnOutputOffLeavesItWithoutSourceAndAnActivatedZoneAsksForItsGroup) {
    Output(2)->RegisterCurrentSource(SourceId(1));
    ASSERT_EQ(msw->ZoneCommand(Output(2), CAudioZoneCtlr::kCmdZoneOff, 0, 0), 1);
    EXPECT_EQ(Output(2)->m_nSavedSourceIndex, 1);
    EXPECT_TRUE(Current(2, -1));
    ASSERT_EQ(msw->ZoneCommand(Output(7), CKeyDigital::kCmdOutputOff, 0, 0), 1);
    Sim([](auto& s) { return s.inputs[7] = 1; });
    msw->ClientActivatedZone(Output(8));
    ASSERT_TRUE(Took(3));
    EXPECT_EQ(Commands(), (Strings{"01m2", "02m3", "02ww"}));
    ASSERT_TRUE(PassUntil([&] { return Current(8, SourceId(0)); }));
    // Output 7 reports no input: nothing registered for it.
    EXPECT_FALSE(Current(7, SourceId(0)));
    EXPECT_FALSE(CCallLog::Contains("RegisterIsOn("));

    EXPECT_EQ(msw->ZoneCommand(Output(2), CAudioZoneCtlr::kCmdZoneOn, 0, 0), 0);
    EXPECT_EQ(msw->ZoneCommand(nullptr, CAudioZoneCtlr::kCmdZoneOff, 0, 0), 0);
    EXPECT_TRUE(Asserted(".\\keydigital", 257));
}

TEST_F(KeyDigitalTest, AReportedPanelChangeIsRegisteredAndARequestWithoutReportTimesOut) {
    Sim([](auto& s) {
        s.Panel(3, 2, true);
        return 0;
    });
    ASSERT_TRUE(PassUntil([&] { return Current(3, SourceId(1)); }));

    Sim([](auto& s) { return s.silent = true; });
    msw->ClientActivatedZone(Output(1));
    msw->ClientActivatedZone(Output(5));
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 1; }));
    Advance(600);
    Passes();
    EXPECT_EQ(Commands().size(), 1u);
    Advance(1);
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 2; }));
    EXPECT_EQ(TraceCount("Command timed out"), 1);
}

TEST_F(KeyDigitalTest, ReportsRunFromUToTheNextUAndWaitForSevenBytes) {
    // Bytes before the first "U" go; six bytes wait.
    ASSERT_EQ(Feed("xyUU1234"), 1);
    EXPECT_FALSE(Traced("receive KeyDigital MSG"));
    ASSERT_EQ(Feed("02UU32101"), 1);
    EXPECT_TRUE(Current(5, SourceId(0)));
    EXPECT_TRUE(Current(6, SourceId(1)));
    EXPECT_TRUE(Current(7, SourceId(2)));
    EXPECT_TRUE(Current(8, -1));
    // The second report runs to the buffer's end, for group 1.
    EXPECT_TRUE(Traced("receive KeyDigital MSG: UU32101"));
    EXPECT_TRUE(Current(1, SourceId(2)));
    EXPECT_TRUE(Current(3, SourceId(0)));
    // Not a report, no group number, and a chunk without any "U".
    ASSERT_EQ(Feed("U22220102UU222200"), 1);
    EXPECT_TRUE(Traced("receive KeyDigital MSG: U22220102"));
    EXPECT_FALSE(Current(1, SourceId(1)));
    ASSERT_EQ(Feed("0000000"), 1);

    EXPECT_EQ(Feed(std::string(128, 'U')), 0);
    EXPECT_TRUE(Asserted(".\\keydigital", 371));
    ASSERT_EQ(Feed("UU12"), 1);
    ASSERT_EQ(Feed(std::string(124, '0')), 1);
    EXPECT_TRUE(Asserted(".\\keydigital", 377));
    ASSERT_EQ(Feed("UU222201"), 1);
    EXPECT_TRUE(Current(1, SourceId(1)));
}

}  // namespace
