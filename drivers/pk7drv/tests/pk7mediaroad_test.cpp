// The remote's media road end to end: the simulated remote's keys and touches through the remote
// server to the media and source pages, the zone and its tuner, and what the remote is sent to
// draw, as the remote takes the commands apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "drivers/pk7drv/tests/pk7pagefixture.h"
#include "drivers/pk7drv/tests/pk7tunerkit.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using pk7test::FakeTuner;
using pk7test::Sim;
using Lines = std::vector<std::string>;

class PK7MediaRoad : public pk7test::PageFixture {
protected:
    PK7MediaRoad() { zones = 1; }
    void SetUp() override {
        PageFixture::SetUp();
        ASSERT_TRUE(Reconfigure(0, ZoneID(0), {{}, {ZoneID(0)}}));
        tuner = new FakeTuner(FakeTuner::kUS);
        radio = pk7test::ListenTo(*system, *controller, *controller->Zone(0), tuner);
        tuner->Report(CAudioTuner::kStatusFM, 885, "KQED");
        Turns(3);
        Forget();
    }
    // A key of the remote pressed and let go; what the remote drew then.
    Lines Key(std::uint8_t key) {
        EXPECT_TRUE(Say(Sim::Button(Sim::kButtonDown, key)));
        EXPECT_TRUE(Say(Sim::Button(Sim::kButtonUp, key)));
        return Drawn();
    }
    static bool Shows(const Lines& drawn, const std::string& text) {
        return std::any_of(drawn.begin(), drawn.end(), [&](const std::string& l) {
            return l.rfind("text ", 0) == 0 && l.size() > text.size() && l.compare(l.size() - text.size() - 1, std::string::npos, " " + text) == 0;
        });
    }
    int PageID() const { return device->CurrentPage() ? device->CurrentPage()->PageID() : -1; }

    FakeTuner* tuner = nullptr;
    CAudioSource* radio = nullptr;
    static constexpr std::uint8_t kMediaKey = 62, kMenuKey = 61, kNine = 23, kFour = 35, kOne = 45;
};

TEST_F(PK7MediaRoad, TheMediaKeyShowsTheTunerWhoseDigitKeysTuneTheZoneAndTheSourcePageSwitchesTheZonesSource) {
    Lines drawn = Key(kMediaKey);
    ASSERT_EQ(PageID(), CPK7Device::kMediaPage);
    EXPECT_TRUE(Shows(drawn, "88.5")) << ::testing::PrintToString(Texts(drawn));
    EXPECT_TRUE(Shows(drawn, "FAVORITES")) << ::testing::PrintToString(Texts(drawn));
    // 9, 4, 1: the entry in red, then the zone's tuner tuned, which reports, and the remote shows it.
    Key(kNine);
    drawn = Key(kFour);
    EXPECT_TRUE(Shows(drawn, "94._")) << ::testing::PrintToString(Texts(drawn));
    drawn = Key(kOne);
    EXPECT_EQ(tuner->calls.back(), "tune 941");
    EXPECT_TRUE(Shows(drawn, "94.1")) << ::testing::PrintToString(Texts(drawn));
    // The menu key: the zone's sources; touching the other one selects it for the zone.
    drawn = Key(kMenuKey);
    ASSERT_EQ(PageID(), CPK7Device::kSourcePage);
    EXPECT_TRUE(Shows(drawn, "RADIO")) << ::testing::PrintToString(Texts(drawn));
    EXPECT_TRUE(Shows(drawn, "DVD")) << ::testing::PrintToString(Texts(drawn));
    controller->calls.clear();
    const CQMRect left = CQMRect(0, 22, 240, 276);
    // Two sources in one row of two: DVD on the left.
    ASSERT_TRUE(Tap(CQMRect(left.x, left.y + 100, left.width / 2, 60)));
    EXPECT_EQ(controller->calls, (Lines{"select " + std::to_string(controller->Source(0)->ID())}));
    // The DVD has no view of its own: the source page stays, showing it chosen.
    Until([&] { return Quiet(); });
    EXPECT_EQ(PageID(), CPK7Device::kSourcePage);
    // The radio again: the media page with the tuner.
    ASSERT_TRUE(Tap(CQMRect(left.x + left.width / 2, left.y + 100, left.width / 2, 60)));
    Until([&] { return PageID() == CPK7Device::kMediaPage; });
    drawn = Drawn();
    EXPECT_EQ(PageID(), CPK7Device::kMediaPage);
    EXPECT_TRUE(Shows(drawn, "94.1")) << ::testing::PrintToString(Texts(drawn));
    // The zone goes off: its sources again.
    controller->Zone(0)->RegisterIsOn(0, 0);
    Until([&] { return PageID() == CPK7Device::kSourcePage; });
    EXPECT_EQ(PageID(), CPK7Device::kSourcePage);
}

}  // namespace
