/*
 * Keeps a mutex-guarded list of tablets for lookup by zone; key events are only logged and never
 * touch the list.
 */
#include "varkel/system/tabletserver.h"

#include <algorithm>
#include <mutex>

#include "varkel/runtime/calllog.h"
#include "varkel/system/system.h"

namespace {

std::mutex g_mutex;
std::vector<CTablet*> g_tablets;

}  // namespace

void CTabletServer::NotifyOSDIR(int code, int pressed, int zoneId, QMT_RAMP_OPTIONS ramp) {
    CCallLog::Record("NotifyOSDIR(%d, %d, %d, {%d, %d})", code, pressed, zoneId, ramp.nDelay, ramp.nStep);
    CSystem::Report("OSD remote key %d %s in zone %d", code, pressed ? "pressed" : "released", zoneId);
}

// If two tablets share a zone, the one added first wins. The lock covers the search, not later use
// of the pointer.
CTablet* CTabletServer::FindOSDForZone(int zoneId) {
    std::lock_guard lock(g_mutex);
    const auto at = std::find_if(g_tablets.begin(), g_tablets.end(), [&](CTablet* t) { return t->ZoneID() == zoneId; });
    return at == g_tablets.end() ? nullptr : *at;
}

void CTabletServer::AddTablet(CTablet* tablet) {
    std::lock_guard lock(g_mutex);
    if (tablet) g_tablets.push_back(tablet);
}

void CTabletServer::RemoveTablet(CTablet* tablet) {
    std::lock_guard lock(g_mutex);
    // Erases every matching entry, so a tablet added twice goes in one call.
    std::erase(g_tablets, tablet);
}
