// The page's miniature for tab tiles: drawn at full size, then reduced by area so that every
// pixel of the page counts.
#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/pagehost.h"
#include "brevant/ui/pagewnd.h"
#include "brevant/ui/theme.h"

namespace {

// The context's (width x height) less the tile's label band, at the top or, with the flag, at
// the bottom.
CQMRect MiniatureArea(const CDIBDC& target, int height, int bandHeight, int flags) {
    CQMRect area(0, 0, target.m_width, height);
    if (flags & CPageWnd::kBandAtBottom)
        area.BreakOffBottom(bandHeight, 0);
    else
        area.BreakOffTop(bandHeight, 0);
    return area;
}

// Draws at surface coordinates of the target, whatever its origin.
void DrawAt(CDIBDC* target, CDIBDC* image, int x, int y) {
    const CQMPoint origin = target->GetOrigin();
    target->SetOrigin(0, 0);
    target->BltFrom(x, y, image, 0, 0, image->m_width, image->m_height, 0);
    target->SetOrigin(origin.x, origin.y);
}

// The window's part (window coordinates) painted at full size over what background holds at
// that size, then reduced.
std::unique_ptr<CDIBDC> PaintReduced(CQMWindow* window, const CQMRect& part, CDIBDC* background, int erase,
                                     int scale) {
    CDIBDC full(part.width, part.height, window->ToScreenX(part.x), window->ToScreenY(part.y), 0, 0u);
    if (background) full.BltFrom(0, 0, background, 0, 0, part.width, part.height, 0);
    full.SetOriginFromWindow(window);
    window->Paint(&full, erase);
    return full.CreateAreaScaledCopy(part.width / scale, part.height / scale, 0);
}

}  // namespace

void CPageWnd::DrawScaled(CQMDC* dc, CTileFrame* tile, int scale, int height, int flags) {
    CDIBDC* target = dc ? dc->GetDIB() : nullptr;
    CQMWindow* source = GetThumbnailWindow();
    if (!target || !source || scale < 1) return;
    const CQMRect area = MiniatureArea(*target, height, tile ? tile->GetTileIconInset() : 0, flags);
    const int w = source->GetWidth() / scale;
    const int h = source->GetHeight() / scale;
    if (w < 1 || h < 1) return;
    const int x = area.width / 2 - w / 2 + area.x;
    const int y = area.height / 2 - h / 2 + area.y;
    // What the context holds there shows through where the page draws nothing.
    CDIBDC under(w, h);
    under.BltFrom(0, 0, target, x, y, w, h, 0);
    std::unique_ptr<CDIBDC> background = under.CreateScaledCopy(w * scale, h * scale, 0);
    const int wasShown = source->IsShown();
    source->SetShownFlag(1);
    std::unique_ptr<CDIBDC> miniature = PaintReduced(source, {0, 0, w * scale, h * scale}, background.get(), 0, scale);
    source->SetShownFlag(wasShown);
    if (miniature) DrawAt(target, miniature.get(), x, y);
}

void CPageWnd::DrawScaledRects(CQMDC* dc, CTileFrame* tile, int stripHeight, int height, int scale,
                               const CRectList& rects, int flags) {
    CDIBDC* target = dc ? dc->GetDIB() : nullptr;
    if (!target || scale < 1) return;
    const CQMRect area = MiniatureArea(*target, height, stripHeight, flags);
    for (int i = 0; i < rects.count; ++i) {
        const CQMRect rect = rects.RectAtIndex(i);
        // Whole source pixels of whole miniature pixels.
        const CQMRect part(rect.x / scale * scale, rect.y / scale * scale, (rect.width / scale + 1) * scale,
                           (rect.height / scale + 1) * scale);
        std::unique_ptr<CDIBDC> miniature = PaintReduced(this, part, nullptr, 1, scale);
        if (miniature) DrawAt(target, miniature.get(), area.x + part.x / scale, area.y + part.y / scale);
    }
    const CQMPoint origin = target->GetOrigin();
    target->SetOrigin(0, 0);
    target->PushClip(&area);
    const int radius = CTheme::CurrentMetric(16) / scale;
    target->DrawRoundRect(CTheme::CurrentColour(4), area.x, area.y, area.width, area.height, radius);
    if (CAlphaDIBDC* shadow = tile ? tile->GetShadowImage(area.width, area.height / 3, radius) : nullptr)
        target->DrawAlphaImage(shadow, area.x, area.y, 0, 0, shadow->m_width, shadow->m_height, 16);
    target->PopClip();
    target->SetOrigin(origin.x, origin.y);
}
