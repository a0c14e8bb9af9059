#pragma once
#include <atomic>
#include <functional>
#include <thread>

namespace qmtest {

// Runs one polling step after the other on its own thread until it is destroyed. Each step must
// return within a few milliseconds (a bounded readiness wait), so that stopping is quick.
class PollingThread {
public:
    explicit PollingThread(std::function<void()> step)
        : m_thread([this, step = std::move(step)] {
              while (!m_bStop.load()) step();
          }) {}
    ~PollingThread() {
        m_bStop.store(true);
        m_thread.join();
    }
    PollingThread(const PollingThread&) = delete;
    PollingThread& operator=(const PollingThread&) = delete;

private:
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

}  // namespace qmtest
