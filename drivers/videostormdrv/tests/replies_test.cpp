// The chain's replies: every unit's status report read by its own matrix, the route and level
// guards, the poll of the most overdue client, a chain that stops answering, and the framing.
#include "drivers/videostormdrv/tests/videostormfixture.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

TEST_F(VideoStormTest, EachUnitsReportIsReadByItsOwnMatrix) {
    Sim([](auto& s) {
        s.units[0].inputs[1] = 3;
        s.units[0].kinds[1] = 'O';
        s.units[1].inputs[3] = 5;
        s.units[2].inputs[1] = 3;
        s.units[2].kinds[1] = 'O';
        s.units[1].levels[0] = 128;
        s.units[1].muted[1] = true;
        return 0;
    });
    CCallLog::Clear();
    cmx->ClientActivatedZone(cmx->Zone(0));
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 1 && link->PendingKind() == 0; }));
    EXPECT_EQ(Commands()[0], "STAT");
    // The CRM84's "A" line, the CMX's "C" lines (the wide matrix's optical inputs after its eight
    // coax ones), levels and mutes.
    EXPECT_TRUE(Current(crm, 2, crm->Source(SourceWithInput(crm, 0x203))->ID()));
    EXPECT_TRUE(SourceOn(cmx, 4, cmx->Source(SourceWithInput(cmx, 0x105))->ID()));
    EXPECT_TRUE(SourceOn(wide, 2, wide->Source(SourceWithInput(wide, 0x20B))->ID()));
    EXPECT_TRUE(IsOnLogged(cmx, 1, 0, 0));
    EXPECT_TRUE(Logged("RegisterVolume", cmx->Zone(0), 50));
    EXPECT_TRUE(Logged("RegisterMute", cmx->Zone(0), 0));
    EXPECT_TRUE(Logged("RegisterMute", cmx->Zone(1), 1));
    EXPECT_TRUE(Traced(". Output 2  Input 3 TOS"));
    EXPECT_FALSE(Logged("RegisterVolume", crm->Zone(0), 50));
}

TEST_F(VideoStormTest, ReportsRightAfterTheDriversOwnRouteOrLevelWait) {
    ASSERT_EQ(cmx->SetActiveSource(cmx->Zone(1), cmx->Source(2)), 1);
    ASSERT_EQ(cmx->SetZoneVolume(cmx->Zone(0), 20), 1);
    CCallLog::Clear();
    ASSERT_EQ(Feed("/FC27C\r/FG01128\r"), 1);
    EXPECT_FALSE(CCallLog::Contains("RegisterSourceIsOn"));
    EXPECT_FALSE(CCallLog::Contains("RegisterVolume"));
    EXPECT_TRUE(Logged("RegisterMute", cmx->Zone(0), 0));
    Advance(3001);
    ASSERT_EQ(Feed("/FC27C\r/FG01128M\r"), 1);
    EXPECT_TRUE(SourceOn(cmx, 2, cmx->Source(6)->ID()));
    EXPECT_TRUE(Logged("RegisterVolume", cmx->Zone(0), 50));
    EXPECT_TRUE(Logged("RegisterMute", cmx->Zone(0), 1));
    // The same level again registers nothing; a mute echo is no level.
    CCallLog::Clear();
    ASSERT_EQ(Feed("/FG01128\r/FG01MT\r"), 1);
    EXPECT_FALSE(CCallLog::Contains("RegisterVolume"));
    EXPECT_EQ(TraceCount(".  Muted"), 1);
}

TEST_F(VideoStormTest, RepliesOfOtherUnitsAndOfTheWrongFormAreIgnored) {
    CCallLog::Clear();
    // Unit 3 has no client; "A" is the CRM84's alone, "O" the CRM88's.
    ASSERT_EQ(Feed("/F/F/FC21C\r/FA21D\rO21O\r/FO21O\rC21C\r"), 1);
    EXPECT_FALSE(CCallLog::Contains("RegisterSourceIsOn"));
    EXPECT_FALSE(CCallLog::Contains("RegisterCurrentSource"));
    // A unit powering off registers its outputs off; on again, its poll is due.
    RestartPolls();
    ASSERT_EQ(Feed("/F/FCF3T\r"), 1);
    for (int output = 1; output <= 16; ++output) EXPECT_TRUE(IsOnLogged(wide, output, 0, 1)) << output;
    EXPECT_EQ(wide->UnitPower(), 0);
    ASSERT_EQ(Feed("/F/FCF3F\r"), 1);
    EXPECT_GE(wide->PollTimer().Elapsed(), 60000u);
    EXPECT_LT(cmx->PollTimer().Elapsed(), 60000u);
    // While the unit is off a report registers the route without turning the output on.
    ASSERT_EQ(Feed("/F/FCF3T\r/F/FC31C\r"), 1);
    EXPECT_TRUE(Current(wide, 3, wide->Source(0)->ID()));
}

