// The second-generation link, receiver and tuners against the TGR-401 simulator on a pseudo-terminal.
#include <string>
#include <vector>

#include "sunfirefixture.h"
#include "varkel/links/deviceinterface.h"

namespace {

using Commands = std::vector<std::string>;

// Drives both zones and the two tuners of the second-generation receiver. Zones and sources are
// indexed from 0 here, while the commands count zones from 1: Zone(1) sends "2MUTEON".
class Sunfire401Test : public SunfireTest {
protected:
    void SetUp() override { Start(); }
    CAudioZone* Zone(int i) { return receiver401->Zone(i); }
    CAudioSource* Source(int i) { return receiver401->Source(i); }
    std::size_t Mark() const { return tgr401.Commands().size(); }
    // Works on one copy of the list, so both iterators belong to the same vector even if the
    // simulator takes another command meanwhile. The mark must come from Mark() on the same
    // simulator.
    Commands Since(std::size_t mark) const {
        const Commands all = tgr401.Commands();
        return Commands(all.begin() + static_cast<std::ptrdiff_t>(mark), all.end());
    }
    // Returns as soon as the count is reached, so surplus commands go unnoticed. Tests that
    // compare the exact list call Settle() first to let any extra ones arrive.
    bool TookSince(std::size_t mark, std::size_t count) {
        return PassUntil([&] { return tgr401.Commands().size() >= mark + count; });
    }
    std::string Selected(int zone, int input) {
        return Call("RegisterCurrentSource", Zone(zone)->ID(), Source(input)->ID());
    }
    // The log line of a tuner's status change. FM values are in tenths of a MHz (1015 is 101.5
    // MHz) and AM values in tenths of a kHz (1100 is 110 kHz).
    static std::string Status(const CAudioTuner* tuner, int id, int value) {
        return "SetStatus(" + std::to_string(tuner->ID()) + ", " + std::to_string(id) + ", " + std::to_string(value) + ")";
    }
};

TEST_F(Sunfire401Test, EveryConnectionStartsWithBroadcastsOnWhateverWasQueued) {
    EXPECT_EQ(tgr401.Commands().front(), "BCASTON");
    // Without an answer to the mute, the zone queries that follow it stay queued, which gives the
    // new connection something to go ahead of.
    tgr401.SetSilent(true);
    receiver401->SetMute(Zone(0), 1);
    ASSERT_TRUE(Took(tgr401, "1MUTEON"));
    receiver401->ClientActivatedZone(Zone(0));
    const std::size_t mark = Mark();
    system->LinkByName("Sunfire401")->Connected(1);
    clock.Advance(600);
    ASSERT_TRUE(TookSince(mark, 1));
    Settle();
    EXPECT_EQ(Since(mark), (Commands{"BCASTON"}));
}

TEST_F(Sunfire401Test, AVolumeCommandWaitsOnlyForAReplyOfItsOwnZone) {
    tgr401.SetSilent(true);
    // Volume 30 goes out in tenths as four digits, "0300". The mute queued behind it shows when
    // the wait ends.
    receiver401->SetZoneVolume(Zone(1), 30);
    receiver401->SetMute(Zone(0), 1);
    ASSERT_TRUE(Took(tgr401, "2VOLMAB0300"));
    // A reply of zone 1 and a tuner report, neither of them from zone 2. The mute is still
    // registered, so such messages are read during the wait; they just do not end it.
    tgr401.SendRaw("~1MUTESTOF\r~TUNERST10150\r");
    ASSERT_TRUE(Logged(Call("RegisterMute", Zone(0)->ID(), 0)));
    Settle();
    EXPECT_EQ(tgr401.Count("1MUTEON"), 0u);
    tgr401.SendRaw("~2VOLMST0300\r");
    EXPECT_TRUE(Took(tgr401, "1MUTEON"));
    EXPECT_TRUE(Traced("> CTS"));
    // Any reply ends the wait for the others; none within 600 ms lets the next go after it.
    receiver401->ExecuteCommand(Zone(0), 0);
    Settle();
    EXPECT_EQ(tgr401.Count("REMOTAB72"), 0u);
    // The simulator is silent, so nothing answers "1MUTEON" and only the time-out can release the
    // key behind it.
    clock.Advance(600);
    EXPECT_TRUE(Took(tgr401, "REMOTAB72"));
    EXPECT_TRUE(Traced("Command timed out"));
}

TEST_F(Sunfire401Test, SelectionsFillTheTemplateAndPowerAnOffZoneOnFirst) {
    // Zone 0 is registered as on and zone 1 as off, so that only the last case needs a power-on
    // before its selection.
    Zone(0)->RegisterIsOn(1, 1);
    Zone(1)->RegisterIsOn(0, 1);
    const std::size_t mark = Mark();
    // Inputs count from 0 and the command from 1, in two digits: input 2 sends "03" and input 8
    // sends "09". Inputs 9, 10 and 11 send the letters SR, TN and FR instead.
    const struct Case {
        int zone;
        int input;
        const char* sent;
    } cases[] = {{0, 2, "1SRCE03"}, {0, 9, "1SRCESR"}, {0, 10, "1SRCETN"}, {0, 11, "1SRCEFR"}, {1, 8, "2SRCE09"}};
    for (const Case& c : cases) {
        EXPECT_EQ(receiver401->SetActiveSource(Zone(c.zone), Source(c.input)), 1);
        EXPECT_TRUE(Took(tgr401, c.sent)) << c.sent;
    }
    EXPECT_EQ(Since(mark), (Commands{"1SRCE03", "1SRCESR", "1SRCETN", "1SRCEFR", "2POWRON", "2SRCE09"}));
    EXPECT_TRUE(CCallLog::Contains(IsOnCall(Zone(1), 1)));
    EXPECT_TRUE(Logged(Selected(1, 8)));
    // A zone's unsent selection gives way to its newer one; a source of another receiver is refused.
    const std::size_t again = Mark();
    // No comm pass runs between these two calls, so the first selection is still unsent when the
    // second replaces it. Input 5 then goes as "1SRCE06".
    receiver401->SetActiveSource(Zone(0), Source(3));
    receiver401->SetActiveSource(Zone(0), Source(5));
    CAudioSource foreign;
    EXPECT_EQ(receiver401->SetActiveSource(Zone(0), &foreign), 0);
    ASSERT_TRUE(TookSince(again, 1));
    Settle();
    EXPECT_EQ(Since(again), (Commands{"1SRCE06"}));
}

TEST_F(Sunfire401Test, SourceReportsWaitTwoSecondsAfterAPowerOnUnlessTheyNameThePendingInput) {
    // An off zone makes the selection power it on, which starts the two seconds.
    Zone(0)->RegisterIsOn(0, 1);
    ASSERT_EQ(receiver401->SetActiveSource(Zone(0), Source(4)), 1);
    EXPECT_TRUE(Logged(Selected(0, 4)));
    // Names input 1 while input 4 is pending, so it is dropped and not kept for later. The same
    // report has to be sent again once the time is over.
    tgr401.FrontPanel({"1SRCE02"});
    Settle();
    EXPECT_FALSE(CCallLog::Contains(Selected(0, 1)));
    clock.Advance(2001);
    tgr401.FrontPanel({"1SRCE02"});
    EXPECT_TRUE(Logged(Selected(0, 1)));
    // A zone digit the receiver lacks changes nothing.
    CCallLog::Clear();
    // The last message is a valid one for zone 1. Once its mute is registered the three before it
    // have been handled, so the absence of their calls means something.
    tgr401.SendRaw("~3SRCEST05\r~3POWRSTON\r~0VOLMST0100\r~1MUTESTON\r");
    ASSERT_TRUE(Logged(Call("RegisterMute", Zone(0)->ID(), 1)));
    for (const char* call : {"RegisterCurrentSource", "RegisterIsOn", "RegisterVolume"})
        EXPECT_FALSE(CCallLog::Contains(call)) << call;
}

TEST_F(Sunfire401Test, ATunerInputReportAsksTheTunerForItsStateWhenTheInputIsConfigured) {
    clock.Advance(2001);
    tgr401.FrontPanel({"1SRCETN"});  // reported as "FM"
    ASSERT_TRUE(Logged(Selected(0, 10)));
    Settle();
    // The selection was registered, but an input that is not configured does not make the receiver
    // query its tuner.
    EXPECT_EQ(tgr401.Count("TUNERST"), 0u);
    Source(10)->SetInputConfigured(1);
    Source(9)->SetInputConfigured(1);
    // Moves to another input and back, so the tuner input is reported as a new selection now that
    // it is configured.
    tgr401.FrontPanel({"1SRCE01", "1SRCETN"});
    ASSERT_TRUE(Took(tgr401, "TUNERST"));
    EXPECT_TRUE(Logged(Status(tuner401, 3103, 1015)));
    tgr401.FrontPanel({"2SRCESR"});
    ASSERT_TRUE(Logged(Selected(1, 9)));
    ASSERT_TRUE(Took(tgr401, "SRCHLST"));  // after the short name
    ASSERT_TRUE(PassUntil([&] { return sirius->m_strStation == "Real Jazz"; }));
    // The last five commands taken: channel, short name, artist and title, then the long name.
    EXPECT_EQ(Since(Mark() - 5), (Commands{"SIRCHST", "SRCHSST", "SRARTST", "SRTTLST", "SRCHLST"}));
    EXPECT_TRUE(Logged(Status(sirius, 3105, 12)));
    EXPECT_EQ(sirius->m_strArtist, "Miles Davis");
    EXPECT_EQ(sirius->m_strTitle, "So What");
}

TEST_F(Sunfire401Test, ToneStepsRunFromMinusToPlusFourteen) {
    // Values from 0 to 100 map to steps from -14 to +14 with 50 at zero, so 100 sends "+14", 75
    // stands for "+07" and 0 sends "-14". Attribute 0 is bass and 1 is treble; 3 is refused.
    receiver401->AdjustSound(Zone(0), 0, 100);
    receiver401->AdjustSound(Zone(0), 1, 0);
    // The same step again, which must not be sent a second time; the count after Settle() checks
    // that.
    receiver401->AdjustSound(Zone(0), 1, 0);
    EXPECT_EQ(receiver401->AdjustSound(Zone(0), 3, 0), 0);
    ASSERT_TRUE(Took(tgr401, "1TREBAB-14"));
    EXPECT_EQ(tgr401.Count("1BASSAB+14"), 1u);
    Settle();
    EXPECT_EQ(tgr401.Count("1TREBAB-14"), 1u);
    EXPECT_NE(Zone(0)->SoundAttrib(0), 100);  // the receiver's answers come within 800 ms
    // Passes the 800 ms after the controller's own change, so that the front panel's reports are
    // registered.
    clock.Advance(801);
    tgr401.FrontPanel({"1BASSAB+07", "1TREBAB-14"});
    ASSERT_TRUE(PassUntil([&] { return Zone(0)->SoundAttrib(0) == 75; }));
    tgr401.FrontPanel({"1TREBAB+00"});
    ASSERT_TRUE(PassUntil([&] { return Zone(0)->SoundAttrib(1) == 50; }));
    EXPECT_TRUE(CCallLog::Contains("BroadcastZoneSoundAttribs"));
}

TEST_F(Sunfire401Test, RemoteKeysListenModesAndZoneCommandsOfBothZones) {
    const std::size_t mark = Mark();
    EXPECT_EQ(receiver401->ExecuteCommand(Zone(1), 20), 1);
    EXPECT_EQ(receiver401->ExecuteCommand(Zone(0), 2), 1);
    EXPECT_EQ(receiver401->ExecuteCommand(Zone(0), 21), 1);
    // Built on the same receiver but not one of its two zones, so a command for it is refused.
    CAudioZone stranger(receiver401);
    EXPECT_EQ(receiver401->ExecuteCommand(&stranger, 0), 0);
    EXPECT_EQ(receiver401->ExecuteListenMode(nullptr, Zone(1), 0, 3), 1);
    receiver401->ZoneCommand(Zone(1), 5019, 0, 0);
    receiver401->ZoneCommand(Zone(0), 5051, 0, 0);
    receiver401->ClientActivatedZone(Zone(1));
    ASSERT_TRUE(TookSince(mark, 9));
    Settle();
    // The three ExecuteCommand calls that returned 1 and the listen mode account for only three of
    // these nine commands, so a result of 1 does not prove that a command of its own went out.
    EXPECT_EQ(Since(mark), (Commands{"REMOTAB170", "REMOTAB146", "DLBHPON", "2MUTEON", "1POWROF", "2SRCEST", "2POWRST",
                                     "2VOLMST", "2MUTEST"}));
    EXPECT_TRUE(CCallLog::Contains(IsOnCall(Zone(0), 0)));
    receiver401->ZoneCommand(nullptr, 5019, 0, 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(sunfire401, 408)"));
}

TEST_F(Sunfire401Test, TheAMFMTunerUsesTheZonesBandKeysAndRaisesItsChangedFlagOnceAfterASeek) {
    EXPECT_EQ(tuner401->SeekUp(nullptr), 0);  // off
    tuner401->TunerOn();
    const std::size_t mark = Mark();
    // The key depends on the zone: FM sends REMOTAB61 for the second zone and REMOTAB79 when no
    // zone is given.
    EXPECT_EQ(tuner401->TunerAM(Zone(1)), 1);
    EXPECT_TRUE(Logged(Status(tuner401, 3102, 10100)));
    EXPECT_EQ(tuner401->TunerFM(nullptr), 1);
    // 1099 is still taken as FM and sent in hundredths of a MHz, "10990". From 1100 on the value
    // is AM and sent in kHz, "00110".
    EXPECT_EQ(tuner401->TuneTo(1099, 0, nullptr), 1);
    EXPECT_EQ(tuner401->TuneTo(1100, 0, nullptr), 1);  // 110 kHz
    ASSERT_TRUE(Logged(Status(tuner401, 3102, 1100)));
    EXPECT_EQ(tuner401->TunerFM(Zone(1)), 1);
    ASSERT_TRUE(TookSince(mark, 5));
    const std::string changed = "MarkChanged(" + std::to_string(tuner401->ID()) + ")";
    CCallLog::Clear();
    EXPECT_EQ(tuner401->SeekUp(nullptr), 1);
    // The seek's three reports: 110.1, 110.3, 110.5 MHz.
    ASSERT_TRUE(Logged(Status(tuner401, 3103, 1105)));
    Settle();
    // The reports have arrived, but the flag waits until the frequency has been quiet for a while,
    // so one seek raises it once and not three times.
    EXPECT_FALSE(CCallLog::Contains(changed));
    clock.Advance(501);
    EXPECT_TRUE(Logged(changed));
    Settle();
    EXPECT_EQ(CCallLog::Count(changed), 1);
    EXPECT_EQ(Since(mark), (Commands{"REMOTAB60", "REMOTAB79", "TUNERAB10990", "TUNERAB00110", "REMOTAB61", "TUNSKUP"}));
    // Reports between the bands change nothing.
    CCallLog::Clear();
    // 5000 fits neither band and is ignored. 1710 is AM and becomes 17100; seeing it registered
    // shows that the message before it was handled.
    tgr401.SendRaw("~TUNERST05000\r~TUNERST01710\r");
    EXPECT_TRUE(Logged(Status(tuner401, 3102, 17100)));
    EXPECT_FALSE(CCallLog::Contains(Status(tuner401, 3103, 500)));
}

TEST_F(Sunfire401Test, TheSiriusTunerTunesChannelsWithAGapAndKeepsItsTexts) {
    sirius->TunerOn();
    EXPECT_EQ(sirius->TunerFM(nullptr), 1);
    EXPECT_EQ(sirius->SeekUp(nullptr), 0);
    const std::size_t mark = Mark();
    EXPECT_EQ(sirius->TuneTo(20, 0, nullptr), 1);
    // Queued behind the channel command to show how long that one holds the queue, even after its
    // reply has come.
    receiver401->SetMute(Zone(0), 1);
    ASSERT_TRUE(Took(tgr401, "SIRCHAB020"));
    ASSERT_TRUE(PassUntil([&] { return sirius->m_strStation == "Rock"; }));
    EXPECT_TRUE(Logged(Status(sirius, 3105, 20)));
    Settle();
    EXPECT_EQ(tgr401.Count("1MUTEON"), 0u);  // the channel's gap holds it
    clock.Advance(300);
    EXPECT_TRUE(Took(tgr401, "1MUTEON"));
    EXPECT_EQ(Since(mark).front(), "SIRCHAB020");
    ASSERT_TRUE(PassUntil([&] { return sirius->m_strStation == "Classic Rock"; }));  // the long name asked for
    // A long name of four spaces leaves the station name as it was.
    tgr401.SendRaw("~SRCHLST    \r~SRMSGSTNews\r");
    ASSERT_TRUE(PassUntil([&] { return sirius->m_strStation == "News"; }));
    // The artist comes after the blank name, so once it is "Bowie" the blank name has been handled
    // and "News" must still stand.
    tgr401.SendRaw("~SRCHLST    \r~SRARTSTBowie\r");
    ASSERT_TRUE(PassUntil([&] { return sirius->m_strArtist == "Bowie"; }));
    EXPECT_EQ(sirius->m_strStation, "News");
}

}  // namespace
