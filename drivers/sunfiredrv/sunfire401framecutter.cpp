#include "drivers/sunfiredrv/sunfire401framecutter.h"

#include <cstring>

#include "varkel/runtime/assertwrap.h"

namespace {
constexpr const char* kSource = "sunfire401i";
constexpr std::uint8_t kStart = '~';
constexpr std::uint8_t kEnd = '\r';
// A remainder this short holds no whole message: the scan goes on in it without a new search.
constexpr int kShortRemainder = 7;
}  // namespace

int CSunfire401FrameCutter::Take(const std::uint8_t* bytes, int n) {
    if (n >= kBufferSize) {
        AssertWrap(kSource, 158);
        return 0;
    }
    if (n <= 0) return 1;
    if (m_nBuffered + n >= kBufferSize) {
        AssertWrap(kSource, 164);
        m_nBuffered = 0;
    }
    std::memcpy(m_buffer + m_nBuffered, bytes, static_cast<std::size_t>(n));
    m_nBuffered += n;
    int j = 1;
    bool search = true;
    for (;;) {
        if (search) {
            auto* start = static_cast<std::uint8_t*>(std::memchr(m_buffer, kStart, static_cast<std::size_t>(m_nBuffered)));
            if (!start) {
                m_nBuffered = 0;
                return 1;
            }
            const int drop = static_cast<int>(start - m_buffer);
            m_nBuffered -= drop;
            std::memmove(m_buffer, start, static_cast<std::size_t>(m_nBuffered));
            j = 1;
        }
        while (j < m_nBuffered && m_buffer[j] != kEnd) ++j;
        if (j >= m_nBuffered) return 1;
        m_buffer[j] = 0;
        const int length = j + 1;
        m_sink(reinterpret_cast<char*>(m_buffer), length);
        m_nBuffered -= length;
        std::memmove(m_buffer, m_buffer + length, static_cast<std::size_t>(m_nBuffered));
        search = m_nBuffered > kShortRemainder;
        j = length + 1;
    }
}
