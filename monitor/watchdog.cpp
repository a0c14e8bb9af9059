/*
 * Runs the monitor's loop around one gateway process, which it starts, questions, kills and
 * restarts. TakeMonitorMutex and Start come before the first Pass; a Pass watches the gateway when
 * a second has gone by, handles one key and up to two queued messages, sleeps and briefly lets go
 * of the shutdown mutex. Three tick marks carry the state between passes: the last watch, the last
 * answer and the start of the grace time. An answer taken in one pass is judged by a later
 * WatchGateway, and false from Pass ends the loop.
 */
#include "monitor/watchdog.h"

#include "common/qmtime.h"
#include "monitor/errorlog.h"
#include "monitor/installfolder.h"
#include "monitor/monitorconsole.h"
#include "monitor/programupdate.h"
#include "platform/clock.h"
#include "platform/modulename.h"
#include "platform/processcontrol.h"
#include "platform/rootfolder.h"

namespace {

constexpr int kKeyPrefix = 224;  // first code of F11, F12 and the cursor keys
constexpr int kKeyF6 = 64;       // second code of F6, also "@"
constexpr std::uint32_t kMutexWaitMs = 100;
constexpr std::uint32_t kSleepMs = 50;

}  // namespace

// With now = 5 and mark = 4294967294 the true distance is 7; the wrapped branch gives 6.
std::uint32_t ElapsedTicks(std::uint32_t now, std::uint32_t mark) { return now >= mark ? now - mark : now - mark - 1; }

CWatchdog::CWatchdog(CMonitorConsole& console)
    : m_console(console), m_monitorMutex("MonitorMutex"), m_shutdownMutex("ShutdownMonitorMutex") {}

bool CWatchdog::TakeMonitorMutex() { return m_monitorMutex.Lock(0); }

bool CWatchdog::Start() {
    m_console.PrintPlain(u"Starting MONITOR:\n");
    m_console.PrintPlain(u"Press F12 to exit...\n");
    m_console.PrintPlain(u"Press F6 to Track memory usage\n");
    m_console.PrintPlain(u"Memory Tracking disabled\n");
    // The first watch falls due kPassMs after this tick. As m_bRunning is false, it goes straight
    // to the update and the start.
    m_dwLastPass = m_dwLastAnswer = m_dwRunStart = platform::TickCount();
    m_bRunning = false;
    AppendErrorLog(u"Startup");
    return HoldShutdownMutex();
}

bool CWatchdog::Pass() {
    const std::uint32_t now = platform::TickCount();
    if (ElapsedTicks(now, m_dwLastPass) >= kPassMs) {
        WatchGateway(now);
        m_dwLastPass = now;
    }
    if (!HandleKey()) return false;

    bool quit = false;
    bool answered = false;
    platform::ThreadMessage message;
    // One thread message, then one message of any kind: here both wait in the same queue.
    for (int taken = 0; taken < 2 && m_queue.Take(message); ++taken) {
        if (message.message == kQuit) quit = true;
        if (message.message == kAreYouAlive) answered = true;
        if (message.message == kBusy) {
            m_console.Print(u"Gateway EnterBusyState\r\n");
            m_dwRunStart = now;
        }
    }
    if (quit) return false;
    if (answered) m_dwLastAnswer = now;

    platform::Sleep(kSleepMs);
    // The mutex is held through the whole pass except in this gap. A program waiting for it can
    // take it here, and if it keeps it for longer than kMutexWaitMs, the lock below fails and the
    // loop ends.
    m_shutdownMutex.Unlock();
    return HoldShutdownMutex();
}

void CWatchdog::Leave() { m_console.Print(u"\nShutting down...\n"); }

void CWatchdog::WatchGateway(std::uint32_t now) {
    if (m_bRunning) {
        // Until more than kGraceMs has passed since the start or the last kBusy, neither a free
        // mutex nor silence counts. A gateway started at tick 2000 that never answers is still
        // left alone at 182000; the next watch finds both limits exceeded.
        if (ElapsedTicks(now, m_dwRunStart) > kGraceMs) m_bRunning = GatewayMutexHeld();
        if (m_bRunning) {
            platform::PostToThread(m_nGatewayThreadId, {kAreYouAlive, static_cast<std::uint64_t>(ThreadId()), 0});
            if (ElapsedTicks(now, m_dwLastAnswer) > kSilenceMs && ElapsedTicks(now, m_dwRunStart) > kGraceMs) {
                KillGateway();
                m_dwLastAnswer = now;
                m_bRunning = false;
            }
        }
    }
    // Not an else: a gateway found gone or just killed above is replaced in the same watch. A
    // failed start leaves m_bRunning false, so the next watch updates and tries again.
    if (!m_bRunning) {
        UpdateProgramFiles(m_console);
        m_bRunning = StartGateway();
        m_dwLastAnswer = now;
        m_dwRunStart = now;
    }
}

// The gateway holds its mutex while it runs; one that cannot be asked counts as running.
bool CWatchdog::GatewayMutexHeld() {
    platform::NamedMutex gateway("GatewayMutex");
    return !gateway.Lock(kMutexWaitMs);
}

void CWatchdog::KillGateway() {
    AppendErrorLog(u"Gateway not Responsive");
    m_console.Print(u"Gateway not responding, calling TerminateProcess()\n");
    switch (platform::KillProcess(m_nGatewayProcessId)) {
        case platform::KillResult::Killed: m_console.Print(u"OK\n"); break;
        case platform::KillResult::Failed: m_console.Print(u"ERROR In TerminateProcess()\n"); break;
        case platform::KillResult::NoProcess: m_console.Print(u"Error in OpenProcess()\n"); break;
    }
}

bool CWatchdog::StartGateway() {
    CQMTime present;
    CQMString text;
    text.Format(u"Trying to start %s: %02d/%02d at %d:%02d:%02d : ", installfolder::kGateway, present.Month(), present.Day(),
                present.Hour(), present.Minute(), present.Second());
    m_console.Print(text);
    AppendErrorLog(u"Starting GATEWAY.EXE");
    platform::StartedProcess started;
    int error = 0;
    if (!platform::StartProgram(platform::MapModulePath(installfolder::kGateway), platform::MapPath(installfolder::kFolder),
                                started, error)) {
        text.Format(u"Error Starting GATEWAY : ERROR = %ld\n", static_cast<long>(error));
        m_console.Print(text);
        return false;
    }
    m_console.Print(u"Success\n");
    // Set only on success: WatchGateway posts its question to this thread, and KillGateway ends
    // this process.
    m_nGatewayProcessId = started.processId;
    m_nGatewayThreadId = started.threadId;
    return true;
}

// False when the key ends the monitor.
bool CWatchdog::HandleKey() {
    const int key = m_console.PollKey();
    // The prefix alone decides, without reading the second code, so each key that sends it ends
    // the monitor.
    if (key == kKeyPrefix) return false;
    if (key == kKeyF6) {
        m_bMemoryTracking = !m_bMemoryTracking;
        m_console.Print(m_bMemoryTracking ? u"\nMemory Tracking enabled.  Press F6 to disable\n"
                                          : u"\nMemory Tracking disabled. Press F6 to enable\n");
    }
    return true;
}

// False when another program has taken the shutdown mutex and keeps it: the monitor leaves.
bool CWatchdog::HoldShutdownMutex() {
    if (m_shutdownMutex.Lock(kMutexWaitMs)) return true;
    AppendErrorLog(u"ShutDownMutex");
    m_console.Print(u"ShutdownMutex signalled: exiting...\n");
    return false;
}
