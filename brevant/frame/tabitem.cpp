#include "brevant/frame/tabitem.h"

#include "brevant/frame/maintab.h"
#include "brevant/frame/tabview.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/pagewnd.h"
#include "brevant/ui/theme.h"

namespace {

// The reflection fades from 255 - 0 at its top towards 255 - 105 at its bottom.
constexpr int kReflectionFade = 105;

}  // namespace

CTabItem::CTabItem(CMainTab* tab, int index, int widthShare) : m_pTab(tab), m_nIndex(index), m_nWidthShare(widthShare) {}

CTabItem::~CTabItem() {
    m_pLevelMotion.reset();
    m_pImage.reset();
    m_pReflection.reset();
    DeletePage();
}

void CTabItem::SetIcon(const CQMString& name, unsigned options) {
    if (m_pIcon && m_strIconName == name) return;
    m_pIcon = nullptr;
    m_strIconName = name;
    if (!name.IsEmpty() && g_pIconCache) m_pIcon = g_pIconCache->GetIcon(name, options);
}

void CTabItem::DeletePage() {
    delete m_pPage;
    m_pPage = nullptr;
}

void CTabItem::SetPage(CPageWnd* page) {
    if (page == m_pPage) return;
    DeletePage();
    m_pPage = page;
}

void CTabItem::SetImage(std::unique_ptr<CDIBDC> image) { m_pImage = std::move(image); }

void CTabItem::SetReflection(std::unique_ptr<CDIBDC> reflection) { m_pReflection = std::move(reflection); }

void CTabItem::FreeImages() {
    m_pImage.reset();
    m_pReflection.reset();
}

CQMRect CTabItem::ImageRect() const {
    if (!m_pImage) return {};
    return {0, 0, m_pImage->m_width, m_pImage->m_height};
}

void CTabItem::AnimateLevel(int target, int durationMs, int delayMs) {
    m_pLevelMotion = std::make_unique<CNavDelayedLinear>(m_nLevel, target, static_cast<std::uint32_t>(delayMs),
                                                         static_cast<std::uint32_t>(durationMs));
}

bool CTabItem::StepLevel(CTabView* view) {
    if (m_pLevelMotion) {
        int level = m_nLevel;
        if (m_pLevelMotion->Step(&level)) {
            const int old = m_nLevel;
            m_nLevel = level;
            if (!view || !view->GetPageMode()) {
                CQMRect rect;
                if (m_pImage && m_bImageValid && m_pTab->OnLevelChanged(view, old, this, m_pImage.get(), &rect)) {
                    m_changed.RemoveAll();
                    m_changed.AddRect(&rect);
                    if (m_pReflection)
                        RebuildReflection(view, rect);
                    else
                        m_bReflectionValid = 0;
                } else {
                    InvalidateAll();
                }
            }
        }
        if (m_pLevelMotion->IsDone()) {
            m_pLevelMotion.reset();
            m_pTab->OnLevelDone(this);
        }
    }
    return m_changed.count > 0;
}

void CTabItem::RebuildReflection(CTabView* view, const CQMRect& rect) {
    const int height = m_pReflection->m_height;
    std::unique_ptr<CDIBDC> upright = m_pReflection->CreateFlippedCopy(false, true);
    if (!upright || height < 1) return;
    upright->SetClipRect(&rect);
    m_pTab->DrawItem(view, upright.get(), this, kDrawReflection);
    const std::uint16_t face = ToRGB565(CTheme::CurrentColour(2));
    for (int y = rect.y; y < rect.y + rect.height; ++y)
        upright->FillRectAlpha({rect.x, y, rect.width, 1}, face, 255 - y * kReflectionFade / height);
    upright->SetClipRect(nullptr);
    m_pReflection = upright->CreateFlippedCopy(false, true);
}

void CTabItem::InvalidateAll() {
    m_pageRegion.RemoveAll();
    m_bImageValid = 0;
    m_bReflectionValid = 0;
    m_changed.RemoveAll();
    const CQMRect whole = ImageRect();
    m_changed.AddRect(&whole);
    Broadcast(m_nIndex, 0);
}

void CTabItem::InvalidateBody() {
    m_bImageValid = 0;
    m_bReflectionValid = 0;
    Broadcast(m_nIndex, 0);
    m_changed.RemoveAll();
    CQMRect body;
    if (m_pImage) {
        const CQMRect whole = ImageRect();
        if (!m_pTab->GetItemPreviewRect(whole, &body)) {
            const int band = m_pTab->GetTileIconInset();
            body = {0, band, whole.width, whole.height - band};
        }
    }
    m_changed.AddRect(&body);
}

void CTabItem::ClearRegions() {
    m_changed.RemoveAll();
    m_pageRegion.RemoveAll();
}

void CTabItem::UpdateTile(const CQMRect& rect, CDIBDC* buffer) {
    CopyPageImage(rect, buffer);
    Broadcast(m_nIndex, 0);
}
