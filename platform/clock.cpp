#include "platform/clock.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/utcclock.h"
#include "platform/waitguard.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {
namespace {

class RealClock : public Clock {
public:
    std::uint32_t TickCount() override {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        return static_cast<std::uint32_t>(ms.count());
    }
    std::int64_t PerfCounter() override {
        auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        return ns.count() / 100;
    }
    std::int64_t PerfFrequency() override { return 10'000'000; }
    SystemTime LocalTime() override {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
        return LocalTimeFromEpochMs(ms.count());
    }
    void Sleep(std::uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

RealClock g_realClock;
std::atomic<Clock*> g_pClock{&g_realClock};

}  // namespace

Clock& CurrentClock() { return *g_pClock.load(); }

namespace {

// The calendar time's seconds since the epoch, as the converter (timegm or mktime) reads them.
std::int64_t EpochMs(const SystemTime& t, std::time_t (*convert)(std::tm*)) {
    std::tm tm{};
    tm.tm_year = t.wYear - 1900;
    tm.tm_mon = t.wMonth - 1;
    tm.tm_mday = t.wDay;
    tm.tm_hour = t.wHour;
    tm.tm_min = t.wMinute;
    tm.tm_sec = t.wSecond;
    tm.tm_isdst = -1;  // mktime finds out whether summer time is in force
    return static_cast<std::int64_t>(convert(&tm)) * 1000 + t.wMilliseconds;
}

}  // namespace

std::int64_t EpochMsFromSystemTime(const SystemTime& t) { return EpochMs(t, timegm); }

namespace {

// The calendar time of a millisecond count since the epoch, split by gmtime_r or localtime_r.
SystemTime Calendar(std::int64_t ms, std::tm* (*split)(const std::time_t*, std::tm*)) {
    std::int64_t secs = ms / 1000;
    std::int64_t rest = ms % 1000;
    if (rest < 0) {
        rest += 1000;
        --secs;
    }
    std::time_t tt = static_cast<std::time_t>(secs);
    std::tm tm{};
    split(&tt, &tm);
    SystemTime t;
    t.wYear = static_cast<std::uint16_t>(tm.tm_year + 1900);
    t.wMonth = static_cast<std::uint16_t>(tm.tm_mon + 1);
    t.wDayOfWeek = static_cast<std::uint16_t>(tm.tm_wday);
    t.wDay = static_cast<std::uint16_t>(tm.tm_mday);
    t.wHour = static_cast<std::uint16_t>(tm.tm_hour);
    t.wMinute = static_cast<std::uint16_t>(tm.tm_min);
    t.wSecond = static_cast<std::uint16_t>(tm.tm_sec);
    t.wMilliseconds = static_cast<std::uint16_t>(rest);
    return t;
}

}  // namespace

SystemTime SystemTimeFromEpochMs(std::int64_t ms) { return Calendar(ms, gmtime_r); }
SystemTime LocalTimeFromEpochMs(std::int64_t ms) { return Calendar(ms, localtime_r); }

std::int64_t EpochMsFromLocalTime(const SystemTime& t) { return EpochMs(t, mktime); }

std::int64_t UtcNowMs() {
    if (g_pClock.load() != &g_realClock) return EpochMsFromLocalTime(CurrentClock().LocalTime());
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

namespace {
// Each fake clock's driving thread (the one that installed it), and the wake of the sleeps of the
// others, which the clock's moves give.
std::mutex g_fakeMutex;
std::condition_variable g_fakeMoved;
std::map<const FakeClock*, std::thread::id> g_drivers;

void FakeClockMoved() {
    // Taken so that a sleeper between its look at the tick and its wait cannot miss the wake.
    { std::lock_guard<std::mutex> lock(g_fakeMutex); }
    g_fakeMoved.notify_all();
}
}  // namespace

FakeClock::FakeClock() : m_pPrevious(g_pClock.load()) {
    SystemTime start;
    start.wYear = 2012;
    start.wMonth = 3;
    start.wDay = 29;
    start.wHour = 13;
    start.wMinute = 40;
    start.wSecond = 9;
    m_localMs = EpochMsFromSystemTime(start);
    {
        std::lock_guard<std::mutex> lock(g_fakeMutex);
        g_drivers[this] = std::this_thread::get_id();
    }
    g_pClock.store(this);
}

FakeClock::~FakeClock() {
    g_pClock.store(m_pPrevious);
    std::lock_guard<std::mutex> lock(g_fakeMutex);
    g_drivers.erase(this);
}

std::uint32_t FakeClock::TickCount() { return m_tick.load(); }
std::int64_t FakeClock::PerfCounter() { return m_counter.load(); }
SystemTime FakeClock::LocalTime() { return SystemTimeFromEpochMs(m_localMs.load()); }

namespace {
std::mutex g_settleMutex;
std::vector<std::pair<void*, void (*)(void*)>> g_settlers;
}  // namespace

void SettleOnFakeSleep(void* context, void (*settle)(void*)) {
    std::lock_guard<std::mutex> lock(g_settleMutex);
    g_settlers.emplace_back(context, settle);
}

void StopSettlingOnFakeSleep(void* context) {
    std::lock_guard<std::mutex> lock(g_settleMutex);
    std::erase_if(g_settlers, [context](const auto& entry) { return entry.first == context; });
}

namespace {
// Whether the calling thread is the one that drives the clock (takes g_fakeMutex).
bool DrivesClock(const FakeClock* clock) {
    std::lock_guard<std::mutex> lock(g_fakeMutex);
    const auto driver = g_drivers.find(clock);
    return driver != g_drivers.end() && driver->second == std::this_thread::get_id();
}
}  // namespace

void FakeClock::Sleep(std::uint32_t ms) {
    if (DrivesClock(this)) {
        Advance(ms);
        return;
    }
    if (ms == 0) {
        std::this_thread::yield();
        return;
    }
    const WaitGuard guard("Sleep");
    std::unique_lock<std::mutex> lock(g_fakeMutex);
    // Read as the clock's readers do, so that a clock that counts its reads sees the sleeper look.
    const std::uint32_t start = TickCount();
    // Real slices as well as the wake, for the stuck-wait check.
    while (TickCount() - start < ms) {
        guard.Check();
        g_fakeMoved.wait_for(lock, std::chrono::milliseconds(5));
    }
}

void PauseInWait(std::uint32_t ms) {
    auto* fake = dynamic_cast<FakeClock*>(&CurrentClock());
    if (!fake || DrivesClock(fake))
        CurrentClock().Sleep(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void FakeClock::Advance(std::uint32_t ms) {
    m_tick.fetch_add(ms);
    m_counter.fetch_add(static_cast<std::int64_t>(ms) * (kFrequency / 1000));
    m_localMs.fetch_add(ms);
    FakeClockMoved();
    std::lock_guard<std::mutex> lock(g_settleMutex);
    for (const auto& [context, settle] : g_settlers) settle(context);
}

void FakeClock::AdvanceCounts(std::int64_t counts) { m_counter.fetch_add(counts); }
void FakeClock::SetTick(std::uint32_t tick) {
    m_tick.store(tick);
    FakeClockMoved();
}
void FakeClock::SetPerfCounter(std::int64_t counts) { m_counter.store(counts); }
void FakeClock::SetLocalTime(const SystemTime& t) { m_localMs.store(EpochMsFromSystemTime(t)); }

}  // namespace platform
