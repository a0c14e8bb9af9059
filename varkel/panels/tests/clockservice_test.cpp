// The controller's clock with the sun times, as panels ask it (8110 → 8111).
#include "common/qmtime.h"
#include "platform/clock.h"
#include "tests/support/zonescope.h"
#include "varkel/panels/tests/houseservicesfixture.h"

namespace clientservertest {
namespace {

// Checks the clock answer a panel gets: the local time, then three ints, the last two being
// sunrise and sunset in minutes after midnight. SetUp sets the fake clock to 10:30 on 21 December
// 2026 before the base fixture starts the server. The tests then start it again with a house text
// of their own, and Clock() flattens the answer into one list.
class ClockServiceTest : public HouseServicesTest {
protected:
    void SetUp() override {
        platform::SystemTime day;
        day.wYear = 2026, day.wMonth = 12, day.wDay = 21, day.wHour = 10, day.wMinute = 30;
        clock.SetLocalTime(day);
        HouseServicesTest::SetUp();
    }
    // The answer's time (year, month, day, hour, minute) and its three ints.
    std::vector<std::int32_t> Clock() {
        auto panel = Panel();
        Send(*panel, 9, 8110);
        auto answer = panel->Next({8111});
        EXPECT_TRUE(answer);
        if (!answer) return {};
        CQMMSG reply = Read(*answer);
        CQMTime time;
        EXPECT_TRUE(reply.GetTime(time));
        std::vector<std::int32_t> values{time.Year(), time.Month(), time.Day(), time.Hour(), time.Minute()};
        // Reads until no int is left, so the tests' size check of 8 also catches an int too many.
        std::int32_t value = 0;
        while (reply.GetInt(&value)) values.push_back(value);
        return values;
    }
    qmtest::ZoneScope zone{"UTC0"};  // London keeps GMT in December
    platform::FakeClock clock;
};

TEST_F(ClockServiceTest, TheClockCarriesTodaysSunTimesAtTheHousesPlace) {
    Start(R"({ "location": { "latitude": 51.5074, "longitude": -0.1278 } })");
    const auto values = Clock();
    ASSERT_EQ(values.size(), 8u);
    EXPECT_EQ(std::vector<std::int32_t>(values.begin(), values.begin() + 6), (std::vector<std::int32_t>{2026, 12, 21, 10, 30, 0}));
    // 8:04 is minute 484 and 15:53 is minute 953; two minutes either way are allowed.
    EXPECT_NEAR(values[6], 8 * 60 + 4, 2);
    EXPECT_NEAR(values[7], 15 * 60 + 53, 2);
}

TEST_F(ClockServiceTest, WithoutAPlaceOrInAPolarNightBothTimesAreZero) {
    // The second place lies north of the polar circle, where the sun does not rise on 21 December.
    for (const char* house : {"{}", R"({ "location": { "latitude": 69.65, "longitude": 18.96 } })"}) {
        Start(house);
        const auto values = Clock();
        ASSERT_EQ(values.size(), 8u) << house;
        EXPECT_EQ(values[6], 0) << house;
        EXPECT_EQ(values[7], 0) << house;
    }
}

}  // namespace
}  // namespace clientservertest
