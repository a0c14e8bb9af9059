// How the horizontal tab view puts its row on screen: the face, the shade band the tiles stand
// on, the tiles and their reflections from the items' cached pictures, and the scroll bar.
#include <algorithm>
#include <memory>

#include "brevant/frame/maintab.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/tabviewhz.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/colormap.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kBarX = 5;
constexpr int kBarHeight = 32;
constexpr int kThumbInset = 3;
constexpr int kThumbHeight = 26;
constexpr int kFullOpacity = 100;

CColorMap* ShadePainter() {
    auto* main = dynamic_cast<CMainWnd*>(g_pMainWnd);
    return main ? main->GetShadePainter() : nullptr;
}

}  // namespace

void CTabViewHz::DrawShadeBand(CQMDC* dc, int y) {
    const int skip = y < 0 ? -y : 0;
    dc->DrawColorMap(ShadePainter(), 0, y + skip, 0, skip, m_width, CTheme::CurrentMetric(37) - skip, kFullOpacity);
}

void CTabViewHz::Paint(CQMDC* dc, int erase) {
    if (!dc || !IsShown() || !IsVisibleIn(dc)) return;
    dc->SetOriginFromWindow(this);
    if (!m_nActive) return;
    if (erase) dc->FillRect(GetFaceColor(), 0, 0, m_width, m_height);
    if (!m_nPageMode) DrawShadeBand(dc, GetFloorY());
    DrawTiles(dc);
    if (CDIBDC* image = dc->GetDIB()) DrawScrollBar(image);
}

void CTabViewHz::DrawTiles(CQMDC* dc) {
    int x = m_nOffset;
    const int reflectionRows = GetReflectionHeight();
    for (CTabItem* item : m_entries) {
        if (x >= m_width) break;
        const int width = item->GetWidth();
        if (x + width >= 0 && width > 0) {
            CDIBDC* image = item->GetTileImage(this, width, m_nTileHeight, m_pTab, 0);
            if (image) {
                dc->BltFrom(x, m_nRowTop, image, 0, 0, image->m_width, image->m_height, 0);
                const int rows = std::min(reflectionRows, m_height - image->m_height - m_nRowTop - 1);
                if (CDIBDC* reflection = item->GetReflection(this, rows, m_pTab))
                    dc->BltFrom(x, m_nRowTop + image->m_height + 1, reflection, 0, 0, reflection->m_width,
                                reflection->m_height, 0);
            }
        }
        x += width + EffectiveGap();
    }
}

void CTabViewHz::DrawScrollBar(CDIBDC* image) {
    if (!HasScrollBar() || m_nScrollBarLevel <= 0) return;
    const int top = GetScrollBarTop();
    const COLORREF line = CTheme::CurrentColour(32);
    const COLORREF fill = BlendColorPercent(line, GetFaceColor(), 25);
    const CQMRect strip(kBarX, top, m_width - 2 * kBarX, kBarHeight);
    // Below full strength the bar is laid over what lies under it at its level.
    std::unique_ptr<CDIBDC> under;
    if (m_nScrollBarLevel < kFullOpacity) {
        under = std::make_unique<CDIBDC>(strip.width, strip.height, 0, 0, 0, 0u);
        image->CopyAreaToImage(under.get(), strip.x, strip.y, 0, 0, strip.width, strip.height);
    }
    image->DrawRoundRect(line, strip.x, strip.y, strip.width, strip.height, kBarHeight / 2 - 1);
    const int thumbX = GetThumbX();
    image->FillRoundRect(fill, thumbX, top + kThumbInset, m_nThumbLength, kThumbHeight, kThumbHeight / 2 - 1, 0);
    image->DrawRoundRect(line, thumbX, top + kThumbInset, m_nThumbLength, kThumbHeight, kThumbHeight / 2 - 1);
    if (under) image->DrawImageBlend(under.get(), strip.x, strip.y, kFullOpacity - m_nScrollBarLevel);
}

void CTabViewHz::DrawBackground(CDIBDC* image, int yOffset) {
    image->FillRect(GetFaceColor(), 0, 0, image->m_width, image->m_height);
    if (!m_nPageMode) DrawShadeBand(image, GetFloorY() - m_nRowTop - yOffset);
}

void CTabViewHz::RedrawItem(CTabItem* item) {
    for (int p = 0; p < GetEntryCount(); ++p) {
        if (EntryItem(p) != item || !m_nActive || !IsOnScreen() || !g_pMainWnd) continue;
        CQMRect rect = GetItemRect(p);
        rect.height = std::min(rect.height, m_height - rect.y);
        rect.Translate(ToScreenX(0), ToScreenY(0));
        g_pMainWnd->InvalidateRect(rect, 0);
    }
}

bool CTabViewHz::RenderItem(CTabItem* item) {
    int position = -1;
    for (int p = 0; p < GetEntryCount(); ++p)
        if (EntryItem(p) == item) position = p;
    const CQMRect tile = GetItemRect(position);
    if (position < 0 || tile.x + tile.width - 1 < 0 || tile.x > m_width) return false;
    CDIBDC* image = item->GetTileImage(this, tile.width, m_nTileHeight, m_pTab, 0);
    if (!image) return true;
    const int rows = std::min(GetReflectionHeight(), m_height - image->m_height - m_nRowTop - 1);
    CDIBDC* reflection = item->GetReflection(this, rows, m_pTab);
    if (!IsOnScreen()) return true;
    CQMDC screen(this);
    screen.SetOriginFromWindow(this);
    for (int i = 0; i < item->GetChangedCount(); ++i) {
        const CQMRect part = item->GetChangedRect(i);
        screen.BltFrom(tile.x + part.x, m_nRowTop + part.y, image, part.x, part.y, part.width, part.height, 0);
        if (reflection)
            screen.BltFrom(tile.x + part.x, m_nRowTop + image->m_height + 1, reflection, part.x, 0, part.width,
                           reflection->m_height, 0);
    }
    return true;
}
