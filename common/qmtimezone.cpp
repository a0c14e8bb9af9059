#include "common/qmtimezone.h"

#include "common/qmassert.h"

namespace {
CQMTimeZone* g_pTimeZone = nullptr;
}

void CreateTimeZone() {
    if (!QM_VERIFY(!g_pTimeZone)) return;
    g_pTimeZone = new CQMTimeZone;
    g_pTimeZone->zoneId = platform::CurrentTimeZone(g_pTimeZone->info);
}

void DestroyTimeZone() {
    delete g_pTimeZone;
    g_pTimeZone = nullptr;
}

const CQMTimeZone* GetTimeZone() { return g_pTimeZone; }

int IsDaylightTime() {
    platform::TimeZoneInfo info;
    return platform::CurrentTimeZone(info) == platform::kTimeZoneDaylight ? 1 : 0;
}
