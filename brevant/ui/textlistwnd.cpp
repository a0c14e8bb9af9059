#include "brevant/ui/textlistwnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/textfit.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/screencopy.h"

namespace {
constexpr COLORREF kStateColour = 0xFF3232;
constexpr COLORREF kBandColour = 0x640000;
constexpr COLORREF kBandText = 0xFFFFFF;
constexpr int kBandAlphaMax = 175;
constexpr int kTextInset = 5;
constexpr int kWrapLookBack = 8;
// Left, centred down.
constexpr int kRowTextFormat = 0x11;
// Centred across and down.
constexpr int kBandTextFormat = 0x12;
}  // namespace

CListTextItem::CListTextItem(int index, const char16_t* text, int length, void* data) : CListItem(index, data) {
    if (text) Store(text, length);
}

CListTextItem::~CListTextItem() = default;

void CListTextItem::Store(const char16_t* text, int length) {
    const int n = std::max(length, 0);
    m_pText = std::make_unique<char16_t[]>(static_cast<std::size_t>(n) + 1);
    std::copy(text, text + n, m_pText.get());
    m_pText[static_cast<std::size_t>(n)] = 0;
}

void CListTextItem::SetText(const CQMString& text) {
    CQMString wide = text;
    const char16_t* chars = static_cast<const char16_t*>(wide);
    Store(chars, wide.GetLength());
}

CQMString CListTextItem::GetText() const { return m_pText ? CQMString(m_pText.get()) : CQMString(); }

CTextListWnd::CTextListWnd(CQMWindow* parent, const CQMRect& rect, int commandId)
    : CListWnd(parent, rect, commandId, 1) {
    m_bLayoutDirty = 1;
}

CTextListWnd::~CTextListWnd() = default;

CListTextItem* CTextListWnd::AddTextItem(const CQMString& text, void* data) {
    CQMString wide = text;
    const char16_t* chars = static_cast<const char16_t*>(wide);
    auto* item = new CListTextItem(GetCount(), chars, wide.GetLength(), data);
    AddItem(item);
    return item;
}

// Rows.

void CTextListWnd::DrawBackground(CQMDC* dc, int top, int bottom) {
    CQMWindow* backdrop = m_pParent ? m_pParent->GetBackdrop() : nullptr;
    if (TestListStyle(kFramed) || backdrop) {
        CListWnd::DrawBackground(dc, top, bottom);
        return;
    }
    top = std::clamp(top, 0, m_height);
    bottom = std::clamp(bottom, 0, m_height);
    if (TestListStyle(kTransparent))
        EraseRect(dc, 0, top, m_width, bottom - top, backdrop);
    else
        dc->FillRect(m_faceColor, 0, top, m_width, bottom - top);
}

void CTextListWnd::DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) {
    int left = 0;
    int right = 0;
    MarginsFor(&left, &right, false);
    const int w = m_width - left - right;
    const int h = bottom - top + 1;
    const bool selected = IsSelected(item);
    if (std::find(std::begin(kOwnColourKinds), std::end(kOwnColourKinds), item->reserved2) != std::end(kOwnColourKinds)) {
        dc->FillRoundRect(static_cast<COLORREF>(item->reserved1), left, top, w, h, m_nHighlightRadius, 0);
    } else if (selected) {
        if (CDIBDC* backdrop = GetItemBackdrop(w, bottom - top, m_nHighlightRadius))
            dc->BltFrom(left, top, backdrop, 0, 0, w, bottom - top, 0);
    }
    if (item->state) FillAlpha(dc, {left, top, w, h}, m_nHighlightRadius, kStateColour, item->state);
    if (item->rowButtonsShown && (selected || (m_bExpandedRows && !selected))) {
        DrawRowButtons(dc, item, GetItemRect(item), 0);
        SelectRowFont(dc);
    }
    dc->SetColor(m_textColor);
    CQMRect text(left + kTextInset, top, w - kTextInset, h);
    DrawItemIcon(dc, text, item);
    CQMString s = static_cast<CListTextItem*>(item)->GetText();
    if (TestListStyle(kWrap) && m_nFontSize > 0) {
        int lines = std::max(1, h / m_nFontSize);
        s = WrapText(m_nFontSize, s, text.width, kWrapLookBack, &lines);
    }
    dc->DrawText(s, text, kRowTextFormat);
    if (selected && !TestListStyle(kNoShadow))
        if (CAlphaDIBDC* shadow = GetSelectionShadow(w, bottom - top, m_nHighlightRadius, 0, -1))
            shadow->DrawInto(dc, left, top, 0, 0, w, bottom - top, 16);
}

