/*
 * Delivers four termination signals to a handler as console events, on an ordinary thread instead
 * of in a signal handler. Installing blocks the signals, opens a signalfd for them and starts a
 * thread that polls it along with a stop pipe. Removing writes to the pipe, joins the thread and
 * restores the signal mask. One global record holds the state between the two calls.
 */
#include "platform/consolecontrol.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace platform {
namespace {

struct Installed {
    // Also marks whether a handler is installed: set last on success, null otherwise.
    ConsoleHandler handler = nullptr;
    sigset_t signals;
    sigset_t previousMask;
    int signalFd = -1;
    int stop[2] = {-1, -1};
    std::thread thread;
};

Installed g_installed;

int EventOf(int signal) {
    switch (signal) {
        case SIGINT: return kConsoleCtrlC;
        case SIGQUIT: return kConsoleCtrlBreak;
        case SIGHUP: return kConsoleClose;
        default: return kConsoleShutDown;
    }
}

// The usual effect of a signal nobody handled: it comes again, unblocked, with its default action.
void TakeDefaultAction(int signal) {
    ::signal(signal, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    ::raise(signal);
}

void HandleEvents(ConsoleHandler handler, int signalFd, int stopFd) {
    pollfd waiting[2] = {{signalFd, POLLIN, 0}, {stopFd, POLLIN, 0}};
    for (;;) {
        if (::poll(waiting, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Stop is looked at first, so a signal that arrives together with it is left unread.
        if (waiting[1].revents) return;
        signalfd_siginfo info;
        if (::read(signalFd, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) continue;
        const int signal = static_cast<int>(info.ssi_signo);
        // The default action is taken on this thread, which inherited the blocked mask and so has
        // to unblock the signal before raising it.
        if (!handler(EventOf(signal))) TakeDefaultAction(signal);
    }
}

void Close(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

bool InstallConsoleHandler(ConsoleHandler handler) {
    // A second install replaces the first, whose thread ends before the new one starts.
    RemoveConsoleHandler();
    Installed& state = g_installed;
    sigemptyset(&state.signals);
    for (int signal : {SIGINT, SIGQUIT, SIGHUP, SIGTERM}) sigaddset(&state.signals, signal);
    // Blocked before the thread starts because new threads inherit the mask, and a signal left
    // unblocked would take its normal course instead of waiting for the signalfd.
    if (::pthread_sigmask(SIG_BLOCK, &state.signals, &state.previousMask) != 0) return false;
    state.signalFd = ::signalfd(-1, &state.signals, SFD_CLOEXEC);
    if (state.signalFd < 0 || ::pipe2(state.stop, O_CLOEXEC) != 0) {
        Close(state.signalFd);
        ::pthread_sigmask(SIG_SETMASK, &state.previousMask, nullptr);
        return false;
    }
    state.handler = handler;
    state.thread = std::thread(HandleEvents, handler, state.signalFd, state.stop[0]);
    return true;
}

// Call it on the installing thread, since the mask it restores belongs to the calling thread, and
// not from the handler, whose own thread is joined here.
void RemoveConsoleHandler() {
    Installed& state = g_installed;
    if (!state.handler) return;
    const char stop = 1;
    (void)!::write(state.stop[1], &stop, 1);
    // Joined before the descriptors are closed, as the thread polls them until it ends.
    state.thread.join();
    Close(state.signalFd);
    Close(state.stop[0]);
    Close(state.stop[1]);
    state.handler = nullptr;
    ::pthread_sigmask(SIG_SETMASK, &state.previousMask, nullptr);
}

}  // namespace platform
