#pragma once
#include <cstdint>

namespace platform {

// A thread's wait on a few descriptors (epoll): a wake-up it always hears, and an input it hears
// only when new bytes arrive, so a loop that leaves bytes unread for a later pass does not spin.
class ReadyWait {
public:
    ReadyWait();
    ~ReadyWait();
    ReadyWait(const ReadyWait&) = delete;
    ReadyWait& operator=(const ReadyWait&) = delete;

    // Heard while readable (a wake event).
    void AddLevel(int fd);
    // Heard when it becomes readable; replaces the input watched before (-1: none). Called again
    // for a new descriptor that took a closed one's number.
    void SetInput(int fd);
    enum class Heard { kNothing, kLevel, kInput };
    // Up to ms of real time; what was heard (kInput when new bytes came, whatever else did too).
    Heard Wait(std::uint32_t ms);

private:
    int m_epoll;
    int m_input = -1;
};

}  // namespace platform
