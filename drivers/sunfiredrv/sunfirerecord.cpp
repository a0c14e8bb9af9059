#include "drivers/sunfiredrv/sunfirerecord.h"

CSunfireRecord::CSunfireRecord(char start, const char* command) {
    m_text[static_cast<std::size_t>(m_nLength++)] = start;
    for (; command && *command && m_nLength < kTextSize; ++command) m_text[static_cast<std::size_t>(m_nLength++)] = *command;
    if (m_nLength < kTextSize) m_text[static_cast<std::size_t>(m_nLength++)] = '\r';
    if (m_nLength < kTextSize) m_text[static_cast<std::size_t>(m_nLength)] = '\0';
}
