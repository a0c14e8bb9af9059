#include "varkel/panels/servicestate.h"

#include "platform/rootfolder.h"
#include "varkel/panels/jsonfile.h"
#include "varkel/system/system.h"

CServiceState::CServiceState(std::u16string windowsPath) : m_strPath(std::move(windowsPath)) {}

void CServiceState::Load() {
    nlohmann::json values = ReadJsonFile(m_strPath).value_or(nlohmann::json::object());
    if (!values.is_object()) {
        CSystem::Report("%s is damaged (not a JSON object): its state is not used", platform::MapPath(m_strPath).string().c_str());
        values = nlohmann::json::object();
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_values = std::move(values);
}

std::optional<nlohmann::json> CServiceState::Get(const std::string& key) const {
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_values.find(key);
    if (found == m_values.end()) return std::nullopt;
    return *found;
}

bool CServiceState::Set(const std::string& key, nlohmann::json value) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_values[key] = std::move(value);
    return WriteJsonFile(m_strPath, m_values);
}
