#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "common/qmtime.h"

// The controller's time. A device that asks for the local time to be set does not move this
// machine's clock: every request is traced and kept as an offset in minutes, as a panel keeps its
// controller's time, and the controller's time is the local clock moved by it.
class CTimeServer {
public:
    // The controller's time becomes hour:minute today (the offset stays within half a day).
    static void SetLocalTime(int hour, int minute);
    static std::int32_t ClockOffset();
    // The present time of the controller.
    static CQMTime LocalTime();
    // Whether the clock follows daylight-saving time, as the devices report and ask it.
    static int DSTAuto();
    static void SetDSTAuto(int on);
    // The controller's zone in whole hours east of UTC: the house's setting, else this machine's zone.
    static int TimeZone();
    static void SetTimeZone(std::optional<int> hours);
    // Back to this machine's clock and zone (tests).
    static void Reset();
    // Told after every request that moved the controller's clock (the system, which tells its
    // components); empty: nobody.
    static void SetChangeListener(std::function<void()> listener);
};
