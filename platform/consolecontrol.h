#pragma once

// Console events as the system's programs handle them. On this platform they are signals:
// Ctrl+C (SIGINT), Ctrl+Break (SIGQUIT, Ctrl+\), the terminal closing (SIGHUP) and the system
// shutting down (SIGTERM). Logging off has no signal of its own.
namespace platform {

enum ConsoleEvent {
    kConsoleCtrlC = 0,
    kConsoleCtrlBreak = 1,
    kConsoleClose = 2,
    kConsoleLogOff = 5,
    kConsoleShutDown = 6,
};

// Answers true when it handled the event; an event not handled has its usual effect (the
// program ends).
using ConsoleHandler = bool (*)(int event);

// Calls the handler on a thread of its own for every event until it is removed. Install it
// before the program starts any thread: the signals stay blocked in every other thread.
bool InstallConsoleHandler(ConsoleHandler handler);
void RemoveConsoleHandler();

}  // namespace platform
