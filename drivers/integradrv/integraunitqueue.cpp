/*
 * Builds a unit's commands and passes them in order from the sending threads to the one that takes
 * them. The queue owns a command from Send until Take.
 */
#include "integraunitqueue.h"

namespace {
constexpr const char* kSource = "integraunitqueue";
}

CIntegraUnitCommand::CIntegraUnitCommand(char unit, const std::string& word, std::size_t limit, int replyTimeout)
    : text(std::string("!") + unit + word), nReplyTimeout(replyTimeout) {
    // With a limit of 8, seven characters still get their CR, while eight or more leave no room
    // for it.
    if (text.size() > limit) text.resize(limit);
    if (text.size() < limit) text += '\r';
}

CIntegraUnitQueue::~CIntegraUnitQueue() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    while (!m_commands.IsEmpty()) delete static_cast<CIntegraUnitCommand*>(m_commands.RemoveHead());
}

void CIntegraUnitQueue::Send(const std::string& word) {
    // Built before locking, so the lock is held just for the insertion.
    auto* command = new CIntegraUnitCommand(m_unit, word, m_limit, m_nReplyTimeout);
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    m_commands.AddTail(command);
}

CIntegraUnitCommand* CIntegraUnitQueue::Take() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    return m_commands.IsEmpty() ? nullptr : static_cast<CIntegraUnitCommand*>(m_commands.RemoveHead());
}

int CIntegraUnitQueue::IsEmpty() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    return m_commands.IsEmpty();
}
