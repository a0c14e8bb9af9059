#include "common/messagesink.h"

#include "common/qmserver.h"

CMessageSink::CMessageSink() {
    if (CQMServer* server = GetServer()) m_nID = server->NextSinkID();
}

CMessageSink::CMessageSink(std::int16_t id) : m_nID(id) {}

std::int16_t CMessageSink::NewID() {
    if (CQMServer* server = GetServer()) m_nID = server->NextSinkID();
    return m_nID;
}

void CMessageSink::ExchangeID(CMessageSink* other) {
    if (!other) return;
    std::int16_t id = m_nID;
    m_nID = other->m_nID;
    other->m_nID = id;
}
