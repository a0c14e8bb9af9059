#include "drivers/marantzdrv/marantzcommand.h"

CMarantzCommand::CMarantzCommand(const char* text) {
    m_frame[m_nLength++] = '@';
    for (; text && *text && m_nLength < kFrameSize; ++text) m_frame[m_nLength++] = *text;
    if (m_nLength < kFrameSize) m_frame[m_nLength++] = '\r';
    if (m_nLength < kFrameSize) m_frame[m_nLength] = '\0';
}

int CMarantzCommand::TextLength() const {
    const bool ended = m_frame[static_cast<std::size_t>(m_nLength - 1)] == '\r';
    return m_nLength - 1 - (ended ? 1 : 0);
}

int CMarantzCommand::ReplyKey() const { return m_nLength >= 5 ? PackKey(m_frame.data() + 2) : 0; }

int CMarantzCommand::PackKey(const char* threeBytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(threeBytes);
    return b[0] << 16 | b[1] << 8 | b[2];
}
