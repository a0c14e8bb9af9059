#pragma once
#include <cstdint>

#include "platform/namedmutex.h"
#include "platform/threadmessage.h"

class CMonitorConsole;

// Time from a mark of the millisecond tick counter to now. When the counter has wrapped past the
// mark, the difference is one less than the true one, as the watchdog has always counted it.
std::uint32_t ElapsedTicks(std::uint32_t now, std::uint32_t mark);

// The watchdog: it starts the gateway, asks it once a second whether it is alive, kills it when
// it has stopped answering, and while it is not running installs the update files and starts it
// again. The gateway keeps running when the watchdog leaves.
class CWatchdog {
public:
    static constexpr std::uint32_t kAreYouAlive = 0x401;  // the question, and its answer
    static constexpr std::uint32_t kBusy = 0x405;         // the gateway is busy: a new grace time
    static constexpr std::uint32_t kQuit = 0x12;
    static constexpr std::uint32_t kPassMs = 1000;
    static constexpr std::uint32_t kGraceMs = 180000;
    static constexpr std::uint32_t kSilenceMs = 30000;

    explicit CWatchdog(CMonitorConsole& console);

    // The single-instance lock; false when another monitor holds it.
    bool TakeMonitorMutex();
    // Start-up after the lock; false when the watchdog must leave at once.
    bool Start();
    // One pass of the loop; false when the watchdog leaves.
    bool Pass();
    void Leave();

    int ThreadId() const { return m_queue.ThreadId(); }
    int GatewayProcessId() const { return m_nGatewayProcessId; }
    bool Running() const { return m_bRunning; }
    bool MemoryTracking() const { return m_bMemoryTracking; }
    // For a caller that must see what the gateway, another program, sends arrive.
    bool WaitForMessage(int timeoutMs) { return m_queue.WaitForMessage(timeoutMs); }

private:
    void WatchGateway(std::uint32_t now);
    bool GatewayMutexHeld();
    void KillGateway();
    bool StartGateway();
    bool HandleKey();
    bool HoldShutdownMutex();

    CMonitorConsole& m_console;
    platform::ThreadMessageQueue m_queue;
    platform::NamedMutex m_monitorMutex;
    platform::NamedMutex m_shutdownMutex;
    int m_nGatewayProcessId = 0;
    int m_nGatewayThreadId = 0;
    bool m_bRunning = false;
    std::uint32_t m_dwLastPass = 0;
    std::uint32_t m_dwLastAnswer = 0;
    std::uint32_t m_dwRunStart = 0;
    bool m_bMemoryTracking = false;
};
