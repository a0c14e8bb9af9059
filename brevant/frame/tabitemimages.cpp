// A tab item's tile picture and reflection: made lazily, brought up to date only where the
// page's and the tab's regions say, and faded into the face colour under the tile.
#include <algorithm>
#include <memory>

#include "brevant/frame/maintab.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/tabview.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/pagewnd.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

namespace {

constexpr int kFadeTop = 150;
constexpr int kOpaque = 255;
constexpr int kFadeRange = 105;
constexpr std::uint32_t kDitherFlag = 0x800;

void CopyRow(CDIBDC* to, int toRow, CDIBDC* from, int fromRow, int x, int width) {
    std::uint16_t* dest = to->GetPixelAddress(x, toRow);
    std::uint16_t* source = from->GetPixelAddress(x, fromRow);
    if (dest && source) std::copy(source, source + width, dest);
}

}  // namespace

void FadeReflection(CDIBDC* reflection, const CQMRect& rect, int top, int firstRow, int rows) {
    const std::uint16_t face = ToRGB565(CTheme::CurrentColour(2));
    const int last = std::max(rect.height - 1, 1);
    for (int r = std::max(firstRow, 0); r < firstRow + rows && r < rect.height; ++r)
        reflection->FillRectAlpha({rect.x, rect.y + r, rect.width, 1}, face, top + (kOpaque - top) * r / last);
}

std::unique_ptr<CDIBDC> MakeReflection(CDIBDC* source, int rows, int percent) {
    if (!source || rows < 1) return nullptr;
    const int width = source->m_width;
    auto reflection = std::make_unique<CDIBDC>(width, rows, 0, 0, 0, 0u);
    for (int i = 0; i < rows && i < source->m_height; ++i) CopyRow(reflection.get(), i, source, source->m_height - i - 1, 0, width);
    FadeReflection(reflection.get(), {0, 0, width, rows}, kOpaque - percent * kFadeRange / 100, 0, rows);
    return reflection;
}

CDIBDC* CTabItem::GetTileImage(CTabView* view, int width, int height, CMainTab* tab, int flags) {
    const bool pageMode = view && view->GetPageMode();
    if (m_pImage && m_bImageValid) {
        if (m_pPage && m_pPage->GetBuffer()) {
            for (int i = 0; i < m_pageRegion.count; ++i) CopyPageImage(m_pageRegion.RectAtIndex(i), m_pPage->GetBuffer());
            if (m_pageRegion.count && !pageMode) m_bReflectionValid = 0;
        }
        m_pageRegion.RemoveAll();
        const CQMRect whole(0, 0, m_pImage->m_width, m_pImage->m_height);
        for (int i = 0; i < m_tabRegion.count; ++i) {
            const CQMRect part = m_tabRegion.RectAtIndex(i);
            m_pImage->FillRect(CTheme::CurrentColour(2), part);
            m_pImage->SetClipRect(&part);
            tab->DrawItemLabel(m_pImage.get(), this, whole);
            m_pImage->SetClipRect(nullptr);
        }
        m_tabRegion.RemoveAll();
        return m_pImage.get();
    }
    if (width < 1 || height < 1) return nullptr;
    m_pageRegion.RemoveAll();
    // A new image starts as the tile's background, so that a tile drawn before its icon or page
    // is there shows an empty place, never the memory's old bytes.
    if (!m_pImage || m_pImage->m_width != width || m_pImage->m_height != height) {
        m_pImage = std::make_unique<CDIBDC>(width, height, 0, 0, 0, 0u);
        m_pImage->FillRect(CTheme::CurrentColour(2), 0, 0, width, height);
    }
    if (pageMode) {
        m_pImage->FillRect(CTheme::CurrentColour(2), 0, 0, width, height);
        if (!m_pPage) m_pPage = tab->CreateItemPage(m_nIndex, 1, g_pMainWnd, this, tab->GetItemSize(this));
    }
    bool drawn = false;
    if (m_pPage) {
        if (CDIBDC* buffer = m_pPage->GetBuffer()) {
            CopyPageImage({0, 0, m_pPage->GetWidth(), m_pPage->GetHeight()}, buffer);
            drawn = true;
        }
    }
    m_bImageValid = 1;
    if (!drawn && !tab->DrawItem(view, m_pImage.get(), this, flags)) {
        m_bImageValid = 0;
        InvalidateAll();
    }
    tab->DrawItemLabel(m_pImage.get(), this, {0, 0, width, height});
    return m_pImage.get();
}

CDIBDC* CTabItem::GetReflection(CTabView* view, int rows, CMainTab* tab) {
    if (!m_pImage) return nullptr;
    if (m_pReflection && (m_pReflection->m_width != m_pImage->m_width || m_pReflection->m_height != rows)) {
        m_pReflection.reset();
        m_bReflectionValid = 0;
    }
    if (m_pReflection && m_bReflectionValid) return m_pReflection.get();
    if (!m_bImageValid || rows < 1) return nullptr;
    const int width = m_pImage->m_width;
    if (!m_pReflection) m_pReflection = std::make_unique<CDIBDC>(width, rows, 0, 0, 0, 0u);
    m_bReflectionValid = 1;
    if (view && view->GetPageMode()) {
        for (int r = 0; r < rows && r < m_pImage->m_height; ++r)
            CopyRow(m_pReflection.get(), r, m_pImage.get(), m_pImage->m_height - r - 1, 0, width);
    } else {
        tab->DrawItem(view, m_pReflection.get(), this, kDrawReflection);
        m_pReflection->FlipVertical({0, 0, width, rows});
        m_pReflection->SetFlags(m_pReflection->GetFlags() | kDitherFlag);
    }
    FadeReflection(m_pReflection.get(), {0, 0, width, rows}, kFadeTop, 0, rows);
    return m_pReflection.get();
}

void CTabItem::CopyPageImage(const CQMRect& rect, CDIBDC* source) {
    if (!m_pImage || !source) return;
    const int label = m_pTab->GetLabelHeight();
    const int width = std::min(rect.width, m_pImage->m_width - rect.x);
    if (width < 1) return;
    m_pImage->BltFrom(rect.x, rect.y + label, source, rect.x, rect.y, width, rect.height, 0);
    if (m_pReflection && m_bReflectionValid) {
        const int imageHeight = m_pImage->m_height;
        const int rows = std::min(rect.height, imageHeight - rect.y - label);
        for (int k = 0; k < rows; ++k) {
            const int row = imageHeight - (rect.y + label + k) - 1;
            if (row >= 0 && row < m_pReflection->m_height) CopyRow(m_pReflection.get(), row, m_pImage.get(), rect.y + label + k, rect.x, width);
        }
        FadeReflection(m_pReflection.get(), {rect.x, 0, width, m_pReflection->m_height}, kFadeTop,
                       imageHeight - rows - rect.y - label, rows);
    } else {
        m_bReflectionValid = 0;
    }
    const CQMRect changed(rect.x, rect.y + label, width, rect.height);
    m_changed.AddRect(&changed);
}
