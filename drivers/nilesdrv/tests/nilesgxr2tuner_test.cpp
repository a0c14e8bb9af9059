// The GXR2's tuner modules, bound to its inputs in the house, against the simulated unit.
#include <gtest/gtest.h>

#include "gxr2fixture.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/system/system.h"

namespace {

using qmtest::GXR2Unit;

// One tuner of each type, on the inputs 1 to 4.
class GXR2TunerTest : public GXR2Test {
protected:
    // The sources refer to the tuner components by name, which ties inputs 1 to 4 to the four
    // tuners. Each tuner is switched on here because one that is off refuses to tune and answers
    // 0.
    void SetUp() override {
        Start(R"({ "name": "FM", "type": 11042 }, { "name": "HD", "type": 11043 },
                 { "name": "XM", "type": 11044 }, { "name": "Sirius", "type": 11045 }, )",
              R"(, "sources": [ { "name": "IN 1", "component": "FM" }, { "name": "IN 2", "component": "HD" },
                                { "name": "IN 3", "component": "XM" }, { "name": "IN 4", "component": "Sirius" } ])");
        for (const char* name : {"FM", "HD", "XM", "Sirius"}) {
            auto* tuner = dynamic_cast<CAudioTuner*>(system->ComponentByName(name));
            ASSERT_NE(tuner, nullptr) << name;
            tuner->TunerOn();
        }
    }
    // The cast gives null for an unknown name or a component that is not a tuner. SetUp() has
    // checked the four names, so the tests use the result directly.
    CAudioTuner* Tuner(const char* name) { return dynamic_cast<CAudioTuner*>(system->ComponentByName(name)); }
    // Passes with the clock moving past the band keys' pauses.
    void Drain() {
        // Goes in short steps, with a Settle() after each, so that a command released by one pause
        // can be sent and start the next pause before the clock moves again.
        for (int i = 0; i < 5; ++i) {
            clock.Advance(101);
            Settle();
        }
    }
    // Zone 1 current on the input, as the unit reports it.
    void Listen(int input) {
        // A zone status with the input as the zone's source and a volume of 30. Display lines name
        // no zone or input, so this decides which tuner reads the ones that follow.
        Report(GXR2Unit::Status({"2", "1", std::to_string(input), "30", "0", "0", "0", "0", "0"}));
    }
};

TEST_F(GXR2TunerTest, TuningGoesInTheUnitsFormatsAndSetsTheStatusAtOnce) {
    struct Case {
        const char* tuner;
        int value;
        Lines sent;
        int status;
        int expected;
    };
    // The order matters because the band is remembered: 5300 needs the band key srt,65 first,
    // 16000 is on AM already and needs none, and 1015 switches back with srt,66. The number before
    // the text is its length, 6 for 98.1-2. The HD tuner counts in kHz with the subchannel in the
    // tens, so 98120 is 98.1-2, while the FM tuner counts AM in tenths of a kHz, so 5300 is 530.
    const Case cases[] = {
        {"HD", 98120, {"src,11,6,98.1-2"}, CAudioTuner::kStatusFM, 98120},
        {"HD", 101100, {"src,11,5,101.1"}, CAudioTuner::kStatusFM, 101100},
        {"HD", 981, {"src,11,4,98.1"}, CAudioTuner::kStatusFM, 98100},
        {"FM", 5300, {"srt,65", "src,11,3,530"}, CAudioTuner::kStatusAM, 5300},
        {"FM", 16000, {"src,11,4,1600"}, CAudioTuner::kStatusAM, 16000},
        {"FM", 1015, {"srt,66", "src,11,5,101.5"}, CAudioTuner::kStatusFM, 1015},
        {"XM", 7, {"src,11,2,07"}, CAudioTuner::kStatusXM, 0},
        {"Sirius", 125, {"src,11,3,125"}, CAudioTuner::kStatusSirius, 0},
    };
    // Zone 1 is selected beforehand, which keeps znc lines out of the cases' expected lists.
    gxr2->ClientActivatedZone(Zone(0));
    Drain();
    for (const Case& c : cases) {
        const std::size_t mark = Sent().size();
        ASSERT_EQ(Tuner(c.tuner)->TuneTo(c.value, 0, Zone(0)), 1) << c.value;
        // An expected 0 marks the satellite tuners, whose channel is not checked at this point.
        if (c.expected) {
            // Read before Drain(), so the value must come from the request itself and not from a
            // reply.
            EXPECT_EQ(Tuner(c.tuner)->Status(c.status), c.expected) << c.value;
        }
        Drain();
        EXPECT_TRUE(PassUntil([&] { return SentSince(mark).size() >= c.sent.size(); }));
        EXPECT_EQ(SentSince(mark), c.sent) << c.tuner << " " << c.value;
    }
    // The last case leaves its channel in the unit, which shows that the text was understood there
    // and not merely sent.
    EXPECT_EQ(Unit([&] { return unit.tuned; }), "125");
    // Another zone's tuning goes in that zone's turn.
    const std::size_t mark = Sent().size();
    Tuner("FM")->SeekUp(Zone(2));
    Drain();
    ASSERT_TRUE(PassUntil([&] { return SentSince(mark).size() >= 2; }));
    EXPECT_EQ(SentSince(mark), (Lines{"znc,4,3", "srt,44"}));

    Tuner("FM")->TunerOff();
    // With the tuner off, a request that worked in the loop above is refused with 0.
    EXPECT_EQ(Tuner("FM")->TuneTo(981, 0, Zone(0)), 0);
    EXPECT_EQ(Tuner("FM")->TunerAM(nullptr), 0);
}

