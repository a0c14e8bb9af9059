#include "drivers/kevadrv/sim/kevabus.h"

namespace qmtest {

std::string KevaBus::Receive(const std::string& bytes) {
    m_received += bytes;
    std::string answer;
    for (char c : bytes) {
        if (m_pRawTaker) {
            answer += TakeRaw(c);
            continue;
        }
        if (c == '\n' || c == '\0') continue;
        if (c != '\r') {
            // A line longer than any command is noise; start over.
            if (m_partial.size() >= kMaxLine) m_partial.clear();
            m_partial.push_back(c);
            continue;
        }
        if (m_partial.empty()) continue;
        m_lines.push_back(m_partial);
        answer += Dispatch(m_partial);
        m_partial.clear();
    }
    return m_bAnswering ? answer : std::string();
}

std::string KevaBus::Dispatch(const std::string& line) {
    for (const auto& device : m_devices) {
        const std::string& prefix = device->Prefix();
        if (line.compare(0, prefix.size(), prefix) != 0) continue;
        std::string answer = device->Answer(line.substr(prefix.size()));
        if (device->RawBytesWanted()) m_pRawTaker = device.get();
        return answer;
    }
    return {};
}

std::string KevaBus::TakeRaw(char c) {
    m_raw.push_back(c);
    if (m_raw.size() < m_pRawTaker->RawBytesWanted()) return {};
    std::string answer = m_pRawTaker->TakeRaw(m_raw);
    m_pRawTaker = nullptr;
    m_raw.clear();
    return answer;
}

}  // namespace qmtest
