/*
 * Copies a command's text into its fixed buffer: "MCMD1,5" becomes 8 bytes with the LF, and Text()
 * gives back the 7. Count() sets the length; a full buffer has no terminating zero.
 */
#include "drivers/matrixdrv/matrixcommand.h"

#include <algorithm>
#include <cstring>

CMatrixCommand::CMatrixCommand(const std::string& text, int key) : m_nKey(key) {
    m_nCount = static_cast<int>(std::min<std::size_t>(text.size(), kBufferSize));
    std::memcpy(m_text, text.data(), static_cast<std::size_t>(m_nCount));
    if (m_nCount < kBufferSize) m_text[m_nCount++] = '\n';
}

std::string CMatrixCommand::Text() const {
    const int n = m_nCount > 0 && m_text[m_nCount - 1] == '\n' ? m_nCount - 1 : m_nCount;
    return std::string(m_text, static_cast<std::size_t>(n));
}
