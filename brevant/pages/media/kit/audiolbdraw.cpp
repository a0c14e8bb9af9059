// Painting of the media list box: the list states, the rows with their columns, long jumps.
#include <algorithm>
#include <cstdlib>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/textfit.h"
#include "brevant/pages/media/kit/audiolb.h"
#include "brevant/pages/media/kit/lbaudioitem.h"
#include "brevant/pages/media/kit/letterindexwnd.h"
#include "brevant/ui/screencopy.h"
#include "brevant/ui/theme.h"

namespace {
constexpr int kStateFontSize = 24;
constexpr int kTextCentred = 0x12;  // across and down; the list's own kCentred is a style bit
constexpr int kLeft = 0x11;
constexpr int kTextGap = 16;
constexpr int kIconGap = 4;
constexpr int kColumnGap = 5;
constexpr int kMarkColour = 15;
constexpr int kWrapLookBack = 8;

CQMString Text(const char16_t* chars, int length) {
    CQMString text;
    text.Assign16(chars, std::max(length, 0));
    return text;
}
}  // namespace

void CAudioListBox::Draw(CQMDC* dc) {
    CTextListWnd::Draw(dc);
    if (GetCount() == 0 && !m_pProgress) DrawStateText(dc);
}

void CAudioListBox::DrawStateText(CQMDC* dc) {
    const CQMString text = m_bReplyReceived ? CQMString("No Items", "Media") : CQMString("Searching...", "Media");
    const int margin = GetEdgeWidth();
    dc->SelectFont(kStateFontSize);
    dc->SetColor(m_textColor);
    dc->DrawText(text, CQMRect(margin, m_nHeaderHeight, m_width - 2 * margin, m_height - m_nHeaderHeight), kTextCentred);
}

void CAudioListBox::DrawBackground(CQMDC* dc, int top, int bottom) {
    if (TestListStyle(kFramed)) {
        CListWnd::DrawBackground(dc, top, bottom);
        return;
    }
    const int margin = GetEdgeWidth();
    top = std::max(margin, top);
    bottom = std::min(m_height - margin, bottom);
    if (bottom <= top) return;
    if (TestListStyle(kTransparent))
        EraseRect(dc, 0, top, m_width, bottom - top, nullptr);
    else
        dc->FillRect(m_faceColor, 0, top, m_width, bottom - top);
}

// A jump longer than the view is not animated: the queued requests of the rows passed over go,
// and the new view is painted off screen and copied in one step.
void CAudioListBox::ScrollTo(CQMDC* dc, int position) {
    const int page = m_height - m_nItemHeight - GetEdgeWidth();
    if (std::abs(position - m_nScrollPos) < page) {
        CTextListWnd::ScrollTo(dc, position);
    } else {
        DropQueuedRequests();
        m_nScrollPos = position;
        PaintOffscreen();
    }
    TellIndexBar();
}

void CAudioListBox::PaintOffscreen() {
    if (!IsShown() || m_width <= 0 || m_height <= 0) return;
    const CQMRect place = GetScreenRect();
    CDIBDC image(m_width, m_height, place.x, place.y, 0, 0);
    image.SetOriginFromWindow(this);
    Draw(&image);
    CQMDC screen(this);
    screen.SetScreenOrigin(0, 0);
    CopyImageToScreen(screen, image, place);
}

int CAudioListBox::GetColumnWidth(int column) const {
    int left = 0;
    int right = 0;
    MarginsFor(&left, &right, false);
    const int area = std::max(0, m_width - left - right - kTextGap);
    switch (m_nColumns) {
        case 2: return column == 0 ? area : area / 4;
        case 3: return column == 0 ? area / 2 : area / 4 - kColumnGap;
        default: return area;
    }
}

void CAudioListBox::DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) {
    if (!IsShown()) {
        m_bPendingRedraw = 1;
        return;
    }
    auto* row = static_cast<CLBAudioItem*>(item);
    int left = 0;
    int right = 0;
    MarginsFor(&left, &right, false);
    const int w = m_width - left - right;
    const int h = bottom - top + 1;
    const bool selected = IsSelected(item);
    if (selected)
        if (CDIBDC* backdrop = GetItemBackdrop(w, h - 1, m_nHighlightRadius))
            dc->BltFrom(left, top, backdrop, 0, 0, w, h - 1, 0);
    int reserve = 0;
    if (CDIBDC* art = row->GetArtImage()) {
        reserve = art->m_width + kIconGap;
        dc->BltFrom(left + 2, top + (h - art->m_height) / 2, art, 0, 0, art->m_width, art->m_height, 0);
    }
    int textRight = left + w;
    if (selected && item->rowButtonsShown && !m_rowButtons.empty()) {
        DrawRowButtons(dc, item, GetItemRect(item), 0);
        textRight = GetRowButtonsBounds().x;
    }
    const int x = left + reserve + kTextGap;
    DrawColumns(dc, row, CQMRect(x, top, std::max(0, textRight - x), h), selected);
    if (item->state) FillAlpha(dc, {left, top, w, h}, m_nHighlightRadius, CTheme::CurrentColour(kMarkColour), item->state);
}

void CAudioListBox::DrawColumns(CQMDC* dc, CLBAudioItem* row, const CQMRect& text, int selected) {
    int length = 0;
    const char16_t* first = row->GetColumnText(0, &length);
    dc->SelectFont(m_nFontSize);
    dc->SetColor(m_textColor);
    if (selected) {
        CQMString s = Text(first, length);
        if (m_nColumns > 1 || !s.IsEmpty()) {
            int lines = 2;
            s = WrapText(m_nFontSize, s, m_nColumns == 3 ? text.width / 2 : text.width, kWrapLookBack, &lines);
        }
        dc->DrawText(s, m_nColumns == 3 ? CQMRect(text.x, text.y, text.width / 2, text.height) : text, kLeft);
        return;
    }
    if (m_nColumns == 1) {
        const char16_t* fitted = row->GetFittedText(text.width, &length);
        dc->DrawText(Text(fitted, length), text, kLeft);
        return;
    }
    const bool twoLines = m_nColumns == 2 && (m_nColumnOptions & kColumnsOnTwoLines);
    const int firstWidth = m_nColumns == 3 ? text.width / 2 : text.width;
    const int lineHeight = m_nFontSize + m_nFontSize * 3 / 4;
    const CQMRect firstRect = twoLines ? CQMRect(text.x, text.y, text.width, lineHeight)
                                       : CQMRect(text.x, text.y, firstWidth, text.height);
    dc->DrawText(FitTextToWidth(m_nFontSize, Text(first, length), firstRect.width), firstRect, kLeft);
    if (m_nFadeLevel <= 0) return;
    const int size = row->GetArtImage() ? m_nFontSize : m_nFontSize * 3 / 4;
    dc->SelectFont(size);
    dc->SetColor(BlendColorPercent(m_faceColor, m_textColor, m_nFadeLevel * 75 / 100));
    for (int column = 1; column < m_nColumns; ++column) {
        length = 0;
        const char16_t* chars = row->GetColumnText(column, &length);
        CQMRect place;
        if (twoLines)
            place = CQMRect(text.x, text.y + lineHeight, text.width, std::max(0, text.height - lineHeight));
        else if (m_nColumns == 2)
            place = CQMRect(text.x + text.width * 3 / 4, text.y, text.width / 4, text.height);
        else
            place = CQMRect(text.x + text.width / 2 + (column - 1) * (text.width / 4), text.y,
                            text.width / 4 - kColumnGap, text.height);
        dc->DrawText(FitTextToWidth(size, Text(chars, length), place.width), place, kLeft);
    }
}
