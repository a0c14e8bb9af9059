/*
 * Draws the shaded band behind heading rows and decides which rows can be selected, both from the
 * pair PairOf finds on a row. DrawItem paints the band first and leaves the cells to the base
 * class.
 */
#include "brevant/pages/irrigation/zoneruntimelist.h"

#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kBandShift = 32;
constexpr int kFacePercent = 75;
constexpr int kTopToBottom = 1;

}  // namespace

// Defined here, where CDIBDC is a complete type, as the unique_ptr needs for deleting it.
CZoneRunTimeList::~CZoneRunTimeList() = default;

// A quarter of theme colour 32 in the face, shaded up and down around it.
CDIBDC* CZoneRunTimeList::BandImage(int width, int height) {
    // Headings of equal size share one image. The list owns it, and a call with another size
    // replaces it, so callers must not keep the pointer.
    if (m_pBandImage && m_pBandImage->m_width == width && m_pBandImage->m_height == height) return m_pBandImage.get();
    m_pBandImage = std::make_unique<CDIBDC>(width, height);
    const COLORREF base = BlendColorPercent(CTheme::CurrentColour(32), GetFaceColor(), kFacePercent);
    COLORREF light = base;
    COLORREF dark = base;
    ShiftColorBrightness(base, kBandShift, light, dark);
    m_pBandImage->FillGradient({0, 0, width, height}, light, dark, kTopToBottom, nullptr);
    return m_pBandImage.get();
}

void CZoneRunTimeList::DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) {
    if (!PairOf(item)) {
        int left = 0;
        int right = 0;
        GetSideMargins(&left, &right);
        const int width = m_width - left - right;
        // Bottom is inclusive: rows 100 to 149 make a height of 50.
        const int height = bottom - top + 1;
        if (width > 0 && height > 0) dc->BltFrom(left, top, BandImage(width, height), 0, 0, width, height, 0);
    }
    CColumnListWnd::DrawItem(dc, item, top, bottom);
}

int CZoneRunTimeList::IsItemSelectable(CListItem* item) {
    // False for a null item, for a heading without a pair and for the empty row, whose pair has no
    // zone.
    const CZoneRunTimePair* pair = PairOf(item);
    return pair && pair->zone;
}
