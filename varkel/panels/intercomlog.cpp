#include "varkel/panels/intercomlog.h"

#include <algorithm>

#include "platform/rootfolder.h"
#include "varkel/panels/jsonfile.h"
#include "varkel/system/system.h"

namespace {
constexpr const char16_t* kFile = u"\\intercom-calls.json";
}  // namespace

void CIntercomLog::Load() {
    m_calls.clear();
    const std::filesystem::path path = platform::MapPath(kFile);
    const std::optional<nlohmann::json> read = ReadJsonFile(kFile);
    if (!read) return;
    const nlohmann::json& entries = *read;
    if (!entries.is_array()) {
        CSystem::Report("%s is damaged (not a JSON list): the call log starts empty", path.string().c_str());
        return;
    }
    for (const nlohmann::json& entry : entries) {
        if (!entry.is_object() || !entry.value("id", nlohmann::json()).is_number_integer() ||
            !entry.value("start", nlohmann::json()).is_number_integer() || !entry.value("length", nlohmann::json()).is_number_unsigned()) {
            CSystem::Report("%s: a call without id, start or length is left out", path.string().c_str());
            continue;
        }
        Call call{entry["id"].get<std::int32_t>(), entry["start"].get<std::int64_t>(), entry["length"].get<std::uint32_t>(),
                  entry.value("caller", std::string()), entry.value("callee", std::string())};
        m_nNextId = std::max(m_nNextId, call.id + 1);
        m_calls.push_back(std::move(call));
    }
}

void CIntercomLog::Add(std::int64_t startMs, std::uint32_t lengthMs, const std::string& caller, const std::string& callee) {
    m_calls.push_back({m_nNextId++, startMs, lengthMs, caller, callee});
    if (m_calls.size() > kMaxCalls) m_calls.erase(m_calls.begin(), m_calls.end() - kMaxCalls);
    nlohmann::json entries = nlohmann::json::array();
    for (const Call& call : m_calls)
        entries.push_back({{"id", call.id}, {"start", call.startMs}, {"length", call.lengthMs}, {"caller", call.caller}, {"callee", call.callee}});
    WriteJsonFile(kFile, entries);
}
