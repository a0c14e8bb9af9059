#include "varkel/panels/driverworker.h"

#include "varkel/links/commwake.h"

void CDriverWorker::Post(std::function<void()> job) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bStop) return;
    m_jobs.push_back(std::move(job));
    if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
    m_changed.notify_all();
}

void CDriverWorker::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
        m_jobs.clear();
        m_changed.notify_all();
    }
    if (m_thread.joinable()) m_thread.join();
}

void CDriverWorker::Drain() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_bStop || (m_jobs.empty() && !m_bRunning); });
}

void CDriverWorker::Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_bStop || !m_jobs.empty(); });
        if (m_bStop) return;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_bRunning = true;
        lock.unlock();
        job();
        // Its calls into the drivers may have queued commands for their links.
        CCommWake::CommandQueued();
        lock.lock();
        m_bRunning = false;
        m_changed.notify_all();
    }
}
