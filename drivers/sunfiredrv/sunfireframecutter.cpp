#include "drivers/sunfiredrv/sunfireframecutter.h"

#include <cstring>

#include "varkel/runtime/assertwrap.h"

namespace {
constexpr const char* kSource = "sunfirei";
constexpr std::uint8_t kStart = '*';
}  // namespace

int CSunfireFrameCutter::KindLength() const {
    if (m_nBuffered < 3) return 6;
    const char a = static_cast<char>(m_buffer[1]);
    const char b = static_cast<char>(m_buffer[2]);
    if ((a == 'V' && b == 'O') || (a == 'Z' && b == 'V')) return 8;
    if (a == 'T' && b == 'U') return 11;
    return 6;
}

void CSunfireFrameCutter::Remove(int n) {
    m_nBuffered -= n;
    std::memmove(m_buffer, m_buffer + n, static_cast<std::size_t>(m_nBuffered));
}

int CSunfireFrameCutter::Take(const std::uint8_t* bytes, int n) {
    if (n >= kBufferSize) {
        AssertWrap(kSource, 158);
        return 0;
    }
    if (n <= 0) return 1;
    if (m_nBuffered + n >= kBufferSize) {
        AssertWrap(kSource, 165);
        m_nBuffered = 0;
    }
    std::memcpy(m_buffer + m_nBuffered, bytes, static_cast<std::size_t>(n));
    m_nBuffered += n;
    for (;;) {
        auto* start = static_cast<std::uint8_t*>(std::memchr(m_buffer, kStart, static_cast<std::size_t>(m_nBuffered)));
        if (!start) {
            m_nBuffered = 0;
            return 1;
        }
        Remove(static_cast<int>(start - m_buffer));
        auto* next = static_cast<std::uint8_t*>(std::memchr(m_buffer + 1, kStart, static_cast<std::size_t>(m_nBuffered - 1)));
        if (!next) {
            // The buffer never fills (see the overflow check above), so the zero byte fits.
            if (m_nBuffered >= 2 && m_nBuffered >= KindLength()) {
                m_buffer[m_nBuffered] = 0;
                const int length = m_nBuffered + 1;
                m_nBuffered = 0;
                m_sink(reinterpret_cast<char*>(m_buffer), length);
            }
            return 1;
        }
        const int length = static_cast<int>(next - m_buffer);
        *next = 0;
        m_sink(reinterpret_cast<char*>(m_buffer), length);
        *next = kStart;
        Remove(length);
        // A lone "*" or one more byte cannot be a message yet: they wait for the next chunk.
        if (m_nBuffered <= 2) return 1;
    }
}
