// The Pentair controller's model families and its rounds on the fake clock: what an IntelliTouch
// and a SunTouch are asked beside an EasyTouch, what comes again every 500 ms, minute and half
// hour, and the spa's manual heat across its broadcasts.
#include <gtest/gtest.h>

#include <sstream>

#include "drivers/pooldrv/poolnames.h"
#include "drivers/pooldrv/tests/pentairfixture.h"

namespace {

using pooltest::PentairTest;

TEST_F(PentairTest, AnIntelliTouchIsAskedItsRemotesMacrosFiftyCircuitsWhichProgramsExistAndItsDimmers) {
    Sim([](auto& s) {
        s.SetModel(0, 0);
        s.Circuits()[2] = {8, 3, 60};  // a dimmer at 60 %
        s.Programs()[3] = {6, 20, 0, 22, 0, 0x7F};
    });
    Load();
    EXPECT_TRUE(pentair->DeviceString() == "IntelliTouch i5");
    for (const char* asked : {"224 2", "224 3", "233 0", "233 9", "203 50", "239 16", "209 1", "209 3", "231 0", "231 1"})
        EXPECT_TRUE(Took(asked)) << asked;
    // Only the programs the existence reply names are read.
    for (const char* skipped : {"203 51", "209 2", "209 4"}) EXPECT_FALSE(Took(skipped)) << skipped;
    EXPECT_EQ(pentair->NScheduleItems(), 2);
    ASSERT_TRUE(PollUntilTook("235 2"));
    EXPECT_FALSE(Took("235 1")) << "only dimmers are asked their level";
    EXPECT_EQ(pentair->CircuitByDeviceID(2)->level, 60);
}

TEST_F(PentairTest, ASunTouchIsNeverPolled) {
    Sim([](auto& s) { s.SetModel(10, 1); });
    for (int i = 0; i < 10; ++i) {
        Broadcast();
        Advance(3100);
        Passes(5);
    }
    EXPECT_TRUE(Frames().empty());
    EXPECT_TRUE(pentair->Online());
    EXPECT_TRUE(pentair->DeviceString() == "SunTouch Pool/Spa");
}

TEST_F(PentairTest, TheHeatAndLightsComeAgainEveryMinuteAndTheWholeConfigurationEveryHalfHour) {
    Load();
    Forget();
    Advance(CPentairController::kMinuteMs);
    ASSERT_TRUE(PollUntilTook("231 0"));
    EXPECT_TRUE(Took("200 0"));
    EXPECT_FALSE(Took("202 0"));
    Forget();
    Advance(CPentairController::kRefreshMs);
    ASSERT_TRUE(PollUntil([&] { return !pentair->Sender().NQueries() && !pentair->Sender().Awaiting() && Took("209 12"); }));
    for (const char* asked : {"197 0", "202 0", "202 9", "203 1", "203 20"}) EXPECT_TRUE(Took(asked)) << asked;
}

TEST_F(PentairTest, SettingTheControllersClockSetsThePoolControllersToo) {
    Load();
    Forget();
    const CQMTime before = CTimeServer::LocalTime();
    CTimeServer::SetLocalTime((before.Hour() + 2) % 24, before.Minute());
    const CQMTime set = CTimeServer::LocalTime();
    std::string frame;
    ASSERT_TRUE(PollUntil([&] {
        for (const std::string& text : Frames())
            if (text.rfind("133 ", 0) == 0) frame = text;
        return !frame.empty();
    }));
    std::istringstream bytes(frame.substr(4));
    int hour = 0, minute = 0, weekday = 0, day = 0, month = 0, year = 0, zero = 0, dst = 0;
    bytes >> hour >> minute >> weekday >> day >> month >> year >> zero >> dst;
    // The minute may have turned meanwhile.
    EXPECT_LE((hour * 60 + minute - (set.Hour() * 60 + set.Minute()) + 24 * 60) % (24 * 60), 1) << frame;
    EXPECT_EQ(weekday, 1 << ((set.DayOfWeek() + 1) % 7)) << frame;
    EXPECT_EQ(day, set.Day());
    EXPECT_EQ(month, set.Month());
    EXPECT_EQ(year, set.Year() - 2000);
    EXPECT_EQ(dst, 1);
}

TEST_F(PentairTest, SpaManualHeatHeatsARunningSpaAndGivesItsModeBackWhenItStops) {
    Sim([](auto& s) {
        s.Settings()[4] = 1;
        s.SetHeatModes(0x03 << 2);  // the spa on solar
    });
    Load();
    EXPECT_TRUE(Traced(". Spa Manual HeatMode Enabled"));
    Advance(CPentairController::kHeatGuardMs);
    Broadcast();
    EXPECT_EQ(pentair->StatusInt(CPoolController::kSpaHeatMode), CPoolController::kSolarOnly);

    Sim([](auto& s) { s.SetCircuitOn(1, true); });
    Broadcast();
    EXPECT_TRUE(Traced("> save sys HeatMode 1"));
    EXPECT_TRUE(Traced("> Manual Heat ON"));
    EXPECT_TRUE(Traced("..Spa HeatMode Manual override"));
    EXPECT_EQ(pentair->StatusInt(CPoolController::kSpaHeatMode), CPoolController::kHeaterOnly);

    Forget();
    Sim([](auto& s) { s.SetCircuitOn(1, false); });
    Broadcast();
    EXPECT_TRUE(Traced("> Manual Heat Off"));
    EXPECT_TRUE(Traced("> reset sys HeatMode 1"));
    // The set points go again with the spa's own source, solar (3 in bits 2-3).
    EXPECT_TRUE(PollUntilTook("136 80 100 12 0"));
}

}  // namespace
