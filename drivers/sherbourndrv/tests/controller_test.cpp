// The PT-7010A controller against the simulated device: selections, volumes, listen modes and
// extra commands on the wire, the status polls, and the device's answers as zone state.
#include <algorithm>

#include "sherbournfixture.h"
#include "varkel/audio/tablayoutmanager.h"

namespace {

// Start leaves two commands on the wire, so the totals given to Exchange and SentAfter begin
// there: Exchange(4) followed by SentAfter(2) looks at the first two commands of the test itself.
class SherbournController : public SherbournTest {
protected:
    void SetUp() override { Start(); }
    std::size_t Polls(const char* code) const { return sim.Count(code); }
    // The zone is on (the device's answer registered).
    void TurnOn(CAudioZone* zone) {
        ASSERT_EQ(pt->ZoneCommand(zone, 5050, 0, 0), 1);
        ASSERT_TRUE(PassUntil([&] { return zone->IsOn(); }));
        // Lets the status query that follows the power-on answer pass, so it is not counted among
        // the commands of the test.
        Quiet();
    }
};

// The command carries two digits, so 150 goes out as 99, and a single-digit level is padded to
// "07".
TEST_F(SherbournController, VolumesAreCappedAndANewerOneReplacesTheQueuedOne) {
    EXPECT_EQ(pt->SetZoneVolume(main, 150), 1);
    EXPECT_EQ(pt->SetZoneVolume(zone2, 7), 1);
    ASSERT_TRUE(Exchange(4));
    EXPECT_EQ(SentAfter(2), (Texts{"11U99", "13V07"}));
    EXPECT_EQ(sim.ZoneState(1).volume, qmtest::Pt7010aSimulator::Units(7));

    // A silent device leaves "11D" unanswered, which keeps the later volumes in the queue where
    // they can replace one another.
    sim.SetSilent(true);
    pt->ExecuteCommand(main, 0);  // holds the line
    ASSERT_TRUE(Exchange(5));
    for (int percent : {10, 20, 30}) pt->SetZoneVolume(main, percent);
    pt->SetZoneVolume(zone2, 5);
    sim.SetSilent(false);
    // Supplies by hand the answer the silent device withheld, which ends the reply wait and
    // releases the queue.
    sim.Report({"11D"});
    ASSERT_TRUE(Exchange(7));
    // Of 10, 20 and 30 the last survives, and Zone 2's volume stays beside it: a replacement
    // removes commands of its own zone, not the other's.
    EXPECT_EQ(SentAfter(5), (Texts{"11U30", "13V05"}));
}

TEST_F(SherbournController, ASelectionTurnsTheZoneOnFirstAndStretchesThePoll) {
    ASSERT_EQ(pt->SetActiveSource(main, pt->Source(6)), 1);
    EXPECT_TRUE(main->IsOn());
    // The power-on answer asks for the status; then the poll waits four seconds once.
    ASSERT_TRUE(Exchange(5));
    EXPECT_EQ(SentAfter(2), (Texts{"112", "114", "14M"}));
    EXPECT_EQ(main->ActiveSourceID(), pt->Source(6)->ID());
    EXPECT_TRUE(Traced(". Source CD"));
    const std::size_t polls = Polls("14M");
    // 3000 ms lies inside the stretched wait and 1001 more passes its end at 4001. The next poll
    // then comes after another 1001 ms, back at the usual second.
    Advance(3000);
    Quiet();
    EXPECT_EQ(Polls("14M"), polls);
    Advance(1001);
    ASSERT_TRUE(Exchange(6));
    EXPECT_EQ(Polls("14M"), polls + 1);
    Advance(1001);
    ASSERT_TRUE(Exchange(7));
    EXPECT_EQ(Polls("14M"), polls + 2);

    // A zone that is on gets the selection alone; Zone 2 has no "8 CHANNEL".
    ASSERT_EQ(pt->SetActiveSource(main, pt->Source(1)), 1);
    ASSERT_TRUE(Exchange(8));
    EXPECT_EQ(SentAfter(7), (Texts{"117"}));
    EXPECT_EQ(pt->SetActiveSource(zone2, pt->Source(9)), 0);
    EXPECT_EQ(pt->SetActiveSource(zone2, pt->Source(2)), 1);
    ASSERT_TRUE(Exchange(11));
    EXPECT_EQ(SentAfter(8), (Texts{"13N", "13A", "14N"}));
}

// The zone is turned on first, so the selection needs no power command, whose answer would ask for
// the status again. Both queries wait behind "11D" when the selection is made, and "114" alone
// must follow.
TEST_F(SherbournController, ASelectionDropsTheStatusQueriesQueuedBeforeIt) {
    TurnOn(main);
    sim.SetSilent(true);
    pt->ExecuteCommand(main, 0);  // holds the line
    ASSERT_TRUE(PassUntil([&] { return sim.Count("11D") == 1; }));
    const std::size_t before = Sent();
    pt->ClientActivatedZone(main);
    pt->ClientActivatedZone(zone2);
    ASSERT_EQ(pt->SetActiveSource(main, pt->Source(6)), 1);
    sim.SetSilent(false);
    sim.Report({"11D"});
    ASSERT_TRUE(Exchange(before + 1));
    Quiet();
    EXPECT_EQ(SentAfter(before), (Texts{"114"}));
}

TEST_F(SherbournController, PollsAskForZone2OnlyWhenItIsOnATab) {
    // The counts are compared with these starting values, because Start may already have caused
    // queries.
    const std::size_t main0 = Polls("14M"), zone0 = Polls("14N");
    Advance(1001);
    ASSERT_TRUE(Exchange(Sent() + 1));
    EXPECT_EQ(Polls("14M"), main0 + 1);
    EXPECT_EQ(Polls("14N"), zone0);
    EXPECT_TRUE(Traced("POSTING STATUS QUERIES"));
    CTabLayoutManager::Instance().AddTabID(zone2->ID());
    Advance(1001);
    ASSERT_TRUE(Exchange(Sent() + 2));
    EXPECT_EQ(Polls("14M"), main0 + 2);
    EXPECT_EQ(Polls("14N"), zone0 + 1);
}

TEST_F(SherbournController, StatusMessagesRegisterPowerSourceAndVolume) {
    struct Case {
        Zone state;
        int on;
        int input;  // the source registered, -1 none
        int volume;
    };
    // Volumes come back as whole percentages, rounded down: 100 units are 10.4 % and register as
    // 10, 47 are 4.9 % and register as 4.
    const Case cases[] = {
        {{true, '0', 960, false}, 1, 6, 100},  // CD at full volume
        {{true, '8', 480, false}, 1, 2, 50},   // SAT
        {{true, '7', 100, false}, 1, -1, 10},  // VID 1, which is not wired
        {{false, '9', 47, false}, 0, -1, 4},   // off: no source
    };
    for (int zone : {0, 1}) {
        CAudioZone* target = pt->Zone(zone);
        for (const Case& c : cases) {
            sim.SetZone(zone, c.state);
            pt->ClientActivatedZone(target);
            ASSERT_TRUE(PassUntil([&] { return Logged("RegisterVolume", target, c.volume); })) << c.volume;
            // Cleared after each case, so the next wait cannot be met by a volume logged earlier.
            CCallLog::Clear();
            EXPECT_EQ(target->IsOn(), c.on);
            EXPECT_EQ(target->ActiveSourceID(), c.input < 0 ? -1 : pt->Source(c.input)->ID()) << c.volume;
        }
    }
}

TEST_F(SherbournController, MuteAndPowerFollowTheDevice) {
    sim.FrontPanelMute(0, true);
    ASSERT_TRUE(PassUntil([&] { return main->MuteState() == 1; }));
    sim.FrontPanelMute(1, true);
    ASSERT_TRUE(PassUntil([&] { return zone2->MuteState() == 1; }));
    CCallLog::Clear();
    sim.FrontPanelMute(0, true);  // already muted: nothing new
    // This message arrives after the repeated mute, so once the unmute shows, the repeat has been
    // handled and its absence from the log means something.
    sim.FrontPanelMute(0, false);
    ASSERT_TRUE(PassUntil([&] { return main->MuteState() == 0; }));
    EXPECT_EQ(CCallLog::Count(Call("RegisterMute", main->ID(), 1)), 0);

    // Off keeps the source the zone returns to.
    ASSERT_EQ(pt->SetActiveSource(main, pt->Source(1)), 1);
    ASSERT_TRUE(PassUntil([&] { return main->ActiveSourceID() == pt->Source(1)->ID(); }));
    ASSERT_EQ(pt->ZoneCommand(main, 5051, 0, 0), 1);
    // Checked straight after the command; the zone itself goes off when the device's answer
    // arrives.
    EXPECT_EQ(main->m_nSavedSourceIndex, 1);
    ASSERT_TRUE(PassUntil([&] { return !main->IsOn(); }));
    EXPECT_TRUE(Traced(". MainZone PowerOff"));
    EXPECT_EQ(pt->ZoneCommand(main, 5019, 0, 0), 0);
    EXPECT_EQ(pt->ZoneCommand(nullptr, 5050, 0, 0), 0);
    EXPECT_TRUE(Asserted("sherbournPT", 414));
}

// The refused calls use the first index past each list: option 17 of 17, category 1 of 1, command
// 13 of 13. They send nothing, so three commands follow the first two.
TEST_F(SherbournController, ListenModesAndExtraCommandsSendTheirCodes) {
    EXPECT_EQ(pt->ExecuteListenMode(nullptr, main, 0, 5), 1);
    EXPECT_EQ(pt->ExecuteListenMode(nullptr, main, 0, 17), 0);
    EXPECT_EQ(pt->ExecuteListenMode(nullptr, main, 1, 0), 0);
    EXPECT_EQ(pt->ExecuteCommand(main, 2), 1);
    EXPECT_EQ(pt->ExecuteCommand(main, 13), 0);
    EXPECT_EQ(pt->ExecuteCommand(main, 12), 1);
    ASSERT_TRUE(Exchange(5));
    Quiet();
    EXPECT_EQ(SentAfter(2), (Texts{"13J", "11s", "147"}));
    EXPECT_TRUE(Traced("set listen mode: Source Direct"));
}

// The added zone has index 2, for which there are no codes: a selection is reported and refused,
// and a volume is refused.
TEST_F(SherbournController, AZoneBeyondZone2IsReported) {
    pt->AddZone(new CAudioZone(pt));
    EXPECT_EQ(pt->SetActiveSource(pt->Zone(2), pt->Source(1)), 0);
    EXPECT_TRUE(Asserted("sherbournPT", 325));
    EXPECT_EQ(pt->SetZoneVolume(pt->Zone(2), 10), 0);
}

// Has no SetUp of its own that calls Start, so the test can start the house with two controllers.
class SherbournTwoControllers : public SherbournTest {};

TEST_F(SherbournTwoControllers, ASecondControllerLinkingTheTunerIsReported) {
    Start(2);
    EXPECT_TRUE(Asserted("sherbournPT", 958));
}

}  // namespace
