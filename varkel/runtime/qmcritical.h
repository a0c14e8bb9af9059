#pragma once
#include <atomic>
#include <mutex>
#include <thread>

// The drivers' critical section. Re-entrant: a thread that holds it may lock it again (send steps
// call queue operations that lock too). Source and line name the caller for diagnosis.
class CQMCritical {
public:
    CQMCritical() = default;
    virtual ~CQMCritical() = default;
    CQMCritical(const CQMCritical&) = delete;
    CQMCritical& operator=(const CQMCritical&) = delete;

    void QMLock(const char* source, int line);
    // Attempts that never wait: 1 with the lock held (unlock as after QMLock), 0 with nothing held
    // when another thread has it. The silent one is for callers that simply try again later.
    int QMLockFast(const char* source, int line);
    int QMLockSilent(const char* source, int line) { return QMLockFast(source, line); }
    void QMUnlock();
    // Whether the calling thread holds it: lock-order checks of the drivers' tests ask.
    bool HeldByCurrentThread() const { return m_owner.load() == std::this_thread::get_id(); }

private:
    std::recursive_mutex m_mutex;
    std::atomic<std::thread::id> m_owner{};
    int m_nDepth = 0;  // guarded by m_mutex
};

// Holds a CQMCritical for a scope.
class CQMCriticalLock {
public:
    CQMCriticalLock(CQMCritical& critical, const char* source, int line) : m_critical(critical) {
        m_critical.QMLock(source, line);
    }
    ~CQMCriticalLock() { m_critical.QMUnlock(); }
    CQMCriticalLock(const CQMCriticalLock&) = delete;
    CQMCriticalLock& operator=(const CQMCriticalLock&) = delete;

private:
    CQMCritical& m_critical;
};
