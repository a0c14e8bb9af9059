/*
 * Queues stream packets in arrival order, one lock per call. The consumer looks at the front with
 * GetFirstPacket, uses it unlocked, then calls GetNextPacket to drop it and see the following one.
 */
#include "varkel/audio/mp3buffer.h"

// Null data or a size of zero or less makes both range ends null, which builds an empty packet
// instead of reading memory.
CMP3Packet::CMP3Packet(const CMP3FrameInfo& info, int size, const std::uint8_t* data)
    : m_info(info), m_data(data && size > 0 ? data : nullptr, data && size > 0 ? data + size : nullptr) {}

void CMP3Buffer::AddNewPacket(CMP3Packet* packet) {
    if (!packet) return;
    std::lock_guard<std::mutex> lock(m_lock);
    // The queue's unique_ptr owns the packet from here; the caller must not delete it.
    m_packets.emplace_back(packet);
}

CMP3Packet* CMP3Buffer::GetFirstPacket() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_packets.empty() ? nullptr : m_packets.front().get();
}

CMP3Packet* CMP3Buffer::GetNextPacket() {
    std::lock_guard<std::mutex> lock(m_lock);
    // This deletes the packet that GetFirstPacket returned, so finish with its bytes before
    // calling.
    if (!m_packets.empty()) m_packets.pop_front();
    return m_packets.empty() ? nullptr : m_packets.front().get();
}

bool CMP3Buffer::IsEmpty() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_packets.empty();
}

int CMP3Buffer::Count() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(m_packets.size());
}

void CMP3Buffer::ClearAll() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_packets.clear();
}

double CMP3Buffer::TimeInBuffer() const {
    std::lock_guard<std::mutex> lock(m_lock);
    double ms = 0.0;
    for (const auto& packet : m_packets) ms += packet->PlayMs();
    return ms;
}

int CMP3Buffer::BytesInBuffer() const {
    std::lock_guard<std::mutex> lock(m_lock);
    int bytes = 0;
    for (const auto& packet : m_packets) bytes += packet->Size();
    return bytes;
}
