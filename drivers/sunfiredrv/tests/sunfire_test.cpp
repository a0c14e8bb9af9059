// The first-generation link, receiver and tuner against the TGR-3 simulator on a pseudo-terminal.
#include <string>
#include <vector>

#include "sunfirefixture.h"
#include "varkel/links/deviceinterface.h"

namespace {

using Commands = std::vector<std::string>;

class SunfireLinkTest : public SunfireTest {
protected:
    void SetUp() override { Start(); }
    CAudioZone* Zone(int i) { return receiver->Zone(i); }
    // What the receiver took since the mark.
    Commands Since(std::size_t mark) const {
        const Commands all = tgr3.Commands();
        return Commands(all.begin() + static_cast<std::ptrdiff_t>(mark), all.end());
    }
    std::size_t Mark() const { return tgr3.Commands().size(); }
    // Comm passes until the receiver has taken count commands since the mark.
    bool TookSince(std::size_t mark, std::size_t count) {
        return PassUntil([&] { return tgr3.Commands().size() >= mark + count; });
    }
    // The same for commands that are echoed but never answered: the clock moves on past each wait.
    bool DrainedSince(std::size_t mark, std::size_t count) {
        return PassUntil([&] {
            clock.Advance(50);
            return tgr3.Commands().size() >= mark + count;
        });
    }
    std::string VolumeCall(int zone, int volume) { return Call("RegisterVolume", Zone(zone)->ID(), volume); }
};

TEST_F(SunfireLinkTest, EveryConnectionStartsWithFeedbackOnWhateverWasQueued) {
    EXPECT_EQ(tgr3.Commands().front(), "FBKON");
    tgr3.SetSilent(true);
    receiver->SetMute(Zone(0), 1);
    ASSERT_TRUE(Took(tgr3, "MUTON"));
    receiver->SetZoneVolume(Zone(0), 30);
    receiver->ClientActivatedZone(Zone(1));
    const std::size_t mark = Mark();
    system->LinkByName("Sunfire")->Connected(1);
    clock.Advance(600);
    ASSERT_TRUE(TookSince(mark, 1));
    Settle();
    EXPECT_EQ(Since(mark), (Commands{"FBKON"}));
}

TEST_F(SunfireLinkTest, AnEchoIsSwallowedAndTheMessageAfterItEndsTheWait) {
    const std::string muted = Call("RegisterMute", Zone(0)->ID(), 1);
    receiver->SetMute(Zone(0), 1);
    receiver->ExecuteCommand(Zone(0), 0);
    // The echo "*MUTON" and the report "*MUTON" come together; only the report is a reply, and
    // it lets the next command go without waiting for a time-out.
    ASSERT_TRUE(Took(tgr3, "OSDMN"));
    EXPECT_EQ(CCallLog::Count(muted), 1);
    EXPECT_TRUE(Traced(". >command echo, ignore"));
    EXPECT_FALSE(Traced("Command timed out"));
    clock.Advance(600);  // the menu key is echoed, never answered

    // While the echo is awaited, other messages are dropped unread.
    tgr3.SetSilent(true);
    const std::string off = IsOnCall(Zone(1), 0);
    receiver->SetMute(Zone(0), 0);
    ASSERT_TRUE(Took(tgr3, "MUTOF"));
    tgr3.SendRaw("*ZPWOF\r");
    Settle();
    EXPECT_FALSE(CCallLog::Contains(off));
    tgr3.SendRaw("*MUTOF\r*ZPWOF\r");
    EXPECT_TRUE(Logged(off));
    EXPECT_FALSE(CCallLog::Contains(Call("RegisterMute", Zone(0)->ID(), 0)));
}

TEST_F(SunfireLinkTest, ACommandWithoutAnAnswerHoldsTheQueueForItsReplyTimeOut) {
    tgr3.SetSilent(true);
    Zone(0)->RegisterIsOn(0, 1);
    receiver->SetActiveSource(Zone(0), receiver->Source(3));  // power-on (3500 ms), then select (8000 ms)
    receiver->SetMute(Zone(0), 1);                            // 600 ms
    receiver->ExecuteCommand(Zone(0), 6);
    const struct Step {
        std::uint32_t holdMs;
        const char* next;
    } steps[] = {{3500, "SRC03"}, {8000, "MUTON"}, {600, "OSDEX"}};
    ASSERT_TRUE(Took(tgr3, "PWRON"));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.next);
        clock.Advance(step.holdMs - 1);
        Settle();
        EXPECT_EQ(tgr3.Count(step.next), 0u);
        clock.Advance(1);
        EXPECT_TRUE(Took(tgr3, step.next));
    }
    EXPECT_TRUE(Traced("Command timed out"));
}

