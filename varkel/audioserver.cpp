#include "varkel/audioserver.h"

#include <algorithm>

#include "varkel/calllog.h"

void CTabLayoutManager::AppendAllTabID(int id, int flag) {
    CCallLog::Record("AppendAllTabID(%d, %d)", id, flag);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (std::find(m_ids.begin(), m_ids.end(), id) == m_ids.end()) m_ids.push_back(id);
}

int CTabLayoutManager::HasAnyTabID(int id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end() ? 1 : 0;
}

CAudioServer* CAudioServer::Instance() {
    static CAudioServer server;
    return &server;
}
