#include "drivers/marantzdrv/marantzframecutter.h"

#include <cstring>

#include "varkel/runtime/assertwrap.h"

int CMarantzFrameCutter::Take(const std::uint8_t* bytes, int n) {
    if (n >= kBufferSize) {
        AssertWrap(m_reports.source, m_reports.refusedLine);
        return 0;
    }
    if (n <= 0) return 1;
    if (m_nBuffered + n >= kBufferSize) {
        AssertWrap(m_reports.source, m_reports.overflowLine);
        m_nBuffered = 0;
    }
    std::memcpy(m_buffer + m_nBuffered, bytes, static_cast<std::size_t>(n));
    m_nBuffered += n;
    return CutFrames();
}

int CMarantzFrameCutter::CutFrames() {
    for (;;) {
        auto* at = static_cast<std::uint8_t*>(std::memchr(m_buffer, '@', static_cast<std::size_t>(m_nBuffered)));
        if (!at) {
            m_nBuffered = 0;
            return 1;
        }
        m_nBuffered -= static_cast<int>(at - m_buffer);
        std::memmove(m_buffer, at, static_cast<std::size_t>(m_nBuffered));
        auto* cr = static_cast<std::uint8_t*>(std::memchr(m_buffer + 1, '\r', static_cast<std::size_t>(m_nBuffered - 1)));
        if (!cr) return 1;
        const int length = static_cast<int>(cr - m_buffer) + 1;
        m_sink(reinterpret_cast<char*>(m_buffer), length);
        m_nBuffered -= length;
        std::memmove(m_buffer, m_buffer + length, static_cast<std::size_t>(m_nBuffered));
        // A few bytes left over cannot hold a frame yet: they wait for the next chunk.
        if (m_nBuffered <= 3) return 1;
    }
}
