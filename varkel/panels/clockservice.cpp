#include "varkel/panels/clockservice.h"

#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "platform/clock.h"
#include "varkel/panels/clientlink.h"

namespace {
constexpr std::int16_t kMsgClock = 8110;
}  // namespace

std::optional<SunTimes> CClockService::Today() const {
    if (!m_location) return std::nullopt;
    const platform::SystemTime today = platform::LocalTime();
    return SunTimesOn(m_location->latitude, m_location->longitude, today.wYear, today.wMonth, today.wDay);
}

std::vector<std::int16_t> CClockService::Records() const { return {kMsgClock}; }

void CClockService::Answer(CClientLink& link, CQMMSG& record) {
    const SunTimes sun = Today().value_or(SunTimes{0, 0});
    CQMMSG answer(record.SenderID(), kMsgClock + 1);
    CQMTime now;
    now.GetPresentTime();
    answer.PutTime(now);
    answer.PutInt(0);
    answer.PutInt(sun.sunrise);
    answer.PutInt(sun.sunset);
    link.Send(answer);
}
