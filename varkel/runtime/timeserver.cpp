#include "varkel/runtime/timeserver.h"

#include <atomic>
#include <mutex>

#include "platform/timezone.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/traceserver.h"

namespace {

constexpr int kDayMinutes = 24 * 60;
std::atomic<std::int32_t> g_offsetMinutes{0};
std::atomic<int> g_dstAuto{1};
std::atomic<bool> g_bZoneSet{false};
std::atomic<int> g_zoneHours{0};
std::mutex g_listenerLock;
std::function<void()> g_listener;

}  // namespace

void CTimeServer::SetLocalTime(int hour, int minute) {
    const CQMTime now;
    int offset = (hour * 60 + minute - (now.Hour() * 60 + now.Minute())) % kDayMinutes;
    if (offset < -kDayMinutes / 2) offset += kDayMinutes;
    if (offset >= kDayMinutes / 2) offset -= kDayMinutes;
    const bool moved = g_offsetMinutes.exchange(offset) != offset;
    CQMString text;
    text.Format("SetLocalTime %d:%02d: the controller's clock is %d minutes off this machine's", hour, minute, offset);
    CTraceServer::Instance().Write(CQMString("TimeServer"), text);
    CCallLog::Record("SetLocalTime(%d, %d)", hour, minute);
    if (!moved) return;
    std::function<void()> listener;
    {
        std::lock_guard<std::mutex> lock(g_listenerLock);
        listener = g_listener;
    }
    if (listener) listener();
}

void CTimeServer::SetChangeListener(std::function<void()> listener) {
    std::lock_guard<std::mutex> lock(g_listenerLock);
    g_listener = std::move(listener);
}

std::int32_t CTimeServer::ClockOffset() { return g_offsetMinutes; }

CQMTime CTimeServer::LocalTime() {
    CQMTime now;
    now.AddMinutes(g_offsetMinutes);
    return now;
}

int CTimeServer::DSTAuto() { return g_dstAuto; }

void CTimeServer::SetDSTAuto(int on) { g_dstAuto = on ? 1 : 0; }

int CTimeServer::TimeZone() {
    if (g_bZoneSet) return g_zoneHours;
    platform::TimeZoneInfo info;
    platform::CurrentTimeZone(info);
    // The bias counts minutes west (UTC = local + bias).
    return -info.bias / 60;
}

void CTimeServer::SetTimeZone(std::optional<int> hours) {
    g_zoneHours = hours.value_or(0);
    g_bZoneSet = hours.has_value();
}

void CTimeServer::Reset() {
    g_offsetMinutes = 0;
    g_bZoneSet = false;
    g_dstAuto = 1;
}
