// How a main tab draws its item tiles: glossy and flat backgrounds cached at the tile's size,
// the drop shadow cached per size and colour, labels and icons.
#include <algorithm>
#include <memory>

#include "brevant/frame/maintab.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/tabview.h"
#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/colormap.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/pixel565.h"
#include "brevant/graphics/textfit.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kSelectedGrowth = 8;  // a selected tile's image is this much larger, centred
constexpr int kTileInset = 4;
constexpr int kMaxIconSide = 64;
constexpr int kMaxTabIconSide = 32;
constexpr unsigned kIconVariant = 0x10000;
constexpr unsigned kDitherFlag = 0x800;
constexpr unsigned kShadowFlags = 0x1100;
constexpr int kLabelLookBack = 12;
constexpr int kLabelLines = 2;
constexpr int kLabelFormat = 18;  // centred both ways
constexpr int kColorMapSteps = 300;
constexpr int kFullOpacity = 100;
constexpr std::uint16_t kWhite = 0xFFFF;

int Metric(int i) { return CTheme::CurrentMetric(i); }
COLORREF Colour(int i) { return CTheme::CurrentColour(i); }

// The cached image when it has the size, else a new one of that size in the slot.
CDIBDC* SizedImage(std::unique_ptr<CDIBDC>& slot, int width, int height, bool* made) {
    // An image of the wrong size is freed before its successor is made, so the two never exist
    // together. When made is set, the caller has to draw the whole image.
    if (slot && (slot->m_width != width || slot->m_height != height)) slot.reset();
    *made = !slot;
    if (!slot) slot = std::make_unique<CDIBDC>(width, height, 0, 0, 0, 0);
    return slot.get();
}

// The shadow's grey mask becomes the opacity of a shadow of the colour.
void ShadowToColour(CAlphaDIBDC* shadow, COLORREF colour) {
    const std::uint16_t pixel = ToRGB565(colour);
    for (int y = 0; y < shadow->m_height; ++y)
        for (int x = 0; x < shadow->m_width; ++x) {
            // The mask is read from the pixel before the colour overwrites it. Green has 6 bits in
            // RGB565, so 63 becomes opacity 255 and 32 becomes 129.
            std::uint16_t* p = shadow->GetPixelAddress(x, y);
            *shadow->GetAlphaAddress(x, y) = static_cast<std::uint8_t>(pixel565::Split(*p).g * 255 / 63);
            *p = pixel;
        }
}

}  // namespace

void CMainTab::DrawIcon(CQMDC* dc, CIcon* icon, const CQMRect& rect) {
    // An icon whose image does not arrive is skipped; callers may pass a null icon.
    if (!dc || !icon || !icon->WaitForImage()) return;
    icon->Draw(nullptr, dc, 0, rect, 0, std::nullopt, kFullOpacity);
}

COLORREF CMainTab::TileShadeColor() { return BlendColorPercent(Colour(3), Colour(2), 25); }

COLORREF CMainTab::DimTextColor() { return BlendColorPercent(Colour(1), Colour(2), 30); }

// Gives the part of the tile without the label band, in coordinates that start at the tile's
// corner. A tile of 200 with a band of 40 gives y 40, height 160. Without a view the item's own
// tile height counts.
CQMRect CMainTab::GetItemLabelRect(CTabView* view, const CTabItem* item, int flags) const {
    const int tileHeight = view ? view->GetTileHeight() : GetItemSize(item).height;
    CQMRect rect(0, 0, item->GetWidth(), tileHeight);
    if (!(flags & CTabItem::kDrawReflection)) {
        rect.BreakOffTop(GetTileIconInset(), 0);
        return rect;
    }
    rect.BreakOffBottom(GetTileIconInset(), 0);
    const int labelHeight = view ? view->GetLabelHeight() : tileHeight;
    // Moves the tile up until its bottom edge lies at the view's label height. With tile 200, band
    // 40 and label height 80 the result is y -120, height 160: it ends at 40 and the band fills 40
    // to 80.
    if (labelHeight < tileHeight) rect.y -= tileHeight - labelHeight;
    return rect;
}

CQMRect CMainTab::GetIconRect(const CQMRect& rect) {
    // Only the width counts: 100 gives a side of 50, 200 gives 64. GetItemBodyRect cuts off this
    // same height, so icon and body do not overlap.
    const int side = std::min(rect.width / 2, kMaxIconSide);
    return {rect.x, rect.y, side, side};
}

CQMRect CMainTab::GetItemBodyRect(const CQMRect& rect) {
    CQMRect body = rect;
    body.BreakOffTop(GetIconRect(rect).height, 0);
    return body;
}

void CMainTab::DrawTabIcon(CQMDC* dc, const CQMString& iconName, const CQMRect& rect) {
    CQMRect place = rect;
    // Each side is limited on its own, so a 50 x 20 rectangle becomes 32 x 20.
    place.CenterDownTo(std::min(rect.width, kMaxTabIconSide), std::min(rect.height, kMaxTabIconSide));
    if (g_pIconCache) DrawIcon(dc, g_pIconCache->GetIcon(iconName, kIconVariant), place);
}

