// The watchdog monitor: keeps the gateway running and up to date until F12, a console close or
// shut-down, or another program holding "ShutdownMonitorMutex" ends it.
#include <atomic>

#include "monitor/terminalconsole.h"
#include "monitor/watchdog.h"
#include "platform/clock.h"
#include "platform/consolecontrol.h"

namespace {

std::atomic<int> g_monitorThread{0};

// Closing, logging off and shutting down end the loop; Ctrl+C and Ctrl+Break are ignored.
bool HandleConsoleEvent(int event) {
    switch (event) {
        case platform::kConsoleClose:
        case platform::kConsoleLogOff:
        case platform::kConsoleShutDown:
            platform::PostToThread(g_monitorThread, {CWatchdog::kQuit, 0, 0});
            platform::Sleep(1000);
            return true;
        case platform::kConsoleCtrlC:
        case platform::kConsoleCtrlBreak: return true;
        default: return false;
    }
}

}  // namespace

int main() {
    CTerminalConsole console;
    CWatchdog watchdog(console);
    if (!watchdog.TakeMonitorMutex()) return 0;  // another monitor runs
    g_monitorThread = watchdog.ThreadId();
    platform::InstallConsoleHandler(HandleConsoleEvent);
    if (watchdog.Start())
        while (watchdog.Pass()) {
        }
    watchdog.Leave();
    platform::RemoveConsoleHandler();
    return 0;
}
