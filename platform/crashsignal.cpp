/*
 * Routes four fatal signals to one registered handler, then ends the process.
 */
#include "platform/crashsignal.h"

#include <csignal>
#include <initializer_list>
#include <unistd.h>

namespace platform {
namespace {

CrashHandler g_handler = nullptr;

void OnSignal(int, siginfo_t* info, void*) {
    if (g_handler) g_handler(info ? info->si_addr : nullptr);
    // Reached if the handler returns; going back would run the faulting instruction again.
    ExitProcessNow(-1);
}

}  // namespace

void InstallCrashSignals(CrashHandler handler) {
    g_handler = handler;
    struct sigaction action {};
    action.sa_sigaction = OnSignal;
    // SA_SIGINFO supplies the fault address; SA_NODEFER lets a second fault inside the handler
    // enter OnSignal again.
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigaction(sig, &action, nullptr);
}

// Skips exit handlers and stream flushing, and may be called in a signal handler.
void ExitProcessNow(int code) { _exit(code); }

}  // namespace platform