int CMainTab::DrawItem(CTabView* view, CQMDC* dc, CTabItem* item, int flags) {
    // An item without a page gets one in the view's page mode before anything is drawn, so drawing
    // a tile can create windows.
    if (!item->GetPage()) GetPage(item->GetIndex(), view ? view->GetPageMode() : 0);
    CQMRect frame = DrawItemFrame(view, dc, item, flags);
    if (m_strTileIcon.IsEmpty() || !g_pIconCache) return 0;
    if (CIcon* icon = g_pIconCache->Find(m_strTileIcon, kIconVariant)) {
        // The side follows the inset frame, not the tile: a 200 wide tile has a frame of 192 and
        // reaches the limit of 64, a 100 wide one has 92 and gets 46.
        const int side = std::min(frame.width / 2, kMaxIconSide);
        frame.CenterDownTo(side, side);
        DrawIcon(dc, icon, frame);
    }
    return 0;
}

// Clears the image, then draws the tile's background and returns the inset frame, in which
// DrawItem centres its icon. A 200 x 160 area at (0, 40) becomes 192 x 152 at (4, 44).
CQMRect CMainTab::DrawItemFrame(CTabView* view, CQMDC* dc, CTabItem* item, int flags) {
    CQMRect frame = GetItemLabelRect(view, item, flags);
    CDIBDC* image = dc->GetDIB();
    if (flags & CTabItem::kDrawReflection) {
        if (image) dc->FillRect(view ? view->GetFaceColor() : Colour(2), 0, 0, image->m_width, image->m_height);
        frame.Inset(kTileInset, kTileInset);
        DrawFlatTileBackground(dc, frame, 0);
    } else {
        // The background has to come first, because DrawTileBackground copies what lies under the
        // tile when it makes its cached image.
        if (view && image) view->DrawBackground(image, 0);
        frame.Inset(kTileInset, kTileInset);
        DrawTileBackground(dc, frame, 0);
    }
    return frame;
}

void CMainTab::DrawItemLabel(CQMDC* dc, CTabItem* item, const CQMRect& rect) {
    // The size is fitted to the same band that DrawLabelText draws in; with different bands a text
    // that fits could still be cut.
    DrawLabelText(dc, item, rect, FitLabel(Metric(4), item->GetName(), LabelBand(rect)), kLabelFormat);
}

CQMRect CMainTab::LabelBand(const CQMRect& rect) const {
    CQMRect band = rect;
    // A rectangle lower than the band keeps its own height, so the label does not run past it.
    band.height = std::min(band.height, GetTileIconInset());
    return band;
}

void CMainTab::DrawLabelText(CQMDC* dc, CTabItem* item, const CQMRect& rect, int fontSize, int format) {
    const CQMRect band = LabelBand(rect);
    dc->SelectFont(fontSize);
    dc->SetColor(Colour(1));
    // The text is wrapped for the font size selected above; both must agree or the line breaks
    // miss the band's width.
    dc->DrawText(WrapLabel(fontSize, item->GetName(), band.width), band, format);
}

CQMString CMainTab::WrapLabel(int fontSize, const CQMString& text, int width) {
    // WrapText takes the line limit by pointer, hence the local copy of the constant.
    int lines = kLabelLines;
    return WrapText(fontSize, text, width, kLabelLookBack, &lines);
}

int CMainTab::FitLabel(int fontSize, const CQMString& text, const CQMRect& rect) {
    CFontFitter fitter(nullptr);
    fitter.AddText(text, rect);
    // Look-back and line limit must match WrapLabel, otherwise the size is found for other line
    // breaks than those drawn.
    return fitter.FitWrapped(kLabelLookBack, kLabelLines, fontSize);
}

CQMRect CMainTab::GetItemContentRect(const CQMRect& rect) {
    CQMRect content = rect;
    content.BreakOffTop(GetTileIconInset(), 0);
    return content;
}

int CMainTab::GetTileCornerRadius() { return Metric(16); }

// The tile images are matched by size alone, so after a change of theme colours or metrics they
// stay as they were until dropped here. The next draw makes them again; the colour map is kept.
void CMainTab::FreeImageCache() {
    m_pTileImage.reset();
    m_pSelectedTileImage.reset();
    m_pFlatTileImage.reset();
    m_pFlatSelectedTileImage.reset();
    m_pShadowImage.reset();
}

// The tab owns the result, which lasts until a different size or colour is asked for or
// FreeImageCache runs, so callers should not hold on to it.
CAlphaDIBDC* CMainTab::GetShadowImage(int width, int height, COLORREF colour) {
    if (m_pShadowImage && m_pShadowImage->m_width == width && m_pShadowImage->m_height == height &&
        m_shadowColour == colour)
        return m_pShadowImage.get();
    // Dropped before the size check, so a request for an empty size also discards the cached
    // shadow.
    m_pShadowImage.reset();
    if (width < 1 || height < 1) return nullptr;
    // The shadow is drawn at twice the height and only its upper half is copied below, so the kept
    // image has no lower edge: for 200 x 160 it is drawn at 200 x 320.
    CAlphaDIBDC shadow(width, 2 * height, 0, 0, 0);
    shadow.Clear(0);
    shadow.FillAlpha(0);
    shadow.DrawDropShadow(Metric(25), 15, 0, Metric(17), 0, Metric(18), -1, -1, 0);
    // Must run before the copy, which takes the opacity along with the pixels.
    ShadowToColour(&shadow, colour);
    m_pShadowImage = std::make_unique<CAlphaDIBDC>(width, height, 0, 0, 0);
    m_pShadowImage->FillAlpha(0);
    m_pShadowImage->CopyRectWithAlpha(0, 0, &shadow, 0, 0, width, height);
    m_pShadowImage->SetFlags(m_pShadowImage->GetFlags() | kShadowFlags);
    m_shadowColour = colour;
    return m_pShadowImage.get();
}

