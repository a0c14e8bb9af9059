/*
 * Runs posted jobs on worker threads and hands their results back to the thread that calls
 * RunFinished. A job moves from the waiting queue to the running list and, if it returned
 * something to do, to the finished list. One mutex guards these lists, the counters and the stop
 * flag, and it is released while a job's work or its follow-up runs.
 */
#include "varkel/panels/workerpool.h"

#include <algorithm>

CWorkerPool::CWorkerPool(int threads) {
    // A count of zero or less still starts one thread, as otherwise posted work would wait
    // forever.
    for (int i = 0; i < std::max(1, threads); ++i) m_threads.emplace_back([this] { Serve(); });
}

CWorkerPool::~CWorkerPool() { Stopped(); }

void CWorkerPool::Stopped() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_bStop = true;
        m_waiting.clear();
    }
    m_wake.notify_all();
    // The lock is free here because a worker needs it to return from its job and see the stop
    // flag. Joined threads are no longer joinable, so a second call, as from the destructor,
    // passes over them.
    for (std::thread& thread : m_threads)
        if (thread.joinable()) thread.join();
    std::lock_guard<std::mutex> lock(m_lock);
    // Cleared after the joins, since a job that was still running may have added its result.
    m_finished.clear();
}

void CWorkerPool::Post(CServerClient* client, Work work) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_bStop) return;
        m_waiting.push_back({m_nNext++, client, std::move(work)});
    }
    m_wake.notify_one();
}

void CWorkerPool::Serve() {
    std::unique_lock<std::mutex> lock(m_lock);
    while (true) {
        m_wake.wait(lock, [this] { return m_bStop || !m_waiting.empty(); });
        if (m_bStop) return;
        Job job = std::move(m_waiting.front());
        m_waiting.pop_front();
        // The number identifies the job, because one client may have several running at once.
        m_running.push_back({job.number, job.client, nullptr});
        ++m_nBusy;
        lock.unlock();
        Done done = job.work();
        lock.lock();
        --m_nBusy;
        // A job whose client went while it ran is no longer among the running.
        const auto running = std::find_if(m_running.begin(), m_running.end(), [&](const Job& j) { return j.number == job.number; });
        if (running == m_running.end()) continue;
        m_running.erase(running);
        if (done) m_finished.push_back({job.client, std::move(done)});
    }
}

void CWorkerPool::RunFinished() {
    std::vector<Finished> finished;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Swapping empties the list under the lock and lets the follow-ups run without it, so one
        // of them may call Post.
        finished.swap(m_finished);
    }
    for (Finished& job : finished) job.done();
}

bool CWorkerPool::Idle() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_waiting.empty() && m_nBusy == 0 && m_finished.empty();
}

void CWorkerPool::ClientGone(CServerClient* client) {
    std::lock_guard<std::mutex> lock(m_lock);
    std::erase_if(m_waiting, [&](const Job& job) { return job.client == client; });
    std::erase_if(m_running, [&](const Job& job) { return job.client == client; });
    std::erase_if(m_finished, [&](const Finished& job) { return job.client == client; });
}
