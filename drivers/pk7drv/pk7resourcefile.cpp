#include "drivers/pk7drv/pk7resourcefile.h"

#include <algorithm>
#include <cstdlib>

#include "common/qmfile.h"
#include "drivers/pk7drv/pk7button.h"
#include "drivers/pk7drv/pk7picture.h"
#include "drivers/pk7drv/pk7stream.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/system/system.h"

namespace {

constexpr std::uint32_t kAlign = 4;

std::uint32_t RoundUp(std::uint32_t n) { return (n + kAlign - 1) / kAlign * kAlign; }

void Broadcast(int percent, const CQMString& text) {
    if (CSystem* system = CSystem::Instance()) system->BroadcastConfigUpdate(percent, text, 0);
}

}  // namespace

void CPK7ResourceFile::Clear() {
    m_manifest.Clear();
    m_resources.clear();
    m_bDataValid = false;
}

void CPK7ResourceFile::Load(bool withData) {
    Clear();
    CQMFile file(m_path);
    if (!file.Open(CQMFile::kRead) || !Read(file, withData)) return;
    m_bDataValid = withData;
    m_ageTimer.Restart();
}

bool CPK7ResourceFile::Read(CQMFile& file, bool withData) {
    std::int32_t version = 0, count = 0;
    if (!file.ReadInt(version) || !m_manifest.Read(&file, version) || !file.ReadBytes(m_digest, CMD5::kDigestSize) ||
        !file.ReadInt(count))
        return false;
    // Each record reads only what the file holds, so a false count ends at the file's end.
    for (std::int32_t i = 0; i < count; ++i) {
        auto resource = std::make_unique<CPK7Resource>();
        if (!resource->Read(&file, version, withData)) return false;
        m_resources.push_back(std::move(resource));
    }
    return true;
}

bool CPK7ResourceFile::Save() {
    if (!m_bDataValid) return false;
    CQMFile file(m_path);
    if (!file.Open(CQMFile::kWrite) || !file.WriteInt(kVersion) || !m_manifest.Write(&file, kVersion) ||
        !file.WriteBytes(m_digest, CMD5::kDigestSize) || !file.WriteInt(ResourceCount()))
        return false;
    for (const auto& resource : m_resources)
        if (!resource->Write(&file, kVersion)) return false;
    return file.Close() != 0;
}

bool CPK7ResourceFile::IsCurrent(const CPK7Manifest& manifest) {
    const CQMTime built = CQMFile(m_path).ModifiedTime();
    for (int i = 0; i < manifest.Count(); ++i) {
        const CPK7ManifestEntry& entry = manifest.Entry(i);
        if (!m_manifest.Contains(entry) || CQMFile(entry.Path()).ModifiedTime() > built) return false;
    }
    return true;
}

bool CPK7ResourceFile::Build(CSystemComponent* progress, const CPK7Manifest& manifest) {
    Clear();
    const int count = manifest.Count();
    for (int i = 1; i <= count; ++i) {
        const CPK7ManifestEntry& entry = manifest.Entry(i - 1);
        m_manifest.Add(entry.Clone());
        if (progress) {
            CQMString name = progress->Name();
            name.ConvertTochar();
            CQMString text(CQMSTRING_CHAR);
            text.Format("%s: Adding Object %d of %d", static_cast<const char*>(name), i, count);
            Broadcast(100 * (i - 1) / count, text);
        }
        if (entry.Type() == CPK7ManifestEntry::kFontPack) {
            AddFontPack(entry.Path());
            continue;
        }
        // A picture that does not decode is left out; the others follow it.
        auto picture = std::make_unique<CPK7Resource>(entry.Name(), NextOffset());
        if (BuildPicture(entry, *picture)) m_resources.push_back(std::move(picture));
    }
    Broadcast(0, CQMString(""));
    ComputeDigest();
    Save();
    return true;
}

