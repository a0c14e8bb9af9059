#include "varkel/panels/linkclient.h"

#include "common/qmmsg.h"

void CLinkClient::Queue(CQMMSG& msg) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(msg.Header());
    std::lock_guard<std::mutex> lock(m_mutex);
    m_output.insert(m_output.end(), bytes, bytes + msg.MessageSize());
}

void CLinkClient::Receive(const CQMMSG& msg) {
    CQMMSG copy(msg);
    Queue(copy);
    if (m_wake) m_wake();
}

std::vector<std::uint8_t> CLinkClient::TakeOutput() {
    std::vector<std::uint8_t> output;
    std::lock_guard<std::mutex> lock(m_mutex);
    output.swap(m_output);
    return output;
}
