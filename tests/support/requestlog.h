#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace qmtest {

// What a test peer was asked: added on the peer's thread, handed to the test each once, in order.
template <typename Request>
class RequestLog {
public:
    void Add(Request request) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(std::move(request));
        m_changed.notify_all();
    }

    // The next request not handed out before, waiting up to ms of real time for it.
    bool WaitForNext(Request* request, int ms) {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_requests.size() > m_nSeen; }))
            return false;
        if (request) *request = m_requests[m_nSeen];
        ++m_nSeen;
        return true;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Request> m_requests;
    std::size_t m_nSeen = 0;
};

}  // namespace qmtest
