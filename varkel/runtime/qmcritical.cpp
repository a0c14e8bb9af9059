/*
 * Counts nested locks: the outermost one records the owner, the last unlock clears it.
 */
#include "varkel/runtime/qmcritical.h"

void CQMCritical::QMLock(const char*, int) {
    m_mutex.lock();
    if (m_nDepth++ == 0) m_owner.store(std::this_thread::get_id());
}

int CQMCritical::QMLockFast(const char*, int) {
    if (!m_mutex.try_lock()) return 0;
    if (m_nDepth++ == 0) m_owner.store(std::this_thread::get_id());
    return 1;
}

void CQMCritical::QMUnlock() {
    // Cleared before the mutex is released, or it could erase the next holder's id.
    if (--m_nDepth == 0) m_owner.store(std::thread::id());
    m_mutex.unlock();
}
