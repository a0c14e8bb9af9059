#pragma once
#include <atomic>
#include <deque>
#include <vector>

class CInternetAudioServiceShoutCast;
class CQMThread;
class CShoutcastData;

// The thread that fetches the directory's lists one after another, while any are queued. The
// queue and the finished list belong to the service's lock; the service deletes the worker once
// its thread has ended and its finished nodes are delivered.
class CShoutcastWorkerThread {
public:
    static constexpr int kAttempts = 3;

    explicit CShoutcastWorkerThread(CInternetAudioServiceShoutCast* service) : m_pService(service) {}
    ~CShoutcastWorkerThread();
    CShoutcastWorkerThread(const CShoutcastWorkerThread&) = delete;
    CShoutcastWorkerThread& operator=(const CShoutcastWorkerThread&) = delete;

    // Under the service's lock: queues the node unless it is queued already, and starts the
    // thread again when it has run dry.
    void Queue(CShoutcastData* node);
    // Under the service's lock: the nodes fetched (or given up on) since the last call.
    std::vector<CShoutcastData*> TakeFinished();
    bool IsRunning() const { return m_bRunning.load(); }
    // Asks the thread to fetch no more, and waits for it.
    void Stop();

private:
    static int Run(void* argument);
    void Work();
    void Join();

    CInternetAudioServiceShoutCast* const m_pService;
    std::deque<CShoutcastData*> m_queue;
    std::vector<CShoutcastData*> m_finished;
    CQMThread* m_pThread = nullptr;
    std::atomic<bool> m_bRunning{false};
    std::atomic<bool> m_bStop{false};
};
