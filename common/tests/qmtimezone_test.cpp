/*
 * Runs the daylight query and the single shared time zone object under TZ values chosen by each
 * test. The object is created, read and destroyed in that order, and it is null before and after.
 */
#include "common/qmtimezone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "common/tests/dictionaryfixture.h"

namespace {

// Sets TZ for one test and puts the old value back.
class ZoneOverride {
public:
    explicit ZoneOverride(const char* zone) {
        // The old value is copied before setenv, which may invalidate the pointer from getenv. An
        // empty m_old means TZ was not set, so the destructor removes it.
        if (const char* old = std::getenv("TZ")) m_old = old;
        setenv("TZ", zone, 1);
    }
    ~ZoneOverride() {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
    }

private:
    std::optional<std::string> m_old;
};

TEST(QMTimeZone, DaylightTestAsksThePlatformEachTime) {
    {
        ZoneOverride zone("XST5XDT,0/0,J365/25");  // daylight time all year, whatever today is
        EXPECT_EQ(IsDaylightTime(), 1);
    }
    {
        ZoneOverride zone("YST-2");  // no daylight time at all
        EXPECT_EQ(IsDaylightTime(), 0);
    }
}

TEST(QMTimeZone, CreatedOnceWithTheZoneOfThatMoment) {
    ZoneOverride zone("XST5XDT,0/0,J365/25");
    EXPECT_EQ(GetTimeZone(), nullptr);
    CreateTimeZone();
    const CQMTimeZone* created = GetTimeZone();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->zoneId, platform::kTimeZoneDaylight);
    // XST5 lies five hours west of UTC, and the bias is in minutes: 5 * 60.
    EXPECT_EQ(created->info.bias, 300);
    EXPECT_EQ(created->info.standardName, "XST");
    EXPECT_EQ(created->info.daylightName, "XDT");

    platform::DebugCapture capture;
    // A second creation asserts and leaves the first object in place.
    CreateTimeZone();
    EXPECT_TRUE(Asserted(capture, u"qmtimezone.cpp"));
    EXPECT_EQ(GetTimeZone(), created);
    DestroyTimeZone();
    EXPECT_EQ(GetTimeZone(), nullptr);
}

}  // namespace
