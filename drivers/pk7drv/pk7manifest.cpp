#include "drivers/pk7drv/pk7manifest.h"

#include <algorithm>

#include "common/qmfile.h"

bool CPK7Manifest::AddImage(const CQMString& name, const CQMString& path, int width, int height, int opacity) {
    return Add(std::make_unique<CPK7ManifestEntry>(CPK7ManifestEntry::kImage, width, height, opacity, 0, name, path));
}

bool CPK7Manifest::AddPhoto(const CQMString& name, const CQMString& path, int width, int height) {
    return Add(std::make_unique<CPK7ManifestEntry>(CPK7ManifestEntry::kPhoto, width, height, 100, 0, name, path));
}

bool CPK7Manifest::AddFontPack(const CQMString& path) {
    return Add(std::make_unique<CPK7ManifestEntry>(CPK7ManifestEntry::kFontPack, 0, 0, 100, 0, CQMString(""), path));
}

bool CPK7Manifest::Add(std::unique_ptr<CPK7ManifestEntry> entry) {
    if (!entry) return false;
    if (Contains(*entry)) return true;
    CQMFile source(entry->Path());
    if (!source.Exists()) return false;
    m_entries.push_back(std::move(entry));
    return true;
}

bool CPK7Manifest::Contains(const CPK7ManifestEntry& entry) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto& listed) { return listed->Equals(entry); });
}

bool CPK7Manifest::Read(CQMFile* file, int) {
    Clear();
    std::int32_t count = 0;
    if (!file || !file->ReadInt(count)) return false;
    for (std::int32_t i = 0; i < count; ++i) {
        auto entry = std::make_unique<CPK7ManifestEntry>();
        if (!entry->Read(file)) return false;
        m_entries.push_back(std::move(entry));
    }
    return true;
}

bool CPK7Manifest::Write(CQMFile* file, int) const {
    if (!file || !file->WriteInt(static_cast<std::int32_t>(m_entries.size()))) return false;
    return std::all_of(m_entries.begin(), m_entries.end(), [&](const auto& entry) { return entry->Write(file); });
}
