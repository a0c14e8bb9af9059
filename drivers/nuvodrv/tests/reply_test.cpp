// Reply lines of both field layouts, with their holds, groups, slaves and bad input.
#include <gtest/gtest.h>

#include "nuvofixture.h"
#include "varkel/runtime/assertwrap.h"

namespace {

TEST_F(NuvoTest, BothFieldLayoutsYieldThePowerWord) {
    Start(CNuvo::kConcerto);
    SettleStart();
    CCallLog::Clear();
    // The first line has a comma after a one-digit zone number; the second has two digits with the
    // power word attached. Both must reach the same fields.
    Feed("#Z3,PWRON,SRC2,VOL-39,G0\r");
    Feed("#Z04PWRON,SRC3,VOL-78,G0\r");
    EXPECT_TRUE(ZoneAt(2)->IsOn());
    EXPECT_TRUE(ZoneAt(3)->IsOn());
    // Reported sources and zones count from one: SRC2 is Source(1), and zone 3 is ZoneAt(2).
    EXPECT_EQ(ZoneAt(2)->ActiveSourceID(), nuvo->Source(1)->ID());
    // The volume is an attenuation: -78 is the bottom and registers as 0, so -39, half of it,
    // registers as 50.
    EXPECT_EQ(ZoneAt(2)->RegisteredVolume(), 50);
    EXPECT_EQ(ZoneAt(3)->RegisteredVolume(), 0);
    Feed("#Z04PWROFF,SRC3,VOLMT,G0\r");
    EXPECT_FALSE(ZoneAt(3)->IsOn());
    EXPECT_EQ(ZoneAt(3)->m_nLastDeviceVolume, -79);
    // A muted zone whose report has a volume again is unmuted and its volume sent again.
    ZoneAt(3)->RegisterMute(1);
    Feed("#Z04PWRON,SRC3,VOL-39,G0\r");
    EXPECT_EQ(ZoneAt(3)->MuteState(), 0);
    EXPECT_EQ(ZoneAt(3)->m_nLastDeviceVolume, -80);
    // The command carries the attenuation without its sign, so a reported VOL-39 goes out as
    // "*Z04VOL39".
    EXPECT_TRUE(Took(Zone(4, "VOL39")));
}

TEST_F(NuvoTest, GCVolumeAndToneReportsWaitForTheirHolds) {
    Start(CNuvo::kGC8);
    SettleStart();
    nuvo->SetZoneVolume(ZoneAt(0), 10);
    Feed("#Z1,ON,SRC1,VOL20,DND0\r");  // within 500 ms of the command
    EXPECT_NE(ZoneAt(0)->RegisteredVolume(), 75);
    clock.Advance(501);
    // The same line is fed again, so the elapsed time alone accounts for the different result.
    Feed("#Z1,ON,SRC1,VOL20,DND0\r");
    EXPECT_EQ(ZoneAt(0)->RegisteredVolume(), 75);
    Feed("#Z1,ON,SRC1,MUTE,DND0\r");
    EXPECT_EQ(ZoneAt(0)->MuteState(), 1);

    nuvo->AdjustSound(ZoneAt(0), 0, 100);
    Feed("#ZCFG1,BASS+08,TREB-04,BALC\r");
    EXPECT_NE(ZoneAt(0)->SoundAttrib(0), 72);
    // The tone hold is longer than the volume hold: 501 ms would not be enough here.
    clock.Advance(1001);
    Feed("#ZCFG1,BASS+08,TREB-04,BALC\r");
    EXPECT_EQ(ZoneAt(0)->SoundAttrib(0), 72);  // ((8 / 2 + 9) x 100) / 18
    // (-4 / 2 + 9) x 100 / 18 is 38.9, and the integer division drops the fraction.
    EXPECT_EQ(ZoneAt(0)->SoundAttrib(1), 38);
    EXPECT_TRUE(Logged("BroadcastZoneSoundAttribs(" + std::to_string(ZoneAt(0)->ID()) + ", 0)"));
}

TEST_F(NuvoTest, SlavesFollowTheirMasterAndAllOffDoesNot) {
    Start(CNuvo::kGC8);
    SettleStart();
    Feed("#ZCFG3,ENABLE1,NAME\"Den\",SLAVETO2,GROUP0\r");
    Feed("#ZCFG4,ENABLE1,NAME\"Hall\",SLAVETO2,GROUP0\r");
    CCallLog::Clear();
    Feed("#Z2,ON,SRC4,VOL40\r");
    EXPECT_TRUE(ZoneAt(2)->IsOn());
    EXPECT_TRUE(ZoneAt(3)->IsOn());
    EXPECT_EQ(ZoneAt(3)->ActiveSourceID(), nuvo->Source(3)->ID());
    EXPECT_NE(TraceLog().find("> Source 4,  zone 3"), std::string::npos);
    // A report addressed through SLAVETO is the named zone's.
    clock.Advance(2000);
    Feed("#Z05SLAVETO2,SRC6\r");
    EXPECT_EQ(ZoneAt(1)->ActiveSourceID(), nuvo->Source(5)->ID());
    Feed("#Z06SLAVETO9,SRC6\r");  // no such zone: the line stops
    EXPECT_NE(ZoneAt(5)->ActiveSourceID(), nuvo->Source(5)->ID());
    Feed("#Z2,OFF\r");
    EXPECT_FALSE(ZoneAt(3)->IsOn());
    Feed("#Z2,ON\r#ALLOFF\r");
    EXPECT_FALSE(ZoneAt(1)->IsOn());
    // The single trace comes from the master's OFF above. A second one would mean that "#ALLOFF"
    // had also been passed on to the slaves.
    EXPECT_EQ(TraceCount("> Power Off, zone 4"), 1);
}

TEST_F(NuvoTest, ASourceReportOfAnotherSelectionWithinTwoSecondsIsIgnored) {
    Start(CNuvo::kGC8);
    SettleStart();
    Feed("#Z1,ON\r#Z2,ON\r");
    // The selection is made for zone 1, yet it also holds back zone 2's report of source 5. Zone
    // 1's report of source 3 agrees with the selection and is taken at once.
    nuvo->SetActiveSource(ZoneAt(0), nuvo->Source(2));
    Feed("#Z2,ON,SRC5,VOL40\r");
    EXPECT_NE(ZoneAt(1)->ActiveSourceID(), nuvo->Source(4)->ID());
    Feed("#Z1,ON,SRC3,VOL40\r");
    EXPECT_EQ(ZoneAt(0)->ActiveSourceID(), nuvo->Source(2)->ID());
    nuvo->Source(5)->SetInputConfigured(0);
    // The hold must be over first, so that the -1 comes from the unconfigured input and not from
    // an ignored report.
    clock.Advance(2000);
    Feed("#Z2,ON,SRC6,VOL40\r");
    EXPECT_TRUE(Logged("RegisterCurrentSource(" + std::to_string(ZoneAt(1)->ID()) + ", -1)"));
}

TEST_F(NuvoTest, GroupMatesArePolledWhenAZoneReportsOnItsOwn) {
    Start(CNuvo::kGC8);
    SettleStart();
    Feed("#ZCFG1,ENABLE1,X,SLAVETO0,GROUP2\r#ZCFG5,ENABLE1,X,SLAVETO0,GROUP2\r");
    // The mark leaves out the start-up polls. The exact comparison below then shows that zone 5
    // was polled once and that nothing else was sent.
    const std::size_t mark = Sent().size();
    Feed("#Z1,ON,SRC2,VOL40\r");
    ASSERT_TRUE(Took(Zone(5, "STATUS?")));
    Passes(10);
    EXPECT_EQ(SentSince(mark), Lines{Zone(5, "STATUS?")});
    // A zone a panel opens is asked for its status.
    nuvo->ClientActivatedZone(ZoneAt(6));
    // The start-up has already sent this poll once, so the second one is awaited.
    EXPECT_TRUE(Took(Zone(7, "STATUS?", true), 2));
}

TEST_F(NuvoTest, KeyReportsReachTheZone) {
    Start(CNuvo::kGC8);
    SettleStart();
    const std::string id = std::to_string(ZoneAt(1)->ID());
    Feed("#Z2,SNEXT\r#Z2,SPREV\r#Z2,SPLAYPAUS\r#Z2,SPLAYPAUS\r");
    EXPECT_TRUE(Logged("NextPressed(" + id + ", 0)"));
    EXPECT_TRUE(Logged("PrevPressed(" + id + ", 0)"));
    // One copy of the log is kept, because the two iterators can only be compared within the same
    // container.
    const auto entries = CCallLog::Entries();
    const auto pause = std::find(entries.begin(), entries.end(), "PausePressed(" + id + ", 0)");
    const auto play = std::find(entries.begin(), entries.end(), "PlayPressed(" + id + ", 0)");
    ASSERT_TRUE(pause != entries.end() && play != entries.end());
    // The same key report toggles: the first "SPLAYPAUS" pauses and the second plays, so order
    // matters as well as presence.
    EXPECT_LT(pause, play);
}

TEST_F(NuvoTest, BadLinesChangeNothingAndNeverReadPastTheirEnd) {
    Start(CNuvo::kGC8);
    SettleStart();
    CCallLog::Clear();
    // "#Z1" has no carriage return and so runs into the next entry. Zones 9, 10 and 99 lie beyond
    // this controller's eight.
    for (const char* line : {"#Z9,ON,SRC1\r", "#Z\r", "#ZCFG\r", "#Z1", "#Z1,\r", "#S\r", "#ZCFG99,BASS+00,TREB+00\r",
                             "junk#Z10,ON\r", "#Z1,ONXXXXXXXXXXXXXXXXXXXXXXXXXXXXX,SRCXXXXXXXXXXXXXXXXXXXXXXX,VOL\r"})
        Feed(line);
    // Zone 8 is the last one, where a number clamped from 9 or 10 would land.
    EXPECT_FALSE(Logged("RegisterIsOn(" + std::to_string(ZoneAt(7)->ID()) + ", 1, 1)"));
    // A line too long for the buffer is reported and dropped; a long delivery is taken in pieces.
    Feed(std::string(600, 'x') + "#Z3,ON\r");
    EXPECT_TRUE(ZoneAt(2)->IsOn());
    // This line starts properly but gets no carriage return across two deliveries, so it outgrows
    // the buffer.
    Feed("#Z2," + std::string(300, 'y'));
    Feed(std::string(300, 'y'));
    EXPECT_TRUE(Logged("AssertWrap(nuvo, 1238)"));
    // The carriage return ends what is left of the dropped line, so the next report starts afresh.
    Feed("\r#Z2,ON\r");
    EXPECT_TRUE(ZoneAt(1)->IsOn());
}

}  // namespace