// The status band.

CAlphaDIBDC* CTextListWnd::GetBandImage(int level) {
    if (level <= 0 || !HasBand()) return nullptr;
    const int step = std::clamp(level * kBandSteps / 100, 0, kBandSteps - 1);
    const int width = m_width - 2 * GetEdgeWidth();
    std::unique_ptr<CAlphaDIBDC>& image = m_bandImages[static_cast<std::size_t>(step)];
    if (image && image->m_width == width) return image.get();
    image.reset();
    if (width < 1) return nullptr;
    image = std::make_unique<CAlphaDIBDC>(width, m_nTopBand, 0, 0, 0);
    image->FillRect(kBandColour, 0, 0, width, m_nTopBand);
    image->SelectFont(m_nTopBand);
    image->SetColor(kBandText);
    image->DrawText(m_strStatus, CQMRect(0, 0, width, m_nTopBand), kBandTextFormat);
    image->FillAlpha(static_cast<std::uint8_t>((step + 1) * kBandAlphaMax / kBandSteps));
    return image.get();
}

void CTextListWnd::Draw(CQMDC* dc) {
    CListWnd::Draw(dc);
    if (!HasBand() || m_nLevel <= 0) return;
    if (CAlphaDIBDC* band = GetBandImage(m_nLevel)) {
        const int e = GetEdgeWidth();
        band->DrawInto(dc, e, e, 0, 0, band->m_width, band->m_height, 16);
    }
}

void CTextListWnd::SetReady(int on) {
    CListWnd::SetReady(on);
    if (!HasBand()) return;
    m_pFade = std::make_unique<CNavLinear>(m_nLevel, on ? 0 : 100, kFadeMs);
}

int CTextListWnd::OnIdle(int arg) {
    if (m_pFade) {
        int value = m_nLevel;
        if (m_pFade->Step(&value) && value != m_nLevel) {
            const bool repaint = value / 8 != m_nLevel / 8 && m_nFlingSpeed == 0;
            m_nLevel = value;
            if (repaint && IsShown()) {
                const int e = GetEdgeWidth();
                CQMDC dc(this);
                PaintThroughImage(&dc, e, m_nTopBand);
                arg = 1;
            }
        }
        if (m_pFade->IsDone()) m_pFade.reset();
    }
    return CListWnd::OnIdle(arg);
}

void CTextListWnd::ScrollTo(CQMDC* dc, int position) {
    if (!HasBand() || m_nLevel < 1) {
        CListWnd::ScrollTo(dc, position);
        return;
    }
    const int delta = position - m_nScrollPos;
    m_nScrollPos = position;
    if (delta == 0) return;
    const int d = std::abs(delta);
    const int e = GetEdgeWidth();
    if (d >= m_height - m_nItemHeight - e) {
        PaintThroughImage(dc, 0, m_height);
        return;
    }
    // The rows below the band move; the band and the strip that comes into view are painted.
    const int top = e + m_nTopBand;
    const int moved = m_height - 2 * e - m_nTopBand - d;
    const int x = ToScreenX(e);
    const CQMPoint origin = dc->GetScreenOrigin();
    dc->SetScreenOrigin(0, 0);
    if (moved > 0) {
        if (delta > 0)
            MoveOnScreen(*dc, {x, ToScreenY(top + d), m_width - 2 * e, moved}, x, ToScreenY(top));
        else
            MoveOnScreen(*dc, {x, ToScreenY(top), m_width - 2 * e, moved}, x, ToScreenY(top + d));
    }
    dc->SetScreenOrigin(origin.x, origin.y);
    if (delta > 0) {
        PaintThroughImage(dc, m_height - e - d, d);
        PaintThroughImage(dc, e, m_nTopBand);
    } else {
        PaintThroughImage(dc, e, m_nTopBand + d);
    }
}
