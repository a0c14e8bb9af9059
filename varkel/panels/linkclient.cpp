#include "varkel/panels/linkclient.h"

#include "common/qmmsg.h"

// The record's header and data as the wire carries them, straight from the record: a push that
// many clients get is built once, and each of them costs only its bytes.
void CLinkClient::Queue(const CQMMSG& msg) {
    const QMT_HEADER header{msg.SenderID(), msg.MessageID(), msg.DataSize()};
    const auto* head = reinterpret_cast<const std::uint8_t*>(&header);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_output.insert(m_output.end(), head, head + sizeof header);
    if (msg.DataSize() > 0 && msg.Data()) m_output.insert(m_output.end(), msg.Data(), msg.Data() + msg.DataSize());
}

void CLinkClient::Receive(const CQMMSG& msg) {
    Queue(msg);
    if (m_wake) m_wake();
}

std::vector<std::uint8_t> CLinkClient::TakeOutput() {
    std::vector<std::uint8_t> output;
    std::lock_guard<std::mutex> lock(m_mutex);
    output.swap(m_output);
    return output;
}
