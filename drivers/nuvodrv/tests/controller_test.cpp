// The controller against the simulated controller: start-up, zone operations and their records.
#include <gtest/gtest.h>

#include "nuvofixture.h"
#include "platform/clock.h"

namespace {

TEST_F(NuvoTest, FirstIdleSendsVersionPollsEveryZoneAndSetsTheClock) {
    platform::SystemTime now{};
    // The single-digit month, day, hour and minute make the zero padding of the clock text
    // visible.
    now.wYear = 2026;
    now.wMonth = 3;
    now.wDay = 7;
    now.wHour = 9;
    now.wMinute = 5;
    clock.SetLocalTime(now);
    Start(CNuvo::kGC8);
    SettleStart();
    const Lines sent = Sent();
    // This has to stop the test when too little was sent, because the next check takes iterators
    // to the third element.
    ASSERT_GE(sent.size(), 4u);
    // Order is checked for the first three commands only; the polls after them are just counted.
    EXPECT_EQ(Lines(sent.begin(), sent.begin() + 3), (Lines{"*CFGDELAY50", "CFGTIME2026,03,07,09,05", "*VER"}));
    EXPECT_EQ(Count(Zone(1, "STATUS?")), 1);
    EXPECT_EQ(Count(Zone(8, "EQ?", true)), 1);
    EXPECT_EQ(Count(Zone(8, "STATUS?", true)), 1);
    EXPECT_EQ(Sim([](auto& s) { return s.clockText; }), "2026,03,07,09,05");
    // Comparing only the first 15 characters covers the name of the call and leaves the later
    // arguments open.
    EXPECT_TRUE(Logged(Call("RegisterIsOn", ZoneAt(0)->ID(), 0).substr(0, 15)));
    EXPECT_NE(TraceLog().find(". > clear query z8"), std::string::npos);

    // The clock again after an hour; the GC family is not polled on a timer.
    const std::size_t mark = Sent().size();
    // One millisecond more than an hour, which moves the clock from 09:05 to 10:05.
    clock.Advance(3600001);
    ASSERT_TRUE(Took("CFGTIME2026,03,07,10,05"));
    Passes(10);
    EXPECT_EQ(SentSince(mark), Lines{"CFGTIME2026,03,07,10,05"});
}

TEST_F(NuvoTest, TwoDigitFamilyIsPolledEveryTwentySecondsOrFiveLaterWhenBusy) {
    Start(CNuvo::kEssentia);
    SettleStart();
    EXPECT_EQ(Count(Zone(6, "CONSR")), 1);
    EXPECT_EQ(Count(Zone(6, "SETSR")), 0);  // the Essentia's full poll is CONSR alone
    // One millisecond beyond the 20 seconds; the 2 below asks for the second CONSR, as start-up
    // has already sent one.
    clock.Advance(20001);
    ASSERT_TRUE(Took(Zone(6, "CONSR"), 2));

    // Busy at the moment of the poll: tried again 5 s later.
    Passes(20);
    clock.Advance(20001);
    // The volume is queued when the poll is due but before the idle call, so that call finds the
    // line busy. This family sends 50 percent as VOL39.
    nuvo->SetZoneVolume(ZoneAt(0), 50);
    nuvo->OnComponentIdle();
    ASSERT_TRUE(Took(Zone(1, "VOL39")));
    Passes(20);
    EXPECT_EQ(Count(Zone(6, "CONSR")), 2);
    // After 4000 ms there must still be no third poll; the further 1001 ms below take the wait
    // just past five seconds.
    clock.Advance(4000);
    Passes(20);
    EXPECT_EQ(Count(Zone(6, "CONSR")), 2);
    clock.Advance(1001);
    ASSERT_TRUE(Took(Zone(6, "CONSR"), 3));
}

TEST_F(NuvoTest, VolumeLevelsOfEachFamily) {
    struct Case {
        int type, percent;
        const char* level;
        int stored;
    };
    // The level is an attenuation, so 100 percent is 00. On the GC8 the scale ends at 79 and 50
    // percent gives 40. On the Concerto it ends at 78, so 33 percent leaves 67 percent of 78, sent
    // as 52, and the stored value is negative.
    for (const Case c : {Case{CNuvo::kGC8, 0, "VOL79", 79}, {CNuvo::kGC8, 100, "VOL00", 0}, {CNuvo::kGC8, 50, "VOL40", 40},
                         {CNuvo::kConcerto, 0, "VOL78", -78}, {CNuvo::kConcerto, 100, "VOL00", 0},
                         {CNuvo::kConcerto, 33, "VOL52", -52}}) {
        Start(c.type);
        SettleStart();
        EXPECT_EQ(nuvo->SetZoneVolume(ZoneAt(2), c.percent), 1);
        EXPECT_EQ(ZoneAt(2)->m_nLastDeviceVolume, c.stored) << c.type << " " << c.percent;
        EXPECT_TRUE(Took(Zone(3, c.level))) << c.type << " " << c.percent;
        // Each case starts a core with its own controller type, so the running one has to be
        // stopped first.
        StopCore();
    }
}

TEST_F(NuvoTest, ToneInEachFamilysRangeAndForm) {
    struct Case {
        int type, which, value;
        std::string sent;
    };
    // Values from 0 to 100 span -18 to +18 on the GC8 and -12 to +12 on the other two, with 50 as
    // +00 in the middle.
    for (const Case& c : {Case{CNuvo::kGC8, 0, 50, Zone(2, "BASS+00", true)}, {CNuvo::kGC8, 1, 0, Zone(2, "TREB-18", true)},
                          {CNuvo::kGC8, 0, 100, Zone(2, "BASS+18", true)}, {CNuvo::kEssentia, 0, 0, Zone(2, "BASS-12")},
                          {CNuvo::kEssentia, 1, 50, Zone(2, "TREB+00")}, {CNuvo::kConcerto, 1, 100, Zone(2, "TREB+12")}}) {
        Start(c.type);
        SettleStart();
        EXPECT_EQ(nuvo->AdjustSound(ZoneAt(1), c.which, c.value), 1);
        EXPECT_TRUE(Took(c.sent)) << c.sent;
        // Only 0 for bass and 1 for treble are accepted; another selector or a null zone gives 0.
        EXPECT_EQ(nuvo->AdjustSound(ZoneAt(1), 2, 50), 0);
        EXPECT_EQ(nuvo->AdjustSound(nullptr, 0, 50), 0);
        StopCore();
    }
}

// A newer volume replaces the zone's queued volume only; its queued bass and treble stay.
TEST_F(NuvoTest, NewerCommandsReplaceOnlyTheirOwnKind) {
    Start(CNuvo::kGC8);
    SettleStart();
    const std::size_t mark = Sent().size();
    nuvo->SetZoneVolume(ZoneAt(0), 10);
    nuvo->AdjustSound(ZoneAt(0), 0, 100);
    nuvo->AdjustSound(ZoneAt(0), 1, 0);
    nuvo->SetZoneVolume(ZoneAt(1), 20);
    nuvo->SetZoneVolume(ZoneAt(0), 30);
    nuvo->AdjustSound(ZoneAt(0), 0, 0);
    // The last command expected is awaited first, and the extra passes then give any surplus
    // command time to show up in the exact comparison.
    ASSERT_TRUE(Took(Zone(1, "BASS-18", true)));
    Passes(20);
    // Zone 1's volume of 10 and bass of 100 never go out. Their replacements stand where they were
    // queued, behind zone 2's volume, while the untouched treble comes first. 20 percent is sent
    // as VOL64 and 30 percent as VOL56.
    EXPECT_EQ(SentSince(mark),
              (Lines{Zone(1, "TREB-18", true), Zone(2, "VOL64"), Zone(1, "VOL56"), Zone(1, "BASS-18", true)}));
}

TEST_F(NuvoTest, SourceOnAZoneThatIsOffSendsOnAndWaitsASecond) {
    Start(CNuvo::kGC8);
    SettleStart();
    ASSERT_FALSE(ZoneAt(3)->IsOn());
    // Zones and sources are indexed from 0 here but numbered from 1 on the line, so this asks for
    // SRC3 in zone 4.
    EXPECT_EQ(nuvo->SetActiveSource(ZoneAt(3), nuvo->Source(2)), 1);
    ASSERT_TRUE(Took(Zone(4, "ON")));
    nuvo->SetZoneVolume(ZoneAt(5), 50);  // the pause holds every queue
    // The passes alone do not advance the clock, so the pause cannot run out however many there
    // are.
    Passes(30);
    EXPECT_EQ(Count(Zone(4, "SRC3")), 0);
    EXPECT_EQ(Count(Zone(6, "VOL40")), 0);
    clock.Advance(1000);
    ASSERT_TRUE(Took(Zone(6, "VOL40")));
    EXPECT_EQ(Count(Zone(4, "SRC3")), 1);
    Passes(20);
    EXPECT_TRUE(ZoneAt(3)->IsOn());
    EXPECT_EQ(ZoneAt(3)->ActiveSourceID(), nuvo->Source(2)->ID());

    // On already: the source alone. A source outside the six inputs sends nothing.
    const std::size_t mark = Sent().size();
    EXPECT_EQ(nuvo->SetActiveSource(ZoneAt(3), nuvo->Source(4)), 1);
    ASSERT_TRUE(Took(Zone(4, "SRC5")));
    EXPECT_EQ(SentSince(mark), Lines{Zone(4, "SRC5")});
    nuvo->Source(0)->SetInputID(7);
    // The call still returns 1 for an input that cannot be sent; only the null zone below gives 0.
    EXPECT_EQ(nuvo->SetActiveSource(ZoneAt(3), nuvo->Source(0)), 1);
    EXPECT_EQ(nuvo->SetActiveSource(nullptr, nuvo->Source(1)), 0);
}

TEST_F(NuvoTest, MuteZoneSystemAndKeypadCommands) {
    Start(CNuvo::kGC8);
    // Switched on in the simulator before the start-up queries are worked off, so that their
    // answers report the zone as on.
    Sim([](auto& s) { return s.ZoneAt(2).on = 1; });
    SettleStart();
    EXPECT_EQ(nuvo->SetMute(ZoneAt(1), 1), 1);
    ASSERT_TRUE(Took(Zone(2, "MUTEON")));
    // The mute state is read only after these passes, which let the controller's reply come in.
    Passes(20);
    EXPECT_EQ(ZoneAt(1)->MuteState(), 1);
    nuvo->ZoneCommand(ZoneAt(1), CAudioZoneCtlr::kCmdMuteToggle, 0, 0);
    ASSERT_TRUE(Took(Zone(2, "MUTEOFF")));
    nuvo->ZoneCommand(ZoneAt(1), 5036, 0, 0);
    ASSERT_TRUE(Took(Zone(2, "OFF")));
    // A null zone gives 0 and leaves an assertion in the log, checked next.
    EXPECT_EQ(nuvo->ZoneCommand(nullptr, 5051, 0, 0), 0);
    EXPECT_TRUE(Logged("AssertWrap(nuvo, 607)"));
    // Each pair holds a command code and the key text expected for it, covering plain keys as well
    // as ON.
    for (auto [code, text] : {std::pair{1351, "FRWD1"}, {1480, "FFWD1"}, {1457, "SEVEN1"}, {1548, "HEIGHT1"},
                              {1491, "+TEN1"}, {1555, "ON"}}) {
        EXPECT_EQ(nuvo->SystemCommand(ZoneAt(4), code), 1);
        EXPECT_TRUE(Took(Zone(5, text))) << text;
    }
    EXPECT_EQ(nuvo->SystemCommand(ZoneAt(4), 1460), 0);
    EXPECT_EQ(nuvo->ExecuteCommand(ZoneAt(4), 33), 1);  // offered by the Concerto; sent as asked
    EXPECT_TRUE(Took(Zone(5, "DND1")));
}

TEST_F(NuvoTest, KeypadTextsCannotCarryCommandsOfTheirOwn) {
    Start(CNuvo::kGC8);
    SettleStart();
    // The quote would end the shown text and the CR the command. With both removed, *Z01OFF stays
    // inside the quotes as plain text, and the count below confirms that no OFF was sent.
    nuvo->ShowTextKeypad(ZoneAt(0), CQMString("Hi\"\r*Z01OFF\r"), 0, 0, 0);
    ASSERT_TRUE(Took(Zone(1, "MSG\"Hi*Z01OFF\",0,2")));
    EXPECT_EQ(Count(Zone(1, "OFF")), 0);
    nuvo->ShowTextKeypad(ZoneAt(0), CQMString(std::string(100, 'x').c_str()), 0, 0, 0);
    ASSERT_TRUE(Took(Zone(1, "MSG\"" + std::string(CNuvo::kMaxShownText, 'x') + "\",0,2")));
    // A display line goes to the zone's source.
    nuvo->SetActiveSource(ZoneAt(0), nuvo->Source(1));
    // The zone is off, so the source follows only after ON and its one-second pause. The change
    // must be complete before the display line is sent, since that line is addressed by the active
    // source.
    Passes(10);
    clock.Advance(1000);
    ASSERT_TRUE(Took(Zone(1, "SRC2")));
    Passes(20);
    // The last argument counts display lines from 0, so 2 becomes DISPLINE3.
    nuvo->ShowTextKeypad(ZoneAt(0), CQMString("Track"), 0, 0, 2);
    EXPECT_TRUE(Took("*S2DISPLINE3\"Track\""));
}

}  // namespace
