/*
 * Holds the part every browsable service shares: its named string settings and the texts of the
 * playing item. A setting given by the house goes to the string setting of that name, else to the
 * declared table. Write and Read carry the string settings through the core's data file, where
 * what the house set wins over what was saved.
 */
#include "varkel/audio/audioservice.h"

#include <cstdint>
#include <vector>

#include "common/qmfile.h"
#include "varkel/runtime/narrowtext.h"

CQMString CStringConfig::Value() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_value;
}

void CStringConfig::SetValue(const CQMString& value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_value = value;
}

namespace {

CQMString ActiveText(const CDBPlaylist& playlist, std::string CDBPlaylistItem::*field) {
    // Item gives an optional, so a playlist without an active item ends in an empty text; the
    // member pointer picks artist or title.
    const std::optional<CDBPlaylistItem> item = playlist.Item(playlist.ActiveIndex());
    return CQMString(item ? ((*item).*field).c_str() : "");
}

}  // namespace

CQMString CAudioService::CurrentTrackArtist() const { return ActiveText(m_playlist, &CDBPlaylistItem::artist); }

CQMString CAudioService::CurrentTrackTitle() const { return ActiveText(m_playlist, &CDBPlaylistItem::title); }

void CAudioService::AddStringConfig(std::unique_ptr<CStringConfig> config) {
    if (config) m_configs.push_back(std::move(config));
}

CStringConfig* CAudioService::StringConfig(int index) const {
    return index >= 0 && index < NStringConfigs() ? m_configs[static_cast<std::size_t>(index)].get() : nullptr;
}

CQMString CAudioService::GetStringConfig(int index) const {
    const CStringConfig* config = StringConfig(index);
    return config ? config->Value() : CQMString("");
}

void CAudioService::RemoveStringConfig(int index) {
    // The settings behind the removed one move down by one index, and pointers to the removed one
    // end here.
    if (StringConfig(index)) m_configs.erase(m_configs.begin() + index);
}

int CAudioService::SetSetting(const std::string& name, const std::string& text) {
    // Only the first string setting of that name is set; the table is tried when none matches.
    for (const auto& config : m_configs)
        if (NarrowText(config->Name()) == name) {
            config->SetValue(CQMString(text.c_str()));
            return 1;
        }
    return m_settings.Set(name, text);
}

namespace {

// More than a service has: damage, not a list to read on.
constexpr std::int32_t kMaxSettings = 64;

}  // namespace

int CAudioService::Write(CQMFile* file, int) {
    if (!file) return 0;
    // Collected first because the count precedes the pairs: of three settings with the second
    // empty, the file gets 2, then the first and third pairs.
    std::vector<const CStringConfig*> kept;
    for (int i = 0; i < NStringConfigs(); ++i)
        if (!StringConfig(i)->Value().IsEmpty()) kept.push_back(StringConfig(i));
    if (!file->WriteInt(static_cast<std::int32_t>(kept.size()))) return 0;
    for (const CStringConfig* config : kept)
        if (!file->WriteString(config->Name()) || !file->WriteString(config->Value())) return 0;
    return 1;
}

int CAudioService::Read(CQMFile* file, int) {
    std::int32_t count = 0;
    if (!file || !file->ReadInt(count) || count < 0 || count > kMaxSettings) return 0;
    for (std::int32_t i = 0; i < count; ++i) {
        CQMString name, value;
        if (!file->ReadString(name) || !file->ReadString(value)) return 0;
        // Matched by name, so the order in the file does not matter. A pair without a matching
        // empty setting has still been read, which keeps the file position right for the next one.
        for (int k = 0; k < NStringConfigs(); ++k)
            if (StringConfig(k)->Name() == name && StringConfig(k)->Value().IsEmpty()) StringConfig(k)->SetValue(value);
    }
    return 1;
}
