/*
 * Stores each record as MessageSize bytes from its header on; Received returns a copy of the list,
 * taken under the same mutex.
 */
#include "varkel/runtime/serverclient.h"

#include "common/qmmsg.h"

void CServerClient::Receive(const CQMMSG& msg) {
    CQMMSG copy(msg);
    const auto* header = reinterpret_cast<const std::uint8_t*>(copy.Header());
    std::lock_guard<std::mutex> lock(m_mutex);
    m_received.emplace_back(header, header + copy.MessageSize());
}

std::vector<std::vector<std::uint8_t>> CServerClient::Received() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}