TEST_F(VideoStormTest, TheMostOverdueClientIsPolledAndAVideoSwitchOvertakingAMatrixAnswersForBoth) {
    RestartPolls();
    Passes();
    EXPECT_TRUE(Commands().empty());
    cmx->PollTimer().SetElapsed(11000);  // overdue by 1000 ms
    dvi->PollTimer().SetElapsed(23000);  // overdue by 3000 ms
    wide->PollTimer().SetElapsed(9500);   // not yet due
    system->IdlePass();
    EXPECT_EQ(link->QueuedCommands(), 1);
    EXPECT_LT(cmx->PollTimer().Elapsed(), 1000u);
    EXPECT_LT(dvi->PollTimer().Elapsed(), 1000u);
    EXPECT_EQ(wide->PollTimer().Elapsed(), 9500u);
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 1 && link->PendingKind() == 0; }));
    EXPECT_EQ(Commands()[0], "STAT");
    // The CMX matrices' cycle is 10 s.
    RestartPolls();
    Advance(10000);
    Passes();
    EXPECT_EQ(Commands().size(), 1u);
    Advance(1);
    ASSERT_TRUE(PassUntil([&] { return Commands().size() >= 2; }));
}

TEST_F(VideoStormTest, AChainThatStopsAnsweringIsMarkedAndRecoversWithItsNextAnswer) {
    ASSERT_EQ(LinkState(), CBridge::kConnected);
    ASSERT_EQ(link->PowerFlag(), 1);
    Sim([](auto& s) { return s.silent = true; });
    RestartPolls();
    cmx->MakePollDue();
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 1; }));
    Advance(1001);
    ASSERT_TRUE(PassUntil([&] { return Traced("Command timed out"); }));
    Advance(3999);
    Passes();
    EXPECT_FALSE(Traced(". No Ping Response"));
    Advance(1);
    ASSERT_TRUE(PassUntil([&] { return Traced(". No Ping Response"); }));
    EXPECT_EQ(LinkState(), CBridge::kNotResponding);
    EXPECT_EQ(link->PowerFlag(), 0);

    Sim([](auto& s) { return s.silent = false; });
    RestartPolls();
    cmx->MakePollDue();
    ASSERT_TRUE(PassUntil([&] { return LinkState() == CBridge::kConnected && link->PowerFlag() == 1; }));
}

TEST_F(VideoStormTest, LinesEndWithCRAndAnOverflowEmptiesTheBuffer) {
    CCallLog::Clear();
    ASSERT_EQ(Feed("/FC4"), 1);
    ASSERT_EQ(Feed("1C\r/FC51C\r"), 1);
    EXPECT_TRUE(SourceOn(cmx, 4, cmx->Source(0)->ID()));
    EXPECT_TRUE(SourceOn(cmx, 5, cmx->Source(0)->ID()));

    EXPECT_EQ(Feed(std::string(512, 'x')), 0);
    EXPECT_TRUE(Asserted(".\\videostormi", 309));
    ASSERT_EQ(Feed(std::string(500, 'x')), 1);
    ASSERT_EQ(Feed("/FC61"), 1);
    EXPECT_FALSE(Asserted(".\\videostormi", 316));
    ASSERT_EQ(Feed(std::string(7, 'x')), 1);
    EXPECT_TRUE(Asserted(".\\videostormi", 316));
    ASSERT_EQ(Feed("\r/FC71C\r"), 1);
    EXPECT_TRUE(SourceOn(cmx, 7, cmx->Source(0)->ID()));
}

}  // namespace

namespace {

// A CRM88 alone (the chain's replies as its interface hands them over, without prefixes).
TEST(VideoStormCRM88, ItsOLinesRegisterRoutesAndAnInputWithoutSourceTurnsTheOutputOn) {
    CCallLog::Enable(true);
    CCallLog::Clear();
    CSystemComponentDef def(10059, "Video Storm CRM88", "", 0, 0);
    CVideoStorm crm88(&def);
    crm88.Install();
    const auto id = [&](int output) { return std::to_string(crm88.ZoneByLogicalID(output)->ID()); };
    crm88.ParseReply("O12O", 4, 0);
    EXPECT_TRUE(CCallLog::Contains("RegisterSourceIsOn(" + id(1) + ", " + std::to_string(crm88.Source(9)->ID()) + ")"));
    crm88.ParseReply("O35D", 4, 0);
    EXPECT_TRUE(CCallLog::Contains("RegisterSourceIsOn(" + id(3) + ", " + std::to_string(crm88.Source(4)->ID()) + ")"));
    crm88.ParseReply("O40", 3, 0);
    EXPECT_TRUE(CCallLog::Contains("RegisterIsOn(" + id(4) + ", 0, 0)"));
    // Coax input 9 is none of its sources; "OK" and other units' lines are no routes.
    crm88.ParseReply("O59D", 4, 0);
    EXPECT_TRUE(CCallLog::Contains("RegisterCurrentSource(" + id(5) + ", -1)"));
    EXPECT_TRUE(CCallLog::Contains("RegisterIsOn(" + id(5) + ", 1, 1)"));
    CCallLog::Clear();
    crm88.ParseReply("OK", 2, 0);
    crm88.ParseReply("O62O", 4, 1);
    crm88.ParseReply("C62C", 4, 0);
    crm88.ParseReply("A62D", 4, 0);
    EXPECT_FALSE(CCallLog::Contains("Register"));
    CCallLog::Enable(false);
}

}  // namespace
