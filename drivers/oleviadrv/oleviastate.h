#pragma once
#include <cstdint>
#include <string>

#include "varkel/links/bytebuffer.h"

// Collects the Olevia display's answer to a state query as it trickles in: 06 05 90, the state
// byte and one more. Bytes in front of that start are unknown and dropped.
class COleviaStateReader {
public:
    static constexpr int kCapacity = 128;
    static constexpr int kAnswerLength = 5;
    enum Result { kMore, kState, kOverflow };

    // Takes bytes from the line; kState once an answer is complete, kOverflow when the bytes do
    // not fit (the collection then gives no state).
    Result Take(const std::uint8_t* bytes, int n);
    // The answer's last four bytes, most significant first, and the state byte in it.
    std::uint32_t State() const { return m_nState; }
    static int StateByte(std::uint32_t state) { return static_cast<int>((state >> 8) & 0xFF); }
    // The bytes the last Take dropped as unknown (empty when none).
    const std::string& Dropped() const { return m_dropped; }

private:
    bool AtSync() const;

    CByteBuffer<kCapacity> m_collected;
    std::string m_dropped;
    std::uint32_t m_nState = 0;
};
