#include "varkel/panels/servicestate.h"

#include <fstream>
#include <iterator>

#include "common/qmfile.h"
#include "platform/rootfolder.h"
#include "varkel/runtime/wholefile.h"
#include "varkel/system/system.h"

CServiceState::CServiceState(std::u16string windowsPath) : m_strPath(std::move(windowsPath)) {}

void CServiceState::Load() {
    const std::filesystem::path path = platform::MapPath(m_strPath);
    std::ifstream in(path, std::ios::binary);
    nlohmann::json values = nlohmann::json::object();
    if (in) {
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        values = nlohmann::json::parse(text, nullptr, false);
        if (!values.is_object()) {
            CSystem::Report("%s is damaged (not a JSON object): its state is not used", path.string().c_str());
            values = nlohmann::json::object();
        }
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
    const std::string text = m_values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const int written = WriteWholeFile(m_strPath, [&](CQMFile& file) {
        return file.WriteBytes(text.data(), static_cast<int>(text.size())) != 0;
    });
    if (!written) CSystem::Report("%s cannot be written", platform::MapPath(m_strPath).string().c_str());
    return written != 0;
}
