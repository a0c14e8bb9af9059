#include "drivers/pooldrv/jandylines.h"

#include "varkel/runtime/assertwrap.h"

bool CJandyLines::Append(const std::uint8_t* bytes, int n) {
    if (!bytes || n <= 0) return true;
    m_buffer.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
    if (m_buffer.size() <= kSize) return true;
    AssertWrap("jandylines", __LINE__);
    m_buffer.erase(0, m_buffer.size() - kSize);
    return false;
}

bool CJandyLines::NextLine(std::string& line) {
    const std::size_t start = m_buffer.find_first_of("!?J");
    if (start == std::string::npos) {
        m_buffer.clear();
        return false;
    }
    m_buffer.erase(0, start);
    const std::size_t end = m_buffer.find('\r');
    if (end == std::string::npos) return false;
    line = m_buffer.substr(0, end);
    m_buffer.erase(0, end + 1);
    return true;
}