TEST_F(SunfireLinkTest, OnlyTheLastOfSeveralUnsentVolumesOfAZoneGoes) {
    tgr3.SetSilent(true);
    receiver->SetMute(Zone(1), 1);
    ASSERT_TRUE(Took(tgr3, "ZMTON"));
    for (int volume : {10, 20, 30}) receiver->SetZoneVolume(Zone(0), volume);
    receiver->SetZoneVolume(Zone(1), 40);
    const std::size_t mark = Mark();
    for (int i = 0; i < 3; ++i) {
        clock.Advance(600);
        Settle();
    }
    EXPECT_EQ(Since(mark), (Commands{"VOLAB0300", "ZVLAB0400"}));
}

TEST_F(SunfireLinkTest, SourceReportsWaitForAPowerOnAndASelectionToSettleUnlessTheyNameThePendingInput) {
    CAudioZone* zone = Zone(0);
    const auto selected = [&](int input) { return Call("RegisterCurrentSource", zone->ID(), receiver->Source(input)->ID()); };
    zone->RegisterIsOn(0, 1);
    ASSERT_EQ(receiver->SetActiveSource(zone, receiver->Source(3)), 1);
    EXPECT_TRUE(Logged(selected(3)));  // the pending input's report is taken at once
    ASSERT_TRUE(Took(tgr3, "SRC03"));
    tgr3.FrontPanel({"SRC05"});
    Settle();
    EXPECT_FALSE(CCallLog::Contains(selected(5)));  // within 11 s of the power-on
    clock.Advance(11001);
    tgr3.FrontPanel({"SRC05"});
    EXPECT_TRUE(Logged(selected(5)));

    // Within 1 s of a selection on a zone that is on.
    ASSERT_EQ(receiver->SetActiveSource(zone, receiver->Source(6)), 1);
    EXPECT_TRUE(Logged(selected(6)));
    CCallLog::Clear();
    tgr3.FrontPanel({"SRC08"});
    Settle();
    EXPECT_FALSE(CCallLog::Contains(selected(8)));
    clock.Advance(1001);
    // The tuner's bands are reported as inputs 10 and 11: the TUNER input.
    tgr3.FrontPanel({"TUNAM", "SRC02"});
    EXPECT_TRUE(Logged(selected(2)));
    EXPECT_EQ(tgr3.With([](auto& s) { return s.zones[0].input; }), 2);
}

