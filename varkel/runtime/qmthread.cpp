#include "varkel/runtime/qmthread.h"

#include <atomic>
#include <list>
#include <mutex>
#include <string>
#include <thread>


class CQMThread {
public:
    CQMThread(QMTHREADPROC proc, void* argument, const char* name)
        : m_name(name ? name : ""), m_thread([this, proc, argument] {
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
    std::thread m_thread;
};

namespace {
std::mutex g_mutex;
std::list<CQMThread> g_threads;
}  // namespace

CQMThread* QMCreateThread(QMTHREADPROC proc, void* argument, const char* name) {
    if (!proc) return nullptr;
    std::lock_guard<std::mutex> lock(g_mutex);
    return &g_threads.emplace_back(proc, argument, name);
}

bool QMThreadRunning(const CQMThread* thread) { return thread && thread->Running(); }

void QMJoinThread(CQMThread* thread) {
    std::list<CQMThread> joined;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        for (auto at = g_threads.begin(); at != g_threads.end(); ++at)
            if (&*at == thread) {
                joined.splice(joined.end(), g_threads, at);
                break;
            }
    }
    for (auto& ended : joined) ended.Join();
}

void QMJoinThreads() {
    std::list<CQMThread> threads;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        threads.splice(threads.end(), g_threads);
    }
    for (auto& thread : threads) thread.Join();
}
