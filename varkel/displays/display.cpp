#include "varkel/displays/display.h"

#include "common/qmfile.h"
#include "varkel/system/system.h"

namespace {
// More inputs than any display has: a count past it is a damaged record.
constexpr int kMaxSources = 256;
}  // namespace

int CDisplay::SetVolume(int level) {
    m_nRegisteredVolume = level;
    return 1;
}

void CDisplay::SaveStatus() {
    if (CSystem::Instance()) CSystem::Instance()->NotifyWrite();
}

void CDisplay::AddNewSource(const CQMString& name) { m_sources.push_back(name); }

CQMString CDisplay::SourceName(int n) const {
    return n >= 0 && n < NSources() ? m_sources[static_cast<std::size_t>(n)] : CQMString();
}

void CDisplay::SetSourceName(int n, const CQMString& name) {
    if (n >= 0 && n < NSources()) m_sources[static_cast<std::size_t>(n)] = name;
}

int CDisplay::ReadData(CQMFile* file, int version) {
    std::int32_t state = 0, count = 0;
    if (!CSystemComponent::ReadData(file, version) || !file->ReadInt(state) || !file->ReadInt(count) || count < 0 ||
        count > kMaxSources)
        return 0;
    std::vector<CQMString> sources(static_cast<std::size_t>(count));
    for (CQMString& name : sources)
        if (!file->ReadString(name)) return 0;
    m_nState = state;
    m_sources = std::move(sources);
    return 1;
}

int CDisplay::WriteData(CQMFile* file, int version) {
    if (!CSystemComponent::WriteData(file, version) || !file->WriteInt(m_nState) || !file->WriteInt(NSources()))
        return 0;
    for (const CQMString& name : m_sources)
        if (!file->WriteString(name)) return 0;
    return 1;
}
