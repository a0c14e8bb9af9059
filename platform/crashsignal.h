#pragma once

// Fatal processor faults (bad address, bus error, arithmetic fault) reach one handler with the
// faulting address. The handler is expected to end the process.
namespace platform {

using CrashHandler = void (*)(void* faultAddress);
void InstallCrashSignals(CrashHandler handler);

// Ends the process at once with the given exit code, from any thread or signal handler.
[[noreturn]] void ExitProcessNow(int code);

}  // namespace platform
