#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

// A fixed receive buffer of a device line: bytes come in at the end and messages are cut from
// the front, in place. Every count is clamped to what the buffer holds.
template <int N>
class CByteBuffer {
public:
    static constexpr int kCapacity = N;

    int Size() const { return m_nSize; }
    int Room() const { return N - m_nSize; }
    std::uint8_t operator[](int i) const { return m_bytes[i]; }
    const std::uint8_t* Data() const { return m_bytes; }
    std::string Text(int from, int n) const { return std::string(reinterpret_cast<const char*>(m_bytes + from), n); }
    void Clear() { m_nSize = 0; }
    // Where the first CR LF starts, or -1.
    int FindCRLF() const {
        for (int i = 0; i + 1 < m_nSize; ++i)
            if (m_bytes[i] == '\r' && m_bytes[i + 1] == '\n') return i;
        return -1;
    }

    // Appends what fits of n bytes.
    void Append(const void* bytes, int n) {
        n = std::clamp(n, 0, Room());
        std::memcpy(m_bytes + m_nSize, bytes, static_cast<std::size_t>(n));
        m_nSize += n;
    }
    // Appends n bytes, dropping the oldest buffered ones (and of a delivery of N or more, all but
    // its last N) so that they fit; true when the buffer would have reached its capacity, which
    // the line reports as an overflow.
    bool AppendNewest(const void* bytes, int n) {
        if (n <= 0) return false;
        const bool overflow = m_nSize + n >= N;
        const auto* from = static_cast<const std::uint8_t*>(bytes);
        if (n > N) {
            from += n - N;
            n = N;
        }
        if (m_nSize + n > N) DropFront(m_nSize + n - N);
        Append(from, n);
        return overflow;
    }
    void DropFront(int n) {
        n = std::clamp(n, 0, m_nSize);
        std::memmove(m_bytes, m_bytes + n, static_cast<std::size_t>(m_nSize - n));
        m_nSize -= n;
    }
    // Receiving in place: the free end, then how much arrived there.
    std::uint8_t* End() { return m_bytes + m_nSize; }
    void Grow(int n) { m_nSize += std::clamp(n, 0, Room()); }

private:
    std::uint8_t m_bytes[N];
    int m_nSize = 0;
};
