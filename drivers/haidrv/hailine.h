#pragma once
#include <cstdint>

// The port under the Omni link, as the blocking login uses it: a write (nonzero when every byte
// went) and a read that waits up to timeoutMs for n bytes (the count read).
class CHAILine {
public:
    virtual ~CHAILine() = default;
    virtual int Write(const void* bytes, int n) = 0;
    virtual int Read(void* buffer, int n, std::uint32_t timeoutMs) = 0;
};
