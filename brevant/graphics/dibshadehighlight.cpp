// The glass highlight: a vertical gradient blended over a rectangle with rounded corners.
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/spanlist.h"

namespace {

constexpr int kVertical = 1;    // rows from the first colour to the second
constexpr int kAllCorners = 4;  // corner-area style of the span list
constexpr std::uint32_t kDithered = 0x800;

}  // namespace

void CDIBDC::DrawHighlight(CQMRect rect, COLORREF colourTop, COLORREF colourBottom, COLORREF midColour, int percent,
                           int midPercent, int radius) {
    if (rect.width < 1 || rect.height < 1) return;
    CDIBDC gradient(rect.width, rect.height, 0, 0, 1, 0), saved(rect.width, rect.height, 0, 0, 1, 0);
    // The copy must be taken before the blend, as it is the only record of what lay under the
    // corners.
    saved.BltFrom(0, 0, this, rect.x, rect.y, rect.width, rect.height, 0);
    gradient.SetFlags(kDithered);
    if (midPercent > 0) {
        // The middle starts halfway between the two end colours and is then drawn towards
        // midColour by midPercent.
        const COLORREF mid = BlendColorPercent(BlendColorPercent(colourTop, colourBottom, 50), midColour, midPercent);
        // An odd height gives the spare row to the lower part: 15 rows split into 7 and 8. Both
        // parts share mid at the join, so no step shows there.
        const int upper = rect.height / 2;
        gradient.FillGradient(CQMRect(0, 0, rect.width, upper), colourTop, mid, kVertical, nullptr);
        const CQMRect lower(0, upper, rect.width, rect.height - upper);
        gradient.FillGradient(lower, mid, colourBottom, kVertical, nullptr);
    } else {
        gradient.FillGradient(CQMRect(0, 0, rect.width, rect.height), colourTop, colourBottom, kVertical, nullptr);
    }
    CSpanList corners;
    corners.AddCornerAreas(rect.width, rect.height, 0, radius, kAllCorners);
    // The blend covers the full rectangle, square corners included; the saved pixels then go back
    // over the corner areas, which leaves the highlight rounded.
    DrawImageBlend(&gradient, rect.x, rect.y, percent);
    BltSpans(&saved, rect.x, rect.y, 0, 0, corners);
}
