// The RNET tuners against the simulated bus: keys, numbers keyed in, display texts and browsing.
#include <gtest/gtest.h>

#include "rnetfixture.h"
#include "varkel/audio/tunerserver.h"

namespace {

using qmtest::RNETBus;

// Each test starts with four tuners switched on at RNET addresses 1 to 4. Time moves by hand
// through Step, so a key can be tied to an exact millisecond.
class ST2TunerTest : public RNETTest {
protected:
    void SetUp() override {
        Start(std::string(kController) + R"(,
              { "name": "FM", "type": 11001, "link": "RNET", "address": 1 },
              { "name": "XM", "type": 11002, "link": "RNET", "address": 2 },
              { "name": "Sirius", "type": 11019, "link": "RNET", "address": 3 },
              { "name": "Euro", "type": 11016, "link": "RNET", "address": 4 })");
        for (const char* name : {"FM", "XM", "Sirius", "Euro"}) ASSERT_EQ(Tuner(name)->TunerOn(), 1) << name;
        // Sends the queued switch-on keys now, so they do not mix with the keys a test counts.
        Drain(8);
    }
    // rnetId is the configured address, counted from 1, while the bus indexes its tuners from 0.
    // TunerText takes the index, so Sirius is 3 here and 2 there.
    std::vector<int> Keys(int rnetId) {
        return Bus([&] { return bus.tuners[rnetId - 1].keys; });
    }
    std::string Entry(int rnetId) {
        return Bus([&] { return bus.tuners[rnetId - 1].entry; });
    }
    std::size_t KeyCount(int rnetId) { return Keys(rnetId).size(); }
    // The clock moves by ms; then the link may send.
    void Step(int ms) {
        clock.Advance(ms);
        Settle();
    }
};

// Counted from TuneTo, entry key 23 and the first digit go out at 601 ms, the other digits at 681,
// 761 and 841 ms. Digit 0 is sent as key 10, so 1011 becomes 1, 10, 1, 1. The seek then waits
// until 1341 ms.
TEST_F(ST2TunerTest, AnFMFrequencyIsKeyedInOnceTheUserStops) {
    EXPECT_EQ(Keys(1), std::vector<int>{58});
    ASSERT_EQ(Tuner("FM")->TuneTo(1011, 0, nullptr), 1);
    // Ten characters cover the name SetStatus but not the arguments; the value is checked by the
    // next line.
    EXPECT_TRUE(Logged(Call("SetStatus", Tuner("FM")->ID(), 3103).substr(0, 10)));
    EXPECT_EQ(Tuner("FM")->Status(3103), 1011);
    Step(600);
    EXPECT_EQ(KeyCount(1), 1u);
    // Entry, then the first digit at once; each further digit 80 ms after the one before.
    Step(1);
    EXPECT_EQ(Keys(1), (std::vector<int>{58, 23, 1}));
    Step(79);
    EXPECT_EQ(KeyCount(1), 3u);
    Step(1);
    EXPECT_EQ(KeyCount(1), 4u);
    Step(80);
    Step(80);
    EXPECT_EQ(Keys(1), (std::vector<int>{58, 23, 1, 10, 1, 1}));
    EXPECT_EQ(Entry(1), "1011");
    // The last digit holds the next key for 500 ms.
    ASSERT_EQ(Tuner("FM")->SeekUp(nullptr), 1);
    Step(499);
    EXPECT_EQ(KeyCount(1), 6u);
    Step(1);
    EXPECT_EQ(Keys(1).back(), 36);
}

// The unit of a value depends on tuner and band: 981 is 98.1 on FM, 8750 is 87.50 on Euro, and AM
// is kHz times ten, so 12300 is keyed as 1230. XM pads channel 5 to 005.
TEST_F(ST2TunerTest, NumbersGoInTheirBandsLengthsAndWrongOnesSendNothing) {
    struct Case {
        const char* tuner;
        int rnetId;
        bool am;
        int value;
        int result;
        std::string entry;  // empty: nothing at all is sent
    };
    const Case cases[] = {
        {"XM", 2, false, 5, 1, "005"},
        {"Sirius", 3, false, 184, 1, "184"},
        {"Sirius", 3, false, 1000, 0, ""},
        {"FM", 1, true, 12300, 1, "1230"},
        {"FM", 1, true, 5300, 1, "530"},
        {"FM", 1, false, 981, 1, "981"},
        {"FM", 1, false, 9, 0, ""},
        {"FM", 1, false, 10110, 0, ""},
        {"Euro", 4, false, 8750, 1, "8750"},
        {"Euro", 4, false, 10150, 1, "10150"},
        {"Euro", 4, false, 981, 0, ""},
    };
    // The rows share the tuners, so order counts: FM's refused 9 and 10110 follow the accepted
    // 981, which the status check after the loop still expects.
    for (const Case& c : cases) {
        CAudioTuner* tuner = Tuner(c.tuner);
        // The band key must be drained before the keys are counted, or it would stand where entry
        // key 23 is expected.
        if (c.am != (tuner->IsBandAM() != 0)) {
            ASSERT_EQ(c.am ? tuner->TunerAM(nullptr) : tuner->TunerFM(nullptr), 1);
            Drain(8);
        }
        const std::size_t before = KeyCount(c.rnetId);
        EXPECT_EQ(tuner->TuneTo(c.value, 0, nullptr), c.result) << c.tuner << " " << c.value;
        Drain(12);
        if (c.entry.empty()) {
            EXPECT_EQ(KeyCount(c.rnetId), before) << c.tuner << " " << c.value;
        } else {
            EXPECT_EQ(Keys(c.rnetId)[before], 23) << c.tuner << " " << c.value;
            EXPECT_EQ(Entry(c.rnetId), c.entry) << c.tuner << " " << c.value;
        }
    }
    // A number that cannot be keyed in is not reported as tuned.
    EXPECT_EQ(Tuner("FM")->Status(3103), 981);
    // Off, a tuner takes no tuning.
    ASSERT_EQ(Tuner("XM")->TunerOff(), 1);
    EXPECT_EQ(Tuner("XM")->TuneTo(7, 0, nullptr), 0);
}

// The hold after band key 74 is 900 ms when FM changes to AM, but 250 ms when AM is asked for
// again. The seek queued behind it, key 35 and then key 36, shows when the hold ends.
TEST_F(ST2TunerTest, BandKeysWaitLongerWhenTheBandChanges) {
    ASSERT_EQ(Tuner("FM")->TunerAM(nullptr), 1);
    ASSERT_EQ(Tuner("FM")->SeekDown(nullptr), 1);
    Step(1);
    const std::size_t afterBand = KeyCount(1);
    EXPECT_EQ(Keys(1).back(), 74);
    Step(899);
    EXPECT_EQ(KeyCount(1), afterBand);
    Step(1);
    EXPECT_EQ(Keys(1).back(), 35);
    Drain(2);
    ASSERT_EQ(Tuner("FM")->TunerAM(nullptr), 1);
    ASSERT_EQ(Tuner("FM")->SeekUp(nullptr), 1);
    Step(1);
    Step(249);
    EXPECT_EQ(Keys(1).back(), 74);
    Step(1);
    EXPECT_EQ(Keys(1).back(), 36);
}

// A text shown during tuning is held back, not dropped: it arrives 1000 ms after TuneTo, is still
// pending at 1850 ms and replaces 981 with 1011 at 1851 ms.
TEST_F(ST2TunerTest, DisplayedFrequenciesWaitWhileTheTunerIsBeingTuned) {
    CAudioTuner* fm = Tuner("FM");
    ASSERT_EQ(fm->TuneTo(981, 0, nullptr), 1);
    Step(1000);
    Report(RNETBus::TunerText(0, 1, "FM 101.1"));
    EXPECT_EQ(fm->Status(3103), 981);
    Step(850);
    EXPECT_EQ(fm->Status(3103), 981);
    Step(1);
    EXPECT_EQ(fm->Status(3103), 1011);
    EXPECT_EQ(TraceCount("> delayed tune update"), 1);
    // Later, a display text applies at once; AM values are kHz x 10.
    Report(RNETBus::TunerText(0, 1, "AM 1230"));
    EXPECT_EQ(fm->Status(3102), 12300);
    // Texts for another tuner are not this one's.
    Report(RNETBus::TunerText(2, 1, "FM 88.1"));
    EXPECT_EQ(fm->Status(3103), 1011);
    Report(RNETBus::TunerText(3, 1, "FM 87.50"));
    EXPECT_EQ(Tuner("Euro")->Status(3103), 8750);
}

// Sirius takes the station name from the table filled by SetSiriusStation, so channel 12 reads
// "Hits 1" although the text says "Hits". XM takes the name from the text after the colon.
TEST_F(ST2TunerTest, SatelliteTextsGiveChannelNameArtistAndTitle) {
    CTunerServer::SetSiriusStation(12, CQMString("Hits 1"));
    CAudioTuner* sirius = Tuner("Sirius");
    Report(RNETBus::TunerText(2, 6, "CH-12 Hits"));
    EXPECT_EQ(sirius->Status(3105), 12);
    EXPECT_EQ(sirius->m_strStation, "Hits 1");
    Report(RNETBus::TunerText(2, 1, "\x1C\x1CSome Song"));
    Report(RNETBus::TunerText(2, 2, "Some Band"));
    EXPECT_EQ(sirius->m_strTitle, "Some Song");
    EXPECT_EQ(sirius->m_strArtist, "Some Band");

    CAudioTuner* xm = Tuner("XM");
    Report(RNETBus::TunerText(1, 7, "47:Deep Tracks"));
    EXPECT_EQ(xm->Status(3104), 47);
    EXPECT_EQ(xm->m_strStation, "Deep Tracks");
    Report(RNETBus::TunerText(1, 3, "MUTED"));
    EXPECT_FALSE(xm->IsOn());
    EXPECT_EQ(xm->m_bChanged, 1);
    Report(RNETBus::TunerText(1, 3, "anything"));
    EXPECT_TRUE(xm->IsOn());
}

// From 1011, two presses of next pass Jazz and stop at Rock, whose name is displayed after 151 ms.
// The press of previous comes before the longer tuning pause has run out, so only Jazz at 1015 is
// tuned.
TEST_F(ST2TunerTest, BrowsingShowsTheNextStationAndTunesToItWhenTheUserStops) {
    CTunerServer::AddStation(1, CTunerStation{CQMString("Jazz"), 1015});
    CTunerServer::AddStation(1, CTunerStation{CQMString("Rock"), 1035});
    CAudioTuner* fm = Tuner("FM");
    fm->SetStatus(3103, 1011);
    ASSERT_EQ(fm->NextPressed(), 1);
    ASSERT_EQ(fm->NextPressed(), 1);
    Step(151);
    EXPECT_TRUE(Logged("Display(" + std::to_string(fm->ID()) + ", 0, , Rock)"));
    ASSERT_EQ(fm->PrevPressed(), 1);
    Step(751);
    EXPECT_EQ(TraceCount("Tuning To 1015"), 1);
    Drain(12);
    EXPECT_EQ(Entry(1), "1015");
}

}  // namespace
