#pragma once
#include <atomic>
#include <cstdint>

namespace platform {

// Local calendar time as the system's records carry it: day of week counts 0 = Sunday here.
struct SystemTime {
    std::uint16_t wYear = 0;
    std::uint16_t wMonth = 0;
    std::uint16_t wDayOfWeek = 0;
    std::uint16_t wDay = 0;
    std::uint16_t wHour = 0;
    std::uint16_t wMinute = 0;
    std::uint16_t wSecond = 0;
    std::uint16_t wMilliseconds = 0;
};

// The process-wide time source. Everything that reads time goes through it, so a test can
// install a fake clock and no test has to sleep through a real time-out.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint32_t TickCount() = 0;          // milliseconds, wraps at 2^32
    virtual std::int64_t PerfCounter() = 0;         // counts of PerfFrequency()
    virtual std::int64_t PerfFrequency() = 0;       // at most 10 MHz
    virtual SystemTime LocalTime() = 0;
    virtual void Sleep(std::uint32_t ms) = 0;
};

Clock& CurrentClock();

inline std::uint32_t TickCount() { return CurrentClock().TickCount(); }
inline std::int64_t PerfCounter() { return CurrentClock().PerfCounter(); }
inline std::int64_t PerfFrequency() { return CurrentClock().PerfFrequency(); }
inline SystemTime LocalTime() { return CurrentClock().LocalTime(); }
inline void Sleep(std::uint32_t ms) { CurrentClock().Sleep(ms); }

// Milliseconds since the Unix epoch of a calendar time taken as is (no time zone), and back.
std::int64_t EpochMsFromSystemTime(const SystemTime& t);
SystemTime SystemTimeFromEpochMs(std::int64_t ms);
// The local calendar time (this machine's time zone) of a moment since the Unix epoch.
SystemTime LocalTimeFromEpochMs(std::int64_t ms);

// A clock that only moves when told to, installed for its lifetime. The installing thread's Sleep
// moves it; any other thread's Sleep waits until the clock has been moved past its end.
class FakeClock : public Clock {
public:
    static constexpr std::int64_t kFrequency = 10'000'000;

    FakeClock();
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    std::uint32_t TickCount() override;
    std::int64_t PerfCounter() override;
    std::int64_t PerfFrequency() override { return kFrequency; }
    SystemTime LocalTime() override;
    // On the installing thread, Advance; on any other, a wait for the clock, never moving it.
    void Sleep(std::uint32_t ms) override;

    void Advance(std::uint32_t ms);  // then what is clocked on it catches up (SettleOnFakeSleep)
    void AdvanceCounts(std::int64_t counts);
    void SetTick(std::uint32_t tick);
    void SetPerfCounter(std::int64_t counts);
    void SetLocalTime(const SystemTime& t);

private:
    Clock* m_pPrevious;
    std::atomic<std::uint32_t> m_tick{1000};
    std::atomic<std::int64_t> m_counter{0};
    std::atomic<std::int64_t> m_localMs;
};

// What runs on the process clock in threads of its own (a null wave device plays by it) catches up
// after each advance of the fake clock, before the mover goes on: the time that passed has then
// passed for it too. Removing a context waits for a catch-up of it in progress.
void SettleOnFakeSleep(void* context, void (*settle)(void*));
void StopSettlingOnFakeSleep(void* context);

}  // namespace platform