void CMainTab::BuildColorMap() {
    // Replaces any earlier map, so a pointer from GetColorMap does not survive this call.
    m_pColorMap = std::make_unique<CColorMap>();
    m_pColorMap->SetTwoColorRamp(Colour(22), Colour(21), kColorMapSteps);
}

// Draws through a cached image, one for plain and one for selected tiles. Selected, a 192 x 152
// rectangle at (4, 44) is painted as 200 x 160 at (0, 40), with the tile itself at (4, 4) inside
// the image.
void CMainTab::DrawTileBackground(CQMDC* dc, const CQMRect& rect, int selected) {
    const int grow = selected ? kSelectedGrowth : 0;
    const int width = rect.width + grow;
    const int height = rect.height + grow;
    if (width < 1 || height < 1) return;
    const int x = rect.x - grow / 2;
    const int y = rect.y - grow / 2;
    bool made = false;
    CDIBDC* image = SizedImage(selected ? m_pSelectedTileImage : m_pTileImage, width, height, &made);
    if (made) {
        // The copied background shows in the margin and around the rounded corners. It stays in
        // the cached image, so later tiles of this size bring the same background with them.
        dc->CopyAreaToImage(image, x, y, 0, 0, width, height);
        image->SetFlags(image->GetFlags() | kDitherFlag);
        if (selected) {
            // Drawn before the gradient, so the tile covers the shadow's middle.
            if (CAlphaDIBDC* shadow = GetSelectedShadow(width, height, GetTileCornerRadius()))
                shadow->DrawInto(image, 0, 0, 0, 0, shadow->m_width, shadow->m_height, 16);
        }
        const CQMRect tile(grow / 2, grow / 2, rect.width, rect.height);
        DrawGradient(image, tile, selected);
        const int radius = GetTileCornerRadius();
        const int glossAlpha = Metric(17);
        if (glossAlpha > 0) {
            const int inset = Metric(19);
            CQMRect gloss = tile;
            gloss.Inset(inset, inset);
            // The sheen covers the upper half of the inset tile: 192 x 152 with an inset of 2
            // becomes 188 x 74.
            gloss.height /= 2;
            // The second opacity is a percentage of the first, so 50 percent of 80 gives 40. The
            // radius shrinks with the inset to follow the tile's corner.
            image->FillRoundRect(gloss, kWhite, glossAlpha, Metric(18) * glossAlpha / 100, radius - inset + 1,
                                 Metric(25));
        }
    }
    dc->BltFrom(x, y, image, 0, 0, width, height, 0);
}

// Unlike the glossy tile, a selected one does not grow, and the corners are filled with a theme
// colour instead of a copy, so the image does not depend on where it is first drawn.
void CMainTab::DrawFlatTileBackground(CQMDC* dc, const CQMRect& rect, int selected) {
    if (rect.width < 1 || rect.height < 1) return;
    bool made = false;
    CDIBDC* image = SizedImage(selected ? m_pFlatSelectedTileImage : m_pFlatTileImage, rect.width, rect.height, &made);
    if (made) {
        image->FillRect(Colour(2), 0, 0, rect.width, rect.height);
        DrawGradient(image, {0, 0, rect.width, rect.height}, selected);
    }
    dc->BltFrom(rect.x, rect.y, image, 0, 0, rect.width, rect.height, 0);
}

void CMainTab::DrawGradient(CDIBDC* image, const CQMRect& rect, int selected) {
    // Selection changes the two gradient colours and one metric; the shape stays the same.
    image->DrawHighlight(rect, Colour(selected ? 28 : 18), Colour(selected ? 29 : 19), 0, Metric(selected ? 36 : 35), 0,
                         GetTileCornerRadius() + 1);
}

void CMainTab::DrawTileFrame(CTabView* view, CQMDC* dc, const CQMRect& rect, int selected, int flags) {
    CDIBDC* image = dc->GetDIB();
    if (flags & CTabItem::kDrawReflection) {
        // The same colour that fills the flat tile's corners, so they do not stand out from the
        // surroundings.
        if (image) dc->FillRect(Colour(2), 0, 0, image->m_width, image->m_height);
        DrawFlatTileBackground(dc, rect, selected);
        return;
    }
    // As in DrawItemFrame, the background must be there before the tile copies it.
    if (view && image) view->DrawBackground(image, 0);
    DrawTileBackground(dc, rect, selected);
}
