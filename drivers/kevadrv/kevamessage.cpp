/*
 * Holds framed messages cut to a given capacity, and a queue that owns them from Add until
 * TakeHead hands them to the caller. Add ignores null, and TakeHead gives null on an empty queue,
 * which is what ends Clear.
 */
#include "drivers/kevadrv/kevamessage.h"

#include <mutex>

CKevaMessage::CKevaMessage(const std::string& framed, std::size_t capacity, std::uint32_t timeoutMs)
    : m_nTimeoutMs(timeoutMs), m_bytes(framed.substr(0, capacity)) {}

std::string CKevaMessage::Text() const {
    return !m_bytes.empty() && m_bytes.back() == '\r' ? m_bytes.substr(0, m_bytes.size() - 1) : m_bytes;
}

void CKevaMessageQueue::Add(CKevaMessage* message) {
    if (message) m_list.AddTail(message);
}

std::unique_ptr<CKevaMessage> CKevaMessageQueue::TakeHead() {
    return std::unique_ptr<CKevaMessage>(static_cast<CKevaMessage*>(m_list.RemoveHead()));
}

void CKevaMessageQueue::Clear() {
    while (TakeHead()) {
    }
}

int CKevaMessageQueue::HasKey(int key) {
    std::lock_guard<std::recursive_mutex> lock(m_list.Lock());
    for (CQMPos pos = m_list.LockedHeadPosition(); pos;)
        if (static_cast<CKevaMessage*>(m_list.LockedGetNext(pos))->m_nKey == key) return 1;
    return 0;
}

void CKevaMessageQueue::RemoveKey(int key) {
    std::lock_guard<std::recursive_mutex> lock(m_list.Lock());
    for (CQMPos pos = m_list.LockedHeadPosition(); pos;) {
        // LockedGetNext moves pos on before the entry is removed, so the walk never continues from
        // a deleted position. All messages with the key go, not just the first.
        CQMPos at = pos;
        auto* message = static_cast<CKevaMessage*>(m_list.LockedGetNext(pos));
        if (message->m_nKey != key) continue;
        m_list.RemoveAtWithLock(at);
        delete message;
    }
}
