#include "brevant/ui/iconcache.h"

#include "brevant/ui/icon.h"
#include "brevant/ui/qmimage.h"
#include "brevant/ui/theme.h"

CIconCache* g_pIconCache = nullptr;

CIconCache::~CIconCache() = default;

std::uint32_t CIconCache::EffectiveVariant(std::uint32_t variant) {
    const int look = g_pTheme ? g_pTheme->Metric(27) : 0;
    if (!(look & 0x10)) variant &= ~CIcon::kVariantTinted;
    if (!(look & 0x40)) variant &= ~CIcon::kVariantFaded;
    return variant;
}

CIcon* CIconCache::GetIcon(const CQMString& name, std::uint32_t variant) {
    if (name.IsEmpty()) return nullptr;
    if (CIcon* icon = Find(name, variant)) return icon;
    auto* icon = new CIcon;
    icon->SetVariant(variant & (CIcon::kVariantTinted | CIcon::kVariantFaded));
    icon->SetName(name);
    Add(icon);
    return icon;
}

CIcon* CIconCache::Find(const CQMString& name, std::uint32_t variant) const {
    const std::uint32_t wanted = EffectiveVariant(variant);
    for (const auto& icon : m_icons)
        if (icon->GetName().CompareNoCase(name) == 0 && icon->GetVariant() == wanted) return icon.get();
    return nullptr;
}

void CIconCache::Add(CIcon* icon) {
    icon->SetVariant(EffectiveVariant(icon->GetVariant()));
    if (Find(icon->GetName(), icon->GetVariant())) return;
    m_icons.emplace_back(icon);
}

bool CIconCache::Contains(const CIcon* icon) const {
    for (const auto& kept : m_icons)
        if (kept.get() == icon) return true;
    return false;
}

void CIconCache::DeleteAll() {
    m_images.clear();
    m_icons.clear();
}

void CIconCache::FlushIcons() {
    for (const auto& icon : m_icons) icon->Flush();
}

CQMImage* CIconCache::FindOrCreateImage(const CQMString& name) {
    return FindOrCreateImage(name, 0, 0, CQMImage::kKindByName, 0, 0);
}

CQMImage* CIconCache::FindOrCreateImage(const CQMString& name, COLORREF colour, int keyB, int requestKind, int keyD,
                                        int param) {
    return CQMImage::FindOrCreate(m_images, name, colour, keyB, requestKind, keyD, param);
}

void CIconCache::PurgeImages() {
    std::erase_if(m_images, [](const std::unique_ptr<CQMImage>& image) { return image->m_bUsed != 0; });
}
