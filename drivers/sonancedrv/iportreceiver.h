#pragma once
#include <cstdint>
#include <memory>

#include "drivers/sonancedrv/iportcommand.h"

// The bytes from the dock not yet taken as frames. A frame with a bad start, kind, length or
// checksum costs one byte of resynchronisation; one that announces more than 1024 bytes empties
// the buffer.
class CIPortReceiver {
public:
    static constexpr int kSize = 2048;

    // Appends the bytes; false when they did not fit and the buffer was emptied first (the bytes
    // beyond its size are then dropped too).
    bool Append(const std::uint8_t* bytes, int n);
    // The next well-formed frame, or null until more bytes come.
    std::unique_ptr<CIPortCommand> Next();
    void Clear() { m_nLength = 0; }
    int Length() const { return m_nLength; }

private:
    void Drop(int n);

    std::uint8_t m_buffer[kSize] = {};
    int m_nLength = 0;
};
