// What the list paints for its rows: the row buttons, the selected row's gradient backdrop and
// drop shadow (both cached) and the additive highlight of animated rows.
#include <algorithm>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/ui/listwnd.h"
#include "brevant/ui/theme.h"

namespace {
constexpr int kBackdropTopColour = 48;
constexpr int kBackdropBottomColour = 62;
constexpr int kShadowMetric = 13;
// Rows of the gradient run from top to bottom.
constexpr int kTopToBottom = 1;
// The button's part of an image is lightened a little before the face goes on.
constexpr std::uint16_t kLighten = 0xFFFF;
constexpr int kLightenOpacity = 0x1E;
constexpr std::uint32_t kShadowFlags = 0x1100;
constexpr COLORREF kShadowOuter = 0xFF0000;
constexpr COLORREF kShadowInner = 0xFF8080;
constexpr int kShadowBorderAlpha = 200;
}  // namespace

void CListWnd::DrawRowButtons(CQMDC* dc, CListItem* item, const CQMRect& row, int pressedOnly) {
    if (!item) return;
    if (item->HasParts()) {
        const int edge = GetEdgeWidth();
        item->DrawParts(dc, {edge, row.y, GetContentWidth() - 2 * edge + 1, row.height});
        SelectRowFont(dc);
    }
    CQMRect r = row;
    r.width -= GetRowButtonInset(item);
    for (int i = 0; i < static_cast<int>(m_rowButtons.size()); ++i) {
        CListRowButton* button = m_rowButtons[i].get();
        if (!(item->rowButtonMask & (1u << i)) || (pressedOnly && !button->pressed)) continue;
        const CQMRect place = PlaceRowButton(i, r, item->rowButtonMask);
        if (CDIBDC* image = dc->GetDIB()) {
            CQMRect lit = place;
            lit.Inset(1, 1);
            image->FillRectAlpha(lit, kLighten, kLightenOpacity);
        }
        button->Draw(dc, place, m_nHighlightRadius);
    }
}

CDIBDC* CListWnd::GetItemBackdrop(int width, int height, int radius, COLORREF topColour, COLORREF bottomColour,
                                  CListItem* item) {
    const int inset = item ? GetRowButtonInset(item) : 0;
    const std::uint32_t key = (static_cast<std::uint32_t>(radius) ^ topColour ^ static_cast<std::uint32_t>(inset)) << 24;
    if (m_pItemBackdrop && m_pBackdropItem == item && (width <= 0 || m_pItemBackdrop->m_width == width) &&
        m_pItemBackdrop->m_height == height && m_dwBackdropKey == key)
        return m_pItemBackdrop.get();
    const int w = width <= 0 ? m_width : width;
    if (w < 1 || height < 1) return nullptr;
    m_pItemBackdrop = std::make_unique<CDIBDC>(w, height);
    m_pBackdropItem = item;
    m_dwBackdropKey = key;
    m_pItemBackdrop->FillGradient({0, 0, w, height}, topColour ? topColour : CTheme::CurrentColour(kBackdropTopColour),
                                  bottomColour ? bottomColour : CTheme::CurrentColour(kBackdropBottomColour),
                                  kTopToBottom, nullptr);
    if (item) DrawRowButtons(m_pItemBackdrop.get(), item, {0, 0, w, height}, 0);
    return m_pItemBackdrop.get();
}

CAlphaDIBDC* CListWnd::GetSelectionShadow(int width, int height, int radius, int cornerMask, int border) {
    if (radius < 0) radius = m_nHighlightRadius;
    int size = CTheme::CurrentMetric(kShadowMetric);
    if (size < 1) size = border;
    if (size < 1) return nullptr;
    const std::uint32_t key = (static_cast<std::uint32_t>(size) & 0xFFFF) |
                              ((static_cast<std::uint32_t>(border) | static_cast<std::uint32_t>(radius) << 8) << 16);
    for (const Shadow& shadow : m_shadows)
        if ((width < 0 || shadow.image->m_width == width) && shadow.image->m_height == height && shadow.key == key)
            return shadow.image.get();
    const int w = width <= 0 ? m_width : width;
    if (w < 1 || height < 1) return nullptr;
    while (static_cast<int>(m_shadows.size()) > kMaxShadows) m_shadows.erase(m_shadows.begin());
    auto image = std::make_unique<CAlphaDIBDC>(w, height, 0, 0, kShadowFlags);
    image->Clear(0);
    image->FillAlpha(0);
    image->DrawDropShadow(radius, cornerMask, std::max(border, 0), -1, 0, -1, -1, -1, 1);
    if (border > 0) image->ShadeBorder(border, radius, kShadowOuter, kShadowInner, -1, kShadowBorderAlpha, 0, false);
    m_shadows.push_back({key, std::move(image)});
    return m_shadows.back().image.get();
}

void CListWnd::FillAlpha(CQMDC* dc, const CQMRect& rect, int radius, COLORREF colour, int alpha) {
    const int r = GetRValue(colour) * alpha / 255;
    const int g = GetGValue(colour) * alpha / 255;
    const int b = GetBValue(colour) * alpha / 255;
    WithImage(dc, rect, [&](CDIBDC* image, const CQMRect& place) { image->AddColorRoundRect(r, g, b, radius, place); });
}