TEST_F(GXR2TunerTest, DisplayLinesOfTheZonesInputSetTheTunersState) {
    Listen(1);
    // After USC,4 comes the number of groups, then each group as field, length and text: 3 is the
    // artist, 4 the title, 5 the station and 12 the frequency. This tuner keeps FM in tenths of a
    // MHz, so 98.5 becomes 985.
    Report("USC,4,4,3,5,Adele,4,5,Hello,5,4,KQED,12,4,98.5\r");
    CAudioTuner* fm = Tuner("FM");
    EXPECT_EQ(fm->m_strArtist, "Adele");
    EXPECT_EQ(fm->m_strTitle, "Hello");
    EXPECT_EQ(fm->m_strStation, "KQED");
    EXPECT_TRUE(fm->m_bTextChanged);
    EXPECT_EQ(fm->Status(CAudioTuner::kStatusFM), 985);
    // Field 11 carries the band, which decides how the frequency is read: on AM, 780 kHz becomes
    // 7800.
    Report("USC,4,2,11,2,AM,12,3,780\r");
    EXPECT_EQ(fm->Status(CAudioTuner::kStatusAM), 7800);
    EXPECT_TRUE(fm->IsBandAM());
    // Only the input's own tuner reads the line.
    EXPECT_EQ(Tuner("HD")->Status(CAudioTuner::kStatusAM), 0);

    Listen(3);
    Report("USC,4,1,6,2,42\r");
    EXPECT_EQ(Tuner("XM")->Status(CAudioTuner::kStatusXM), 42);
    Listen(4);
    Report("USC,4,2,6,3,184,5,99,Hits\r");  // a text past the line's end is cut there
    EXPECT_EQ(Tuner("Sirius")->Status(CAudioTuner::kStatusSirius), 184);
    EXPECT_EQ(Tuner("Sirius")->m_strStation, "Hits");

    // The HD tuner: a frequency echo within 700 ms of a tuning counts only when it is the one asked.
    Listen(2);
    CAudioTuner* hd = Tuner("HD");
    // The HD form packs frequency, subchannel and band into one text: 98.1-2FM gives 98100 + 2 *
    // 10 = 98120.
    Report("USC,4,1,6,8,98.1-2FM\r");
    EXPECT_EQ(hd->Status(CAudioTuner::kStatusFM), 98120);
    hd->TuneTo(101100, 0, Zone(0));
    // A late echo of the previous station. Taking it would throw the status back from the 101100
    // that TuneTo() has just set.
    Report("USC,4,1,3,6,98.5FM\r");
    EXPECT_EQ(hd->Status(CAudioTuner::kStatusFM), 101100);
    clock.Advance(701);
    Report("USC,4,1,3,6,98.5FM\r");
    EXPECT_EQ(hd->Status(CAudioTuner::kStatusFM), 98500);
}

TEST_F(GXR2TunerTest, TheCoresZoneAndTunerRequestsReachTheUnitAndItsStatusComesBack) {
    CAudioTuner* hd = Tuner("HD");
    gxr2->SetZoneVolume(Zone(1), 45);
    ASSERT_TRUE(SentNow("spc,14,2,45"));
    gxr2->SetActiveSource(Zone(1), gxr2->Source(1));
    ASSERT_TRUE(SentNow("znt,2"));
    EXPECT_EQ(Unit([&] { return unit.ZoneAt(2).source; }), 2);
    EXPECT_EQ(Unit([&] { return unit.ZoneAt(2).volume; }), 45);
    // Steps past the 500 ms in which a volume report is ignored after a volume command; without it
    // the 47 would not register.
    clock.Advance(501);
    Report(GXR2Unit::Status({"2", "2", "2", "47", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(Zone(1)->RegisteredVolume(), 47);
    EXPECT_EQ(Zone(1)->ActiveSourceID(), gxr2->Source(1)->ID());
    // The zone's tuner follows from its source: source 2 is bound to the HD component in SetUp().
    EXPECT_EQ(Zone(1)->ActiveTuner(), hd);

    // Zone 1 has the unit's attention; the tuning for zone 2 takes it back first.
    gxr2->ClientActivatedZone(Zone(0));
    ASSERT_TRUE(SentNow("znc,4,1"));
    const std::size_t mark = Sent().size();
    // The tuning has to reach the tuner through the zone it was asked for, so zone 2 is selected
    // before the frequency goes out.
    hd->TuneTo(101100, 0, Zone(1));
    ASSERT_TRUE(SentNow("src,11,5,101.1"));
    EXPECT_EQ(SentSince(mark), (Lines{"znc,4,2", "src,11,5,101.1"}));
    EXPECT_EQ(Unit([&] { return unit.tuned; }), "101.1");
}

}  // namespace
