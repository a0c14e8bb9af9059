#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The one thread on which the panels' services call into drivers, in the order the records
// came: a driver may pause in a call (a tuner's multicast step waits 700 ms), and that must
// hold up neither the client server's thread nor another panel's records. A job answers its
// client itself (CServerHost drops the answer of a client gone meanwhile).
class CDriverWorker {
public:
    CDriverWorker() = default;
    ~CDriverWorker() { Stop(); }
    CDriverWorker(const CDriverWorker&) = delete;
    CDriverWorker& operator=(const CDriverWorker&) = delete;

    // Queues a job; the thread starts with the first one. After Stop nothing more runs.
    void Post(std::function<void()> job);
    // Lets the running job end and drops the rest; the thread is gone when this returns.
    void Stop();
    // Waits until every job queued so far has run (tests and the benchmark).
    void Drain();

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_jobs;
    bool m_bStop = false;
    bool m_bRunning = false;  // a job is being run
    std::thread m_thread;
};
