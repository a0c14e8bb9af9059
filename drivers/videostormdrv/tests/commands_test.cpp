// The matrices' and the video switch's commands as they reach the chain's simulator: each behind
// its unit's prefixes, the route texts of every type, levels, mutes, outputs off and the global
// commands.
#include "drivers/videostormdrv/tests/videostormfixture.h"

namespace {

using Strings = std::vector<std::string>;

TEST_F(VideoStormTest, RoutesGoToTheirUnitInTheTextOfItsType) {
    // CRM84 at unit 0: its mode text has no prefix; an optical input ends with "O".
    const int optical2 = SourceWithInput(crm, 0x202);
    ASSERT_EQ(crm->SetActiveSource(crm->Zone(1), crm->Source(optical2)), 1);
    EXPECT_TRUE(SourceOn(crm, 2, crm->Source(optical2)->ID()));
    // CMX88 as controller 1, a coax input.
    ASSERT_EQ(cmx->SetActiveSource(cmx->Zone(2), cmx->Source(0)), 1);
    // CMX1616V as controller 2: output 12 to optical input 10.
    ASSERT_EQ(wide->SetActiveSource(wide->Zone(11), wide->Source(SourceWithInput(wide, 0x20A))), 1);
    ASSERT_TRUE(Took(6));
    EXPECT_EQ(Commands(), (Strings{"C3F", "V22O", "/FCF4F", "/FV31D", "/F/FCF4F", "/F/FV1210"}));
    EXPECT_TRUE(Sim([](auto& s) { return s.units[2].inputs[11] == 2 && s.units[2].kinds[11] == 'O'; }));
    EXPECT_TRUE(Traced("SetActiveSource Output 2 Input 2 TOS"));
    EXPECT_TRUE(Traced("SetActiveSource Output 3 Input 1 Coax"));

    CAudioZone stranger(nullptr);
    EXPECT_EQ(cmx->SetActiveSource(&stranger, cmx->Source(0)), 0);
    EXPECT_EQ(cmx->SetActiveSource(cmx->Zone(0), crm->Source(0)), 0);
    EXPECT_EQ(cmx->SetMute(&stranger, 1), 0);
    EXPECT_EQ(cmx->SetZoneVolume(&stranger, 1), 0);
    EXPECT_EQ(link->QueuedCommands(), 0);
}

TEST_F(VideoStormTest, AUnitThatIsOffIsPoweredOnBeforeTheRoute) {
    ASSERT_EQ(Feed("/FCF3T\r"), 1);
    EXPECT_EQ(cmx->UnitPower(), 0);
    EXPECT_TRUE(IsOnLogged(cmx, 8, 0, 1));
    ASSERT_EQ(cmx->SetActiveSource(cmx->Zone(0), cmx->Source(9)), 1);
    ASSERT_TRUE(CommUntil([&] { return Commands().size() == 1; }));
    // The power-on holds the next command for 1500 ms.
    Advance(1499);
    CommPasses();
    EXPECT_EQ(Commands(), Strings{"/FCF3F"});
    Advance(1);
    ASSERT_TRUE(Took(3));
    EXPECT_EQ(Commands(), (Strings{"/FCF3F", "/FCF4F", "/FV12O"}));
    EXPECT_TRUE(Sim([](auto& s) { return s.units[1].power; }));

    // The CRM84 powers on in its own text.
    ASSERT_EQ(Feed("C4T\r"), 1);
    EXPECT_EQ(crm->UnitPower(), 0);
    ASSERT_EQ(crm->SetActiveSource(crm->Zone(0), crm->Source(0)), 1);
    ASSERT_TRUE(CommUntil([&] { return Commands().size() == 4; }));
    Advance(1500);
    ASSERT_TRUE(Took(6));
    EXPECT_EQ(Commands()[3], "C4F");
}

TEST_F(VideoStormTest, ALevelGoesOnlyWhenItChangesAndANewerOneReplacesTheQueuedOne) {
    ASSERT_EQ(cmx->SetZoneVolume(cmx->Zone(0), 40), 1);
    ASSERT_EQ(cmx->SetZoneVolume(cmx->Zone(0), 40), 1);
    EXPECT_EQ(link->QueuedCommands(), 1);
    EXPECT_TRUE(Traced("SetVolume 40  102"));
    ASSERT_EQ(cmx->SetZoneVolume(cmx->Zone(0), 60), 1);
    // The same output of another unit is another key.
    ASSERT_EQ(wide->SetZoneVolume(wide->Zone(0), 60), 1);
    EXPECT_EQ(link->QueuedCommands(), 2);
    ASSERT_EQ(cmx->SetMute(cmx->Zone(2), 1), 1);
    ASSERT_EQ(cmx->SetMute(cmx->Zone(2), 0), 1);
    ASSERT_TRUE(Took(4));
    EXPECT_EQ(Commands(), (Strings{"/FG01153", "/F/FG01153", "/FG03MT", "/FG03MF"}));
    EXPECT_TRUE(Sim([](auto& s) { return s.units[1].levels[0] == 153 && !s.units[1].muted[2]; }));
}

TEST_F(VideoStormTest, AnOutputOffMutesTheCMXOutputAndRoutesTheCRMsUnfedInput) {
    ASSERT_EQ(cmx->SetActiveSource(cmx->Zone(2), cmx->Source(1)), 1);
    ASSERT_EQ(cmx->ZoneCommand(cmx->Zone(2), CAudioZoneCtlr::kCmdZoneOff, 0, 0), 1);
    EXPECT_EQ(cmx->Zone(2)->m_nSavedSourceIndex, 1);
    EXPECT_TRUE(IsOnLogged(cmx, 3, 0, 1));
    ASSERT_EQ(wide->ZoneCommand(wide->Zone(9), CVideoStorm::kCmdOutputOff, 0, 0), 1);
    ASSERT_TRUE(Took(6));
    EXPECT_EQ(Commands(), (Strings{"/FCF4F", "/FV32D", "/FCF4F", "/FV300D", "/F/FCF4F", "/F/FV1000"}));
    EXPECT_TRUE(Traced("Turn Output 3 Off"));

    // The CRM's output takes the last input nothing feeds; with every input fed nothing happens.
    crm->Source(12)->SetInputConfigured(0);
    ASSERT_EQ(crm->ZoneCommand(crm->Zone(3), CAudioZoneCtlr::kCmdZoneOff, 0, 0), 1);
    ASSERT_TRUE(Took(8));
    EXPECT_EQ(Commands()[7], "V45O");
    crm->Source(12)->SetInputConfigured(1);
    EXPECT_EQ(crm->ZoneCommand(crm->Zone(3), CAudioZoneCtlr::kCmdZoneOff, 0, 0), 0);

    // Zone on registers it and applies its default source; a null zone is reported.
    ASSERT_EQ(cmx->ZoneCommand(cmx->Zone(4), CAudioZoneCtlr::kCmdZoneOn, 0, 0), 1);
    EXPECT_TRUE(IsOnLogged(cmx, 5, 1, 1));
    EXPECT_TRUE(SourceOn(cmx, 5, cmx->Source(0)->ID()));
    EXPECT_EQ(cmx->ZoneCommand(nullptr, CAudioZoneCtlr::kCmdZoneOff, 0, 0), 0);
    EXPECT_TRUE(Asserted(".\\videostorm", 472));
}

TEST_F(VideoStormTest, TheCMXGlobalCommandsSwitchTheUnitAndMakeItsPollDue) {
    RestartPolls();
    ASSERT_EQ(cmx->ExecuteGlobalCommand(0), 1);
    EXPECT_GE(cmx->PollTimer().Elapsed(), 60000u);
    ASSERT_TRUE(Took(1));
    EXPECT_EQ(Commands(), Strings{"/FCF3T"});
    EXPECT_FALSE(Sim([](auto& s) { return s.units[1].power; }));
    // Held 600 ms after it.
    ASSERT_EQ(cmx->ExecuteGlobalCommand(1), 1);
    CommPasses();
    EXPECT_EQ(Commands().size(), 1u);
    Advance(600);
    ASSERT_TRUE(Took(2));
    EXPECT_EQ(Commands()[1], "/FCF3F");
    EXPECT_EQ(cmx->ExecuteGlobalCommand(2), 1);
    EXPECT_EQ(link->QueuedCommands(), 0);
}

TEST_F(VideoStormTest, RecordsCarryOnePrefixAPerUnitUpToFour) {
    link->Queue(4, "STAT");
    link->Queue(5, "STAT");
    EXPECT_TRUE(Asserted(".\\videostormi", 33));
    EXPECT_EQ(link->QueuedCommands(), 1);
    ASSERT_TRUE(Took(1));
    EXPECT_EQ(Commands(), Strings{"/F/F/F/FSTAT"});
}

TEST_F(VideoStormTest, TheVideoSwitchRoutesWithoutPrefixAndPowersOnWhileTheChainIsOff) {
    ASSERT_EQ(link->PowerFlag(), 1);
    ASSERT_EQ(dvi->SetActiveSource(dvi->Zone(0), dvi->Source(2)), 1);
    ASSERT_EQ(dvi->SetActiveSource(dvi->Zone(0), dvi->Source(7)), 1);
    ASSERT_TRUE(Took(2));
    EXPECT_EQ(Commands(), (Strings{"H03D", "H02O"}));
    EXPECT_TRUE(Sim([](auto& s) { return s.videoInput == 2 && s.videoBoosted; }));
    EXPECT_TRUE(Traced("SetActiveSource HDMI/DVI output, source idx 12"));

    ASSERT_EQ(Feed("/F/FCF3T\r"), 1);
    EXPECT_EQ(link->PowerFlag(), 0);
    ASSERT_EQ(dvi->SetActiveSource(dvi->Zone(0), dvi->Source(4)), 1);
    ASSERT_TRUE(CommUntil([&] { return Commands().size() == 3; }));
    Advance(2500);
    ASSERT_TRUE(Took(4));
    EXPECT_EQ(Commands()[2], "C4F");
    EXPECT_EQ(Commands()[3], "H05D");

    // An input id the switch lacks, another zone, a null zone.
    dvi->Source(0)->SetInputID(7);
    EXPECT_EQ(dvi->SetActiveSource(dvi->Zone(0), dvi->Source(0)), 0);
    CAudioZone stranger(nullptr);
    EXPECT_EQ(dvi->SetActiveSource(&stranger, dvi->Source(1)), 1);
    EXPECT_TRUE(Asserted(".\\videostormdvi", 162));
    EXPECT_EQ(dvi->ZoneCommand(nullptr, CAudioZoneCtlr::kCmdZoneOn, 0, 0), 0);
    EXPECT_TRUE(Asserted(".\\videostormdvi", 216));
}

}  // namespace
