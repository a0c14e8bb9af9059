#include "varkel/house/settingtable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "common/addresstext.h"
#include "common/qmmsg.h"

namespace {

bool ReadNumber(const std::string& text, long long* value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, *value);
    return !text.empty() && error == std::errc() && stop == end;
}

}  // namespace

void CSettingTable::Declare(const std::string& name, const std::string& defaultText, Kind kind) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (CSetting& setting : m_settings)
        if (setting.name == name) {
            setting = {name, defaultText, kind};
            return;
        }
    m_settings.push_back({name, defaultText, kind});
}

int CSettingTable::Set(const std::string& name, const std::string& text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    CSetting* setting = Find(name);
    if (!setting || !Fits(setting->kind, text)) return 0;
    setting->text = text;
    return 1;
}

std::string CSettingTable::Text(const std::string& name) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const CSetting* setting = Find(name);
    return setting ? setting->text : std::string();
}

bool CSettingTable::Declared(const std::string& name) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return Find(name) != nullptr;
}

int CSettingTable::Int(const std::string& name) const {
    long long value = 0;
    if (!ReadNumber(Text(name), &value) || value < INT32_MIN || value > INT32_MAX) return 0;
    return static_cast<int>(value);
}

bool CSettingTable::Empty() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_settings.empty();
}

int CSettingTable::PutConfig(CQMMSG* msg) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!msg || m_settings.empty()) return 0;
    msg->PutInt(static_cast<std::int32_t>(m_settings.size()));
    for (const CSetting& setting : m_settings) {
        msg->PutString(CQMString(setting.name.c_str()));
        msg->PutString(CQMString(IsSecret(setting.name) ? "" : setting.text.c_str()));
    }
    return 1;
}

bool CSettingTable::IsSecret(const std::string& name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("password") != std::string::npos;
}

std::string CSettingTable::Shown(const std::string& name, const std::string& text) {
    return IsSecret(name) ? std::string("(hidden)") : text;
}

bool CSettingTable::Fits(Kind kind, const std::string& text) {
    long long value = 0;
    std::uint8_t quad[4];
    switch (kind) {
        case Kind::Text: return true;
        case Kind::Number: return ReadNumber(text, &value) && value >= INT32_MIN && value <= INT32_MAX;
        case Kind::Port: return ReadNumber(text, &value) && value >= 1 && value <= 65535;
        case Kind::Address: return ParseDottedQuad(text, quad);
    }
    return false;
}

CSettingTable::CSetting* CSettingTable::Find(const std::string& name) {
    auto found = std::find_if(m_settings.begin(), m_settings.end(), [&](const CSetting& s) { return s.name == name; });
    return found == m_settings.end() ? nullptr : &*found;
}

const CSettingTable::CSetting* CSettingTable::Find(const std::string& name) const {
    return const_cast<CSettingTable*>(this)->Find(name);
}