TEST_F(SunfireLinkTest, VolumeReportsFollowTheirDigitCountAndWaitForTheControllersOwnChange) {
    struct Case {
        std::string bytes;
        int zone;
        int volume;
    };
    const Case cases[] = {
        {"*VOL0450\r", 0, 45},         // tenths in four digits
        {"*ZVL0040\r", 1, 0},          // the lowest reading is silence
        {"*VOL052\r*MUTOF\r", 0, 52},  // whole steps in three digits
        {"*VOL0330*MUTOF", 0, 33},     // without a CR after it
        {"*VOL061\r", 0, 61},          // with its CR, as long as a four-digit report
        {"*VOL004\r*MUTOF\r", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        tgr3.SendRaw(c.bytes);
        EXPECT_TRUE(Logged(VolumeCall(c.zone, c.volume)));
        CCallLog::Clear();
    }
    // The same reading twice registers once; none within 500 ms of the controller's own volume.
    tgr3.SendRaw("*VOL004\r*MUTOF\r");
    ASSERT_TRUE(Logged(Call("RegisterMute", Zone(0)->ID(), 0)));
    EXPECT_FALSE(CCallLog::Contains(VolumeCall(0, 0)));
    receiver->SetZoneVolume(Zone(0), 70);
    ASSERT_TRUE(Took(tgr3, "VOLAB0700"));
    Settle();
    EXPECT_FALSE(CCallLog::Contains(VolumeCall(0, 70)));
    clock.Advance(501);
    tgr3.With([](auto& s) { return s.volumeDigits = 3; });
    tgr3.FrontPanel({"VOLAB0650"});
    EXPECT_TRUE(Logged(VolumeCall(0, 65)));
}

TEST_F(SunfireLinkTest, ToneStepsGoOnlyWhenChangedAndRegisterFromTheIdlePassLater) {
    CAudioZone* zone = Zone(0);
    EXPECT_EQ(receiver->AdjustSound(zone, 0, 60), 1);
    EXPECT_EQ(receiver->AdjustSound(zone, 0, 60), 1);
    EXPECT_EQ(receiver->AdjustSound(zone, 1, 50), 1);  // step 10 is where the receiver starts
    EXPECT_EQ(receiver->AdjustSound(zone, 2, 50), 0);
    ASSERT_TRUE(Took(tgr3, "BASAB12"));
    Settle();
    EXPECT_EQ(tgr3.Count("BASAB12"), 1u);
    EXPECT_EQ(tgr3.Count("TRBAB10"), 0u);
    // The receiver's own report of the change comes within 800 ms: not registered.
    EXPECT_NE(zone->SoundAttrib(0), 60);
    clock.Advance(2001);
    Settle();
    EXPECT_EQ(zone->SoundAttrib(0), 60);
    EXPECT_EQ(zone->SoundAttrib(1), 50);
    tgr3.FrontPanel({"BASAB05", "TRBAB20"});
    ASSERT_TRUE(PassUntil([&] { return zone->SoundAttrib(1) == 100; }));
    EXPECT_EQ(zone->SoundAttrib(0), 25);
    // The device's step is the one compared: the user's same step is not sent again.
    receiver->AdjustSound(zone, 1, 100);
    Settle();
    EXPECT_EQ(tgr3.Count("TRBAB20"), 0u);
}

TEST_F(SunfireLinkTest, ZoneMenuAndListenModeCommandsSendTheirCodes) {
    CAudioZone* second = Zone(1);
    const std::size_t mark = Mark();
    receiver->ClientActivatedZone(second);
    receiver->ZoneCommand(second, 5019, 0, 0);
    EXPECT_EQ(receiver->SystemCommand(second, 1463), 0);
    receiver->SystemCommand(second, 1484);
    EXPECT_EQ(receiver->ExecuteCommand(second, 7), 1);
    receiver->ExecuteCommand(second, 3);
    EXPECT_EQ(receiver->ExecuteListenMode(nullptr, second, 0, 18), 1);
    receiver->ZoneCommand(second, 5051, 0, 0);
    ASSERT_TRUE(DrainedSince(mark, 9));
    Settle();
    EXPECT_EQ(Since(mark), (Commands{"ZSRST", "ZPWST", "ZVLST", "ZMTST", "ZMTON", "OSDMN", "OSDLT", "HOLON", "ZPWOF"}));
    EXPECT_TRUE(CCallLog::Contains(IsOnCall(second, 0)));
    EXPECT_EQ(tgr3.With([](auto& s) { return s.listenMode; }), "HOLON");
    receiver->ZoneCommand(nullptr, 5050, 0, 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(sunfire, 393)"));
}

TEST_F(SunfireLinkTest, MessagesTooShortOrWithWrongCharactersChangeNothing) {
    const int bass = Zone(0)->SoundAttrib(0);
    CCallLog::Clear();
    tgr3.SendRaw("*VOLxx50\r*SRC\r*BAS*03\r*TRB+x3\r*MUT\r*TUNFM1\r*PWR\r");
    tgr3.SendRaw("*MUTON\r");
    ASSERT_TRUE(Logged(Call("RegisterMute", Zone(0)->ID(), 1)));
    for (const char* call : {"RegisterVolume", "RegisterCurrentSource", "RegisterIsOn", "SetStatus"})
        EXPECT_FALSE(CCallLog::Contains(call)) << call;
    EXPECT_EQ(Zone(0)->SoundAttrib(0), bass);
}

TEST_F(SunfireLinkTest, TheTunerSelectsBandsTunesInTheReceiversUnitsAndTakesItsReports) {
    const auto status = [&](int id, int value) {
        return "SetStatus(" + std::to_string(tuner->ID()) + ", " + std::to_string(id) + ", " + std::to_string(value) + ")";
    };
    EXPECT_EQ(tuner->TunerFM(nullptr), 0);  // off: nothing goes
    tuner->TunerOn();
    const std::size_t mark = Mark();
    EXPECT_EQ(tuner->TunerFM(nullptr), 1);
    EXPECT_TRUE(Logged(status(3103, 1015)));
    EXPECT_EQ(tuner->TuneTo(10100, 0, nullptr), 1);  // 1010 kHz
    EXPECT_TRUE(Logged(status(3102, 10100)));
    EXPECT_EQ(tuner->SeekUp(nullptr), 0);
    EXPECT_TRUE(Logged(status(3102, 10200)));
    EXPECT_EQ(tuner->TuneTo(1999, 0, nullptr), 1);
    EXPECT_EQ(tuner->TuneTo(2000, 0, nullptr), 1);
    EXPECT_EQ(tuner->SeekDown(nullptr), 0);
    ASSERT_TRUE(TookSince(mark, 7));
    Settle();
    EXPECT_EQ(Since(mark), (Commands{"TUNFM", "TUNST", "TUNAB01010", "SCNUP", "TUNAB19990", "TUNAB00200", "SCNDN"}));
    CCallLog::Clear();
    tgr3.SendRaw("*TUNFM10150\r");
    EXPECT_TRUE(Logged(status(3103, 1015)));
    EXPECT_EQ(tuner->m_nFMFreq, 1015);
}

}  // namespace
