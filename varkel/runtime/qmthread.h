#pragma once
#include <cstdint>

// Threads that drivers start through the core. The core waits for all of them before it unloads
// the plug-ins whose code they run.
using QMTHREADPROC = int (*)(void* argument);

class CQMThread;

// Starts proc(argument) on a new thread named name; the handle stays valid until QMJoinThreads.
CQMThread* QMCreateThread(QMTHREADPROC proc, void* argument, const char* name);
bool QMThreadRunning(const CQMThread* thread);
// The name the calling thread was started with (empty for a thread the core did not start).
const char* QMCurrentThreadName();
// Waits for that thread to end and frees its handle (a driver that stopped it by its own request).
void QMJoinThread(CQMThread* thread);
// Waits up to ms milliseconds of the process clock (kQMWaitForever: without end) for the thread
// to end; true when it has.
constexpr std::uint32_t kQMWaitForever = 0xFFFFFFFF;
bool QMWaitThread(CQMThread* thread, std::uint32_t ms);
// The caller is done with the handle: an ended thread is freed now, a running one when it is
// joined with the rest.
void QMCloseThread(CQMThread* thread);
// Waits for every thread started with QMCreateThread to end, and frees their handles.
void QMJoinThreads();
