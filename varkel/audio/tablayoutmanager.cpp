/*
 * Keeps one set of zone ids for the whole process, without telling which tab a zone is on; adding
 * an id twice changes nothing.
 */
#include "varkel/audio/tablayoutmanager.h"

#include "varkel/runtime/calllog.h"

CTabLayoutManager& CTabLayoutManager::Instance() {
    static CTabLayoutManager manager;
    return manager;
}

void CTabLayoutManager::AppendAllTabID(int id, int flag) {
    CCallLog::Record("AppendAllTabID(%d, %d)", id, flag);
    // The flag is only logged. AddTabID takes the lock itself, so it must not be held here.
    AddTabID(id);
}

int CTabLayoutManager::HasAnyTabID(int id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ids.count(id) ? 1 : 0;
}

void CTabLayoutManager::RemoveAllTabID(int id) {
    CCallLog::Record("RemoveAllTabID(%d)", id);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ids.erase(id);
}

void CTabLayoutManager::AddTabID(int id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ids.insert(id);
}

void CTabLayoutManager::Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ids.clear();
}

void CTabLayoutManager::NotifyTabLayoutChanged() { CCallLog::Record("NotifyTabLayoutChanged()"); }
