#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "varkel/panels/panelservice.h"

class CServerClient;

// A few threads for the services' slow work (a file scan, a fetch, a history query), so that the
// client server's thread never waits on it and no client's records wait on another's. A job's
// work runs on a worker and returns what is to be done with its result; that runs on the server's
// thread at its next pass, unless the client the job was for has gone meanwhile: such a client is
// sent nothing. Added to the client server like a service (it answers no records), so it hears
// of every client gone and runs at every pass.
class CWorkerPool : public CPanelService {
public:
    using Done = std::function<void()>;
    using Work = std::function<Done()>;
    static constexpr int kDefaultThreads = 2;

    explicit CWorkerPool(int threads = kDefaultThreads);
    ~CWorkerPool() override;  // waits for the work that runs; what still waits is dropped
    CWorkerPool(const CWorkerPool&) = delete;
    CWorkerPool& operator=(const CWorkerPool&) = delete;

    // client: the one the result is for, or none (work of the house's own, such as a weather fetch).
    void Post(CServerClient* client, Work work);
    // Runs what has finished (the server's thread).
    void RunFinished();
    // Nothing waits, runs or is left to finish.
    bool Idle() const;

    std::vector<std::int16_t> Records() const override { return {}; }
    void Answer(CClientLink&, CQMMSG&) override {}
    void Tick(std::uint32_t) override { RunFinished(); }
    bool Ticking() const override { return !Idle(); }
    void ClientGone(CServerClient* client) override;
    // The server stopped: the work that runs ends, what waits is dropped, and nothing more runs.
    void Stopped() override;

private:
    struct Job {
        std::uint64_t number;
        CServerClient* client;
        Work work;
    };
    struct Finished {
        CServerClient* client;
        Done done;
    };
    void Serve();

    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Job> m_waiting;
    std::vector<Job> m_running;  // work only empty: the job's client and number
    int m_nBusy = 0;             // workers at work, also for a job whose client went
    std::vector<Finished> m_finished;
    std::uint64_t m_nNext = 1;
    bool m_bStop = false;
    std::vector<std::thread> m_threads;
};
