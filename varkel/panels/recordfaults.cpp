#include "varkel/panels/recordfaults.h"

#include "varkel/system/system.h"

void CRecordFaults::Trace(int clientId, std::int16_t recordId, const std::string& why) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_traced.insert({recordId, why}).second)
        CSystem::Report("%s: record %d of client %d %s", m_strService.c_str(), recordId, clientId, why.c_str());
}
