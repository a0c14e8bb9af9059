#include "drivers/sonydrv/sonyvw100netframe.h"

SonyVW100NetCommand::SonyVW100NetCommand(const std::string& community, std::uint8_t request, std::uint16_t item,
                                         std::uint8_t value)
    : bytes{0x02, 0x0A} {
    for (int i = 0; i < kCommunityLength; ++i)
        bytes.push_back(i < static_cast<int>(community.size()) ? static_cast<std::uint8_t>(community[i]) : 0);
    bytes.push_back(request);
    bytes.push_back(static_cast<std::uint8_t>(item >> 8));
    bytes.push_back(static_cast<std::uint8_t>(item));
    if (request == kSet) {
        bytes.insert(bytes.end(), {2, 0, value});
    } else {
        bytes.push_back(0);
    }
}

std::vector<std::vector<std::uint8_t>> CSonyVW100NetReader::Take(const std::uint8_t* bytes, int n) {
    if (n > 0) m_buffer.insert(m_buffer.end(), bytes, bytes + n);
    std::vector<std::vector<std::uint8_t>> frames;
    while (!m_buffer.empty()) {
        std::size_t start = 0;
        while (start + 1 < m_buffer.size() && !(m_buffer[start] == 0x02 && m_buffer[start + 1] == 0x0A)) ++start;
        if (start + 1 == m_buffer.size()) {
            // No frame begins here, unless a last 02 begins one whose next byte is still coming.
            m_buffer.erase(m_buffer.begin(), m_buffer.end() - (m_buffer.back() == 0x02 ? 1 : 0));
            break;
        }
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(start));
        if (m_buffer.size() < SonyVW100NetCommand::kHeader) break;
        const std::size_t length = SonyVW100NetCommand::kHeader + m_buffer[9];
        if (m_buffer.size() < length) break;
        frames.emplace_back(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(length));
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(length));
    }
    return frames;
}
