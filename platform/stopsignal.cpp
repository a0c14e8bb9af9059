/*
 * Holds one process-wide flag that the signal handler or RequestStop sets, StopRequested reads and
 * ClearStopRequest resets.
 */
#include "platform/stopsignal.h"

#include <atomic>
#include <csignal>

namespace platform {
namespace {

std::atomic<bool> g_bStop{false};

void OnStopSignal(int) { g_bStop.store(true); }

}  // namespace

void InstallStopSignals() {
    // The zeroed flags leave out SA_RESTART, so a blocked read returns with EINTR.
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool StopRequested() { return g_bStop.load(); }
void RequestStop() { g_bStop.store(true); }
void ClearStopRequest() { g_bStop.store(false); }

}  // namespace platform
