// The controller's time: a device's request to set the clock becomes an offset, and this machine's
// clock stays as it was.
#include <gtest/gtest.h>

#include "varkel/runtime/calllog.h"
#include "varkel/runtime/timeserver.h"

namespace {

TEST(TimeServer, SetLocalTimeKeepsAnOffsetWithinHalfADayAndRecordsTheRequest) {
    CCallLog::Enable(true);
    CCallLog::Clear();
    CTimeServer::Reset();
    const CQMTime now;
    const int minutes = now.Hour() * 60 + now.Minute();
    for (int ahead : {5, -7, 700, -700}) {
        const int target = ((minutes + ahead) % 1440 + 1440) % 1440;
        CTimeServer::SetLocalTime(target / 60, target % 60);
        // A minute may turn between the two readings.
        EXPECT_NEAR(CTimeServer::ClockOffset(), ahead, 1) << ahead;
        const CQMTime local = CTimeServer::LocalTime();
        EXPECT_NEAR((local.Hour() * 60 + local.Minute() - target + 1440) % 1440, 0, 1) << ahead;
    }
    EXPECT_TRUE(CCallLog::Contains("SetLocalTime("));
    EXPECT_EQ(CTimeServer::DSTAuto(), 1);
    CTimeServer::SetDSTAuto(0);
    EXPECT_EQ(CTimeServer::DSTAuto(), 0);
    CTimeServer::Reset();
    EXPECT_EQ(CTimeServer::ClockOffset(), 0);
    CCallLog::Enable(false);
}

}  // namespace
