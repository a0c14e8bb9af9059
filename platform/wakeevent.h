#pragma once
#include <atomic>

namespace platform {

// A wake-up another thread can give a thread that waits on descriptors: an eventfd that the
// waiter puts in the same poll as its input. Signals pile into one until the waiter clears them,
// so a burst of them costs one system call.
class WakeEvent {
public:
    WakeEvent();
    ~WakeEvent();
    WakeEvent(const WakeEvent&) = delete;
    WakeEvent& operator=(const WakeEvent&) = delete;

    void Signal();
    // The waiter, before the work the signals asked for: they are taken.
    void Clear();
    int Fd() const { return m_fd; }

private:
    int m_fd;
    std::atomic<bool> m_bSignalled{false};
};

}  // namespace platform