void CPK7ResourceFile::AddFontPack(const CQMString& path) {
    CQMFile file(path);
    std::int32_t fonts = 0;
    if (!file.Open(CQMFile::kRead) || !file.ReadInt(fonts)) return;
    for (std::int32_t i = 0; i < fonts; ++i) {
        std::int32_t size = 0;
        std::uint32_t offset = 0;
        if (!file.ReadInt(size) || !file.ReadDWORD(offset)) return;
        CQMString name(CQMSTRING_CHAR);
        name.Format("%d", size);
        auto font = std::make_unique<CPK7Resource>(name, offset);
        if (!font->ReadFontRecord(&file)) return;
        m_resources.push_back(std::move(font));
    }
}

std::uint32_t CPK7ResourceFile::DataSize() const {
    std::uint32_t size = 0;
    for (const auto& resource : m_resources) size += resource->Size();
    return size;
}

std::uint32_t CPK7ResourceFile::NextOffset() const {
    if (m_resources.empty()) return 0;
    return m_resources.back()->Offset() + RoundUp(m_resources.back()->Size());
}

std::vector<std::uint8_t> CPK7ResourceFile::DataBlock() const {
    std::vector<std::uint8_t> block;
    block.reserve(DataSize());
    for (const auto& resource : m_resources)
        if (const std::uint8_t* data = resource->Data()) block.insert(block.end(), data, data + resource->Size());
    return block;
}

void CPK7ResourceFile::ComputeDigest() {
    m_ageTimer.Restart();
    const std::vector<std::uint8_t> block = DataBlock();
    CMD5::Compute(block.data(), static_cast<int>(block.size()), m_digest);
    m_bDataValid = true;
}

void CPK7ResourceFile::ReleaseData() {
    for (const auto& resource : m_resources) resource->ReleaseData();
    m_bDataValid = false;
}

void CPK7ResourceFile::SendBlock(CPK7Stream& stream) const {
    const std::vector<std::uint8_t> block = DataBlock();
    stream.SendBuffer(block.data(), static_cast<int>(block.size()));
}

CPK7Resource* CPK7ResourceFile::FindResource(const CQMString& name) const {
    const auto found = std::find_if(m_resources.begin(), m_resources.end(),
                                    [&](const auto& resource) { return resource->Name().CompareNoCase(name) == 0; });
    return found == m_resources.end() ? nullptr : found->get();
}

CPK7Resource* CPK7ResourceFile::NearestFont(int size) const {
    CPK7Resource* nearest = nullptr;
    int best = 0;
    for (const auto& resource : m_resources) {
        const int distance = std::abs(resource->PointSize() - size);
        if (!nearest || distance < best) {
            nearest = resource.get();
            best = distance;
        }
    }
    return nearest;
}

int CPK7ResourceFile::TextWidthAt(int size, const CQMString& text) const {
    const CPK7Resource* font = NearestFont(size);
    return font ? font->TextWidth(text) : 0;
}

CQMString CPK7ResourceFile::EllipsizeAt(int size, const CQMString& text, int maxWidth) const {
    const CPK7Resource* font = NearestFont(size);
    return font ? font->EllipsizeText(text, maxWidth) : text;
}

void CPK7ResourceFile::FitFontSize(const std::vector<CPK7Button*>& buttons) const {
    int size = kLargestLabelFont;
    for (const CPK7Button* button : buttons) size = std::min(size, button->FontSize());
    const CPK7Resource* previous = nullptr;
    for (bool first = true; size > kSmallestFittedFont; first = false) {
        const CPK7Resource* font = NearestFont(size);
        // Sizes that give the font just measured would only measure the same again.
        while (!first && font == previous && size > kSmallestFittedFont) font = NearestFont(--size);
        previous = font;
        const bool fit = std::all_of(buttons.begin(), buttons.end(), [&](const CPK7Button* button) {
            return !font || font->TextWidth(button->Label()) <= button->Rect().width - 2;
        });
        if (fit) break;
        --size;
    }
    for (CPK7Button* button : buttons) button->SetFontSize(size);
}
