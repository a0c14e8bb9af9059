#include <algorithm>
#include <cstdlib>

#include "brevant/ui/listwnd.h"
#include "brevant/ui/screencopy.h"
#include "brevant/ui/theme.h"

namespace {
constexpr int kPressedFillColour = 15;
// Centred across and down.
constexpr int kCentredText = 2 | 16;
}

void CListWnd::Paint(CQMDC* dc, int erase) {
    if (m_bGeometryDirty) {
        UpdateGeometry();
        m_bGeometryDirty = 0;
    }
    if (m_bLayoutDirty) UpdateScrollBar(dc, 0);
    CQMWindow::Paint(dc, erase);
}

void CListWnd::Draw(CQMDC* dc) {
    DrawBackground(dc, 0, m_height);
    DrawItems(dc);
    m_bDrawn = 1;
}

void CListWnd::DrawBackground(CQMDC* dc, int top, int bottom) {
    if (!TestListStyle(kFramed)) {
        dc->FillRect(m_faceColor, 0, top, m_width, bottom - top);
        return;
    }
    // The frame cannot round more than half the window, nor the bands take more than a third.
    m_nCornerRadius = std::min({GetCornerRadius(), m_width / 2 - 1, m_height / 2 - 1});
    m_nTitleBand = std::min(m_nTitleBand, m_height / 3);
    top = std::clamp(top, 0, m_height);
    bottom = std::clamp(bottom, 0, m_height);
    if (top >= bottom) return;
    const int t = CTheme::CurrentMetric(26);
    dc->FillRect(m_backColor, 0, top, m_width, bottom - top);
    dc->FillRect(m_faceColor, t, top, m_width - 2 * t, bottom - top);
}

void CListWnd::DrawItems(CQMDC* dc) {
    if (GetCount() == 0) {
        DrawEmptyText(dc);
        return;
    }
    DrawItemRange(dc, GetFirstVisibleIndex(), GetLastVisibleIndex());
}

void CListWnd::DrawItemRange(CQMDC* dc, int first, int last) {
    CQMArrayItem* p = GetItemAt(first);
    for (; p && static_cast<CListItem*>(p)->index <= last; p = p->next) {
        auto* item = static_cast<CListItem*>(p);
        const CQMRect r = GetItemRect(item);
        DrawItem(dc, item, r.y, r.y + r.height - 1);
        if (item == m_pSelected && item->rowButtonsShown) DrawRowButtons(dc, item, r, 0);
    }
}

void CListWnd::DrawRowButtons(CQMDC* dc, CListItem* item, const CQMRect& row, int) {
    if (!item) return;
    CQMRect r = row;
    r.width -= GetRowButtonInset(item);
    for (int i = 0; i < static_cast<int>(m_rowButtons.size()); ++i) {
        if (!(item->rowButtonMask & (1u << i)) || !m_rowButtons[i]->pressed) continue;
        dc->FillRect(CTheme::CurrentColour(kPressedFillColour), PlaceRowButton(i, r, item->rowButtonMask));
    }
}

void CListWnd::DrawEmptyText(CQMDC* dc) {
    if (m_strEmpty.IsEmpty()) return;
    const int top = m_nHeaderHeight;
    dc->SelectFont(m_nEmptyFontSize);
    dc->SetColor(m_textColor);
    dc->DrawText(m_strEmpty, CQMRect(0, top, m_width, m_height - top), kCentredText);
}

void CListWnd::PaintStrip(CQMDC* dc, int top, int height) {
    top = std::max(top, 0);
    height = std::min(height, m_height - top);
    if (height <= 0) return;
    const CQMRect place{ToScreenX(0), ToScreenY(top), m_width, height};
    CDIBDC strip(place.width, place.height, place.x, place.y, 0, 0);
    strip.SetScreenOrigin(ToScreenX(0), ToScreenY(0));
    DrawBackground(&strip, top, top + height);
    if (!DrawBandFast(&strip, top, top + height - 1)) {
        if (GetCount() == 0) {
            DrawEmptyText(&strip);
        } else {
            int first = 0;
            int last = -1;
            GetIndexRangeInBand(top, top + height - 1, &first, &last);
            if (last >= first) DrawItemRange(&strip, first, std::min(last, GetCount() - 1));
        }
    }
    dc->SetScreenOrigin(0, 0);
    CopyImageToScreen(*dc, strip, place);
    dc->SetOriginFromWindow(this);
}

void CListWnd::RedrawBand(int top, int bottom) {
    if (!IsShown()) return;
    CQMDC dc(this);
    PaintStrip(&dc, top, bottom - top + 1);
}

void CListWnd::Redraw() { RedrawBand(0, m_height - 1); }

void CListWnd::RepaintDirtyRows() {
    const int offset = m_nHeaderHeight - m_nScrollPos + m_nTopBand + GetEffectiveTitleBand() + 1;
    for (int i = 0; i < m_dirtyRows.count; ++i) {
        const CQMRect r = m_dirtyRows.RectAtIndex(i);
        int top = r.y + offset;
        int bottom = r.Bottom() + offset;
        if (bottom < 0 || top >= m_height) continue;
        ClampBand(&top, &bottom);
        RedrawBand(top, bottom);
    }
    m_dirtyRows.RemoveAll();
}

void CListWnd::ScrollTo(CQMDC* dc, int position) {
    if (TestListStyle(kReleaseRows) && m_nItemHeight > 0 && position / m_nItemHeight != m_nScrollPos / m_nItemHeight) {
        // Rows far outside the window give up their cached pictures.
        const bool up = position < m_nScrollPos;
        const int firstKept = (position - (up ? 0 : m_height)) / m_nItemHeight;
        const int lastKept = (position + (up ? 2 : 1) * m_height) / m_nItemHeight;
        if (up) {
            for (CListItem* row = GetItemAt(lastKept + 1); row; row = static_cast<CListItem*>(row->next))
                if (!row->ReleaseResources()) break;
        } else {
            for (CListItem* row = GetItemAt(firstKept - 1); row; row = static_cast<CListItem*>(row->prev))
                if (!row->ReleaseResources()) break;
        }
    }
    const int delta = position - m_nScrollPos;
    m_nScrollPos = position;
    if (delta == 0) return;
    const int d = std::abs(delta);
    if (GetEffectiveTitleBand() > 0 || d >= m_height - m_nItemHeight - GetEdgeWidth()) {
        PaintStrip(dc, 0, m_height);
        return;
    }
    const int t = TestListStyle(kFramed) ? CTheme::CurrentMetric(26) : 0;
    int xl = 0;
    int xr = 0;
    if (TestListStyle(kFramed)) {
        xl = TestListStyle(kNoLeftCorners) ? t : GetCornerRadius();
        xr = TestListStyle(kBarInFrame) ? t : GetCornerRadius();
    }
    const int top = std::max(m_nHeaderHeight, t);
    const int moved = m_height - d - top - t;
    const int sx = ToScreenX(xl);
    dc->SetScreenOrigin(0, 0);
    if (delta < 0) {
        MoveOnScreen(*dc, {sx, ToScreenY(top), m_width - xr - xl, moved}, sx, ToScreenY(top + d));
        PaintStrip(dc, top, d);
    } else {
        MoveOnScreen(*dc, {sx, ToScreenY(top + d), m_width - xr - xl, moved}, sx, ToScreenY(top));
        PaintStrip(dc, m_height - t - d, d);
    }
    dc->SetOriginFromWindow(this);
}
