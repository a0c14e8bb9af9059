#include "drivers/energydrv/energyelementcutter.h"

CEnergyElementCutter::Cut CEnergyElementCutter::Take(const std::uint8_t* bytes, int n,
                                                     const std::vector<std::string>& startTags) {
    Cut cut;
    if (!bytes || n <= 0) return cut;
    if (Fill() + n >= kSize) {
        cut.nDropped = Fill();
        Clear();
        if (n >= kSize) {
            cut.nDropped += n - (kSize - 1);
            bytes += n - (kSize - 1);
            n = kSize - 1;
        }
    }
    m_buffer.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
    for (const std::string& tag : startTags) {
        const std::size_t at = tag.empty() ? std::string::npos : m_buffer.find(tag);
        if (at == std::string::npos) continue;
        m_tag = tag;
        m_buffer.erase(0, at);
        break;
    }
    if (m_tag.empty() || m_buffer.compare(0, m_tag.size(), m_tag) != 0) return cut;
    const std::string endTag = "</" + m_tag.substr(1);
    const std::size_t end = m_buffer.find(endTag, m_tag.size());
    if (end == std::string::npos) return cut;
    const std::size_t length = end + endTag.size();
    cut.element = m_buffer.substr(0, length);
    m_buffer.erase(0, length);
    return cut;
}

void CEnergyElementCutter::Clear() {
    m_buffer.clear();
    m_tag.clear();
}
