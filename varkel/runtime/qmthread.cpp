/*
 * Keeps each started thread in a global list whose elements are the handles given to callers.
 * Joining first moves an element out of the list under g_mutex and then waits without the lock, so
 * a thread that is being waited for can still start or join others. The element is freed when the
 * local list goes out of scope.
 */
#include "varkel/runtime/qmthread.h"

#include <atomic>
#include <chrono>
#include <list>
#include <mutex>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/waitguard.h"

namespace {
thread_local const char* t_name = "";
}  // namespace

class CQMThread {
public:
    CQMThread(QMTHREADPROC proc, void* argument, const char* name)
        : m_name(name ? name : ""), m_thread([this, proc, argument] {
              // Points into the handle's own string, which stays until the thread has been joined.
              t_name = m_name.c_str();
              proc(argument);
              m_bRunning.store(false);
          }) {}
    bool Running() const { return m_bRunning.load(); }
    void Join() {
        if (m_thread.joinable()) m_thread.join();
    }

private:
    std::string m_name;
    std::atomic<bool> m_bRunning{true};
    // Declared last so that the name and the running flag exist before the thread starts using
    // them.
    std::thread m_thread;
};

namespace {
std::mutex g_mutex;
std::list<CQMThread> g_threads;
}  // namespace

CQMThread* QMCreateThread(QMTHREADPROC proc, void* argument, const char* name) {
    if (!proc) return nullptr;
    std::lock_guard<std::mutex> lock(g_mutex);
    // A std::list never moves its elements, so the address stays good as a handle while others
    // come and go.
    return &g_threads.emplace_back(proc, argument, name);
}

bool QMThreadRunning(const CQMThread* thread) { return thread && thread->Running(); }

const char* QMCurrentThreadName() { return t_name; }

void QMJoinThread(CQMThread* thread) {
    std::list<CQMThread> joined;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // The handle is only compared, not followed, so one that is no longer in the list is
        // ignored.
        for (auto at = g_threads.begin(); at != g_threads.end(); ++at)
            if (&*at == thread) {
                joined.splice(joined.end(), g_threads, at);
                break;
            }
    }
    for (auto& ended : joined) ended.Join();
}

// Looks at the process clock in short real slices: a fake clock moves without waking anyone.
bool QMWaitThread(CQMThread* thread, std::uint32_t ms) {
    const std::uint32_t start = platform::TickCount();
    const platform::WaitGuard guard("QMWaitThread");
    // A null handle counts as ended. Success does not free the handle; that takes QMCloseThread or
    // a join.
    while (QMThreadRunning(thread)) {
        guard.Check();
        if (ms != kQMWaitForever && platform::TickCount() - start >= ms) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void QMCloseThread(CQMThread* thread) {
    if (thread && !thread->Running()) QMJoinThread(thread);
}

void QMJoinThreads() {
    std::list<CQMThread> threads;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        threads.splice(threads.end(), g_threads);
    }
    for (auto& thread : threads) thread.Join();
}
