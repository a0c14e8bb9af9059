/*
 * Bytes of a serial stream are collected at the tail of a flat buffer and complete lines cut from
 * its front. What remains is moved down each time, so the oldest byte stays at index 0.
 */
#include "drivers/honeywelldrv/enviracomlines.h"

#include <algorithm>
#include <cstring>

#include "varkel/runtime/assertwrap.h"

void CEnviracomLines::Append(const std::uint8_t* bytes, int n) {
    if (!bytes || n <= 0) return;
    if (m_nCount + n > kSize) {
        AssertWrap("enviracomi", 976);
        m_nCount = 0;
        n = std::min(n, kSize);
    }
    std::memcpy(m_buffer + m_nCount, bytes, static_cast<std::size_t>(n));
    m_nCount = static_cast<std::uint16_t>(m_nCount + n);
}

bool CEnviracomLines::TakeLine(std::string* line) {
    // strchr also finds the terminator of its search string, so a zero byte is looked up as a
    // space; otherwise it would count as a line start.
    int start = 0;
    while (start < m_nCount && !std::strchr("HLM[", m_buffer[start] ? m_buffer[start] : ' ')) ++start;
    Remove(start);
    for (int i = 0; i < m_nCount; ++i) {
        if (m_buffer[i] != '\r' && m_buffer[i] != '\n') continue;
        line->assign(reinterpret_cast<const char*>(m_buffer), static_cast<std::size_t>(i));
        Remove(i + 1);
        return true;
    }
    return false;
}

void CEnviracomLines::Remove(int n) {
    if (n <= 0) return;
    std::memmove(m_buffer, m_buffer + n, static_cast<std::size_t>(m_nCount - n));
    m_nCount = static_cast<std::uint16_t>(m_nCount - n);
}
