// The rounded region's body: style, colours, rectangles and the drawing of rim and gradient.
#include "brevant/ui/rregion.h"

#include <algorithm>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/roundrect.h"
#include "brevant/ui/theme.h"
#include "common/qmassert.h"

namespace {

constexpr int kFullLevel = 16;

// Without a theme every metric reads 0, which leaves a rim of 1 pixel and no shadow image.
int Metric(int i) { return g_pTheme ? g_pTheme->Metric(i) : 0; }
COLORREF Colour(int i) { return g_pTheme ? g_pTheme->Colour(i) : 0; }

// One channel of colour moved by the distance of value from reference, held in 0..255.
int ShiftChannel(int colour, int reference, int value) { return std::clamp(colour - (reference - value), 0, 255); }

// Keeps the distance of value from reference and applies it to colour, channel by channel:
// reference 100, value 130 and colour 200 give 230, while colour 240 would give 270 and is held at
// 255.
COLORREF ShiftColor(COLORREF colour, COLORREF reference, COLORREF value) {
    return RGB(ShiftChannel(GetRValue(colour), GetRValue(reference), GetRValue(value)),
               ShiftChannel(GetGValue(colour), GetGValue(reference), GetGValue(value)),
               ShiftChannel(GetBValue(colour), GetBValue(reference), GetBValue(value)));
}

void AddColor(CDIBDC* image, COLORREF colour, const CQMRect& rect) {
    image->AddColorRect(GetRValue(colour), GetGValue(colour), GetBValue(colour), rect);
}

}  // namespace

CRRegionWnd::CRRegionWnd(CQMWindow* parent, const CQMRect& rect, int style)
    : CQMWindow(parent, rect, kKindRegion), m_nStyle(style) {
    m_bOwnBackground = 1;
    // The parent's face colour lasts as m_backColor, which GetRoundRect passes to the rim;
    // ApplyStyle replaces m_faceColor with the top colour.
    const COLORREF parentFace = parent ? parent->GetFaceColor() : m_backColor;
    m_faceColor = parentFace;
    m_backColor = parentFace;
    ApplyStyle();
}

CRRegionWnd::~CRRegionWnd() = default;

void CRRegionWnd::SetStyle(int style) {
    if (style == m_nStyle) return;
    // ApplyStyle sets kThreeColours but does not clear it, so without this a change to kStyleTop
    // would keep the three-colour ramp and the old style's middle colour.
    m_dwGradientFlags = 0;
    m_nStyle = style;
    ApplyStyle();
}

void CRRegionWnd::ApplyStyle() {
    const int look = Metric(27);
    if (m_nStyle == kStyleTop) {
        m_topColor = Colour(42);
        m_bottomColor = Colour(43);
    } else if (m_nStyle >= kStyleBottom && m_nStyle <= kStyleAll) {
        if (look & 0x8) {
            m_topColor = Colour(21);
            m_middleColor = Colour(78);
            m_bottomColor = Colour(22);
            if (look & 0x1000) m_dwGradientFlags |= kThreeColours;
        } else {
            m_topColor = m_middleColor = m_bottomColor = Colour(22);
        }
    }
    // Styles above 4 take their colours from their owner.
    m_dwShadowFlags = m_nStyle >= kStyleLeft && m_nStyle <= kStyleAll ? kCastsShadow : 0;
    m_rimColor = Colour(4);
    // At least 1, so that the side strips and edge lines have a width to be drawn with.
    m_nBorderWidth = Metric(26) > 0 ? Metric(26) : 1;
    m_faceColor = m_topColor;
}

void CRRegionWnd::SetBaseColor(COLORREF colour) {
    // The reference is the colour halfway down the ramp and must be read before the colours
    // change. In a two-colour ramp from 130 to 70 it is 100, so a base of 200 moves the ends to
    // 230 and 170 and the shading keeps its contrast.
    const COLORREF reference =
        m_dwGradientFlags & kThreeColours ? m_middleColor : BlendColorPercent(m_topColor, m_bottomColor, 50);
    m_topColor = ShiftColor(colour, reference, m_topColor);
    m_bottomColor = ShiftColor(colour, reference, m_bottomColor);
    m_middleColor = colour;
}

void CRRegionWnd::SetBodyColors(COLORREF top, COLORREF middle, COLORREF bottom) {
    m_topColor = top;
    m_middleColor = middle;
    m_bottomColor = bottom;
}

void CRRegionWnd::SetSide(int side) {
    if (side == m_nSide) return;
    m_nSide = side;
    DropCachedImages();
    SetRect({m_x, m_y, m_width, m_height});
}

void CRRegionWnd::DropCachedImages() {
    m_pLeftStrip.reset();
    m_pRightStrip.reset();
    for (auto& corner : m_pCorners) corner.reset();
}

CQMRect CRRegionWnd::Inset(int dx, int dy) const {
    CQMRect r = GetClientRect();
    r.Inset(dx, dy);
    return r;
}

CQMRect CRRegionWnd::GetOuterRect() const {
    // Multiplying before dividing matters in integers, as 40 / 100 alone is 0. A rim of 1 and a
    // shadow height of 20 grow each side by 1 + 8 = 9.
    const int grow = Metric(26) + GetShadowHeight() * 40 / 100;
    return Inset(-grow, -grow);
}

// The rounded ends are cut off along the longer axis; a square counts as tall. With radius 8 and
// Metric(26) at 1, a wide region loses 9 pixels left and right and 1 above and below.
CQMRect CRRegionWnd::GetContentRect() const { return m_width > m_height ? GetContentRectWide() : GetContentRectTall(); }

CQMRect CRRegionWnd::GetContentRectTall() const { return Inset(1, GetCornerRadius() + Metric(26)); }

CQMRect CRRegionWnd::GetContentRectWide() const { return Inset(GetCornerRadius() + Metric(26), Metric(26)); }

CQMRect CRRegionWnd::GetInnerRect() const {
    // A square corner touches the arc when inset by about 30 % of the radius, so 40 % plus the rim
    // clears it: radius 10 and rim 1 give 5.
    const int d = GetCornerRadius() * 40 / 100 + Metric(26);
    return Inset(d, d);
}

CQMRect CRRegionWnd::GetHorizontalInsetRect() const { return Inset(GetCornerRadius() + Metric(26), 0); }

int CRRegionWnd::GetShadowHeight() const { return Metric(24) + 2 * (Metric(2) + 3); }

// A size of 0 means a square corner: DrawCornerPiece then draws nothing and the edges run on to
// the window's corner. Styles outside 0 to 4 have no round corners.
CRRegionWnd::CornerSizes CRRegionWnd::GetCornerSizes() const {
    const int r = GetCornerRadius();
    switch (m_nStyle) {
    case kStyleTop: return {r, r, 0, 0};
    case kStyleBottom: return {0, 0, r, r};
    case kStyleLeft: return {r, 0, r, 0};
    case kStyleRight: return {0, r, 0, r};
    case kStyleAll: return {r, r, r, r};
    default: return {0, 0, 0, 0};
    }
}

// The ramp has one row for each row of the window, so window y serves directly as the ramp row
// wherever the gradient is drawn.
void CRRegionWnd::SetGradient() {
    if (m_dwGradientFlags & kThreeColours)
        m_gradient.SetThreeColorRamp(m_topColor, m_middleColor, m_bottomColor, m_height);
    else
        m_gradient.SetTwoColorRamp(m_topColor, m_bottomColor, m_height);
}

CRoundRect* CRRegionWnd::GetRoundRect() {
    const int radius = GetCornerRadius();
    if (!m_pRoundRect || m_nRoundRectRadius != radius) {
        m_pRoundRect = std::make_unique<CRoundRect>(m_width, m_height, radius, m_nBorderWidth, m_rimColor, m_backColor,
                                                    m_faceColor, 0xF, CRoundRect::kAdditive);
        m_nRoundRectRadius = radius;
    }
    return m_pRoundRect.get();
}

// Fills the side between two corners: height 100 with a top corner of 8 and no bottom one gives 92
// rows from y 8. The ramp is read from row top, so the shading runs on from the corner. Once the
// strip exists, later calls draw it as it was first made.
void CRRegionWnd::DrawEdgeStrip(CQMDC* dc, std::unique_ptr<CDIBDC>& strip, int x, int top, int bottom) {
    const int rows = m_height - bottom - top;
    if (rows <= 0) return;
    if (!strip) {
        strip = std::make_unique<CDIBDC>(m_nBorderWidth, rows);
        strip->DrawColorMap(&m_gradient, 0, 0, 0, top, m_nBorderWidth, rows, 100);
        AddColor(strip.get(), ScaleColorPercent(75, m_rimColor), {0, 0, m_nBorderWidth, rows});
    }
    dc->DrawImage(strip.get(), x, top);
}

void CRRegionWnd::DrawCornerPiece(CQMDC* dc, int index, int size, CRectList* remaining) {
    // Maps the corner index to its place in m_pCorners: index 0, bottom-left, is kept in slot 2,
    // and index 1, top-left, in slot 0.
    static constexpr int kSlot[4] = {2, 0, 1, 3};  // pieces are kept from top-left
    if (index < 0 || index > 3) {
        QMAssert("rregion", 801, 1);
        return;
    }
    if (size <= 0) return;
    const bool right = index >= 2, bottom = index == 0 || index == 3;
    const CQMRect square(right ? m_width - size : 0, bottom ? m_height - size : 0, size, size);
    // Done for a kept piece as well, since otherwise Draw would lay the plain gradient over the
    // corner afterwards.
    if (remaining) remaining->Subtract(&square);
    std::unique_ptr<CAlphaDIBDC>& piece = m_pCorners[kSlot[index]];
    if (!piece) {
        piece = std::make_unique<CAlphaDIBDC>(size, size, 0, 0, 0x400);
        // This method is public and can run without Draw, so it builds the ramp itself. Reading it
        // from the square's own position lets the corner blend with the body beside it.
        SetGradient();
        piece->DrawColorMap(&m_gradient, 0, 0, square.x, square.y, size, size, 100);
        GetRoundRect()->DrawCorner(piece.get(), index);
    }
    piece->DrawInto(dc, square.x, square.y, 0, 0, size, size, kFullLevel);
}

// Draws the rim first, then fills what is left with the gradient. The list of remaining areas
// starts as the window less its rim, passes through AnyChild and loses each corner square before
// the fill.
void CRRegionWnd::Draw(CQMDC* dc) {
    CQMWindow::Draw(dc);
    if (!dc || m_width <= 0 || m_height <= 0) return;
    SetGradient();
    const int b = m_nBorderWidth;
    const int left = ToScreenX(0), top = ToScreenY(0);
    CRectList remaining;
    // Built in screen coordinates for AnyChild, then moved to window coordinates, in which the
    // corner squares are subtracted and the ramp is read. A window no larger than its two rims
    // adds no area.
    if (m_width > 2 * b && m_height > 2 * b) remaining.AddRect(left + b, top + b, m_width - 2 * b, m_height - 2 * b);
    CQMWindow::AnyChild(&remaining);
    remaining.Translate(-left, -top);
    // Rims wider than the window and radii beyond it stay inside the window.
    const CQMRect bounds = dc->GetVisibleRect(GetClientRect());
    dc->PushClip(&bounds);

    // The rim weakens downwards: added in full at the top, at 75 % on the sides and at 50 % along
    // the bottom, which gives the raised look.
    const COLORREF topEdge = AddColorsSaturated(m_rimColor, m_topColor);
    const COLORREF bottomEdge = AddColorsSaturated(ScaleColorPercent(50, m_rimColor), m_bottomColor);
    const CornerSizes c = GetCornerSizes();
    DrawEdgeStrip(dc, m_pLeftStrip, 0, c.topLeft, c.bottomLeft);
    DrawEdgeStrip(dc, m_pRightStrip, m_width - b, c.topRight, c.bottomRight);
    // The edge lines span the gap between the corners: width 200 with two corners of 8 gives 184
    // pixels from x 8.
    dc->FillRect(topEdge, c.topLeft, 0, m_width - c.topRight - c.topLeft, b);
    dc->FillRect(bottomEdge, c.bottomLeft, m_height - b, m_width - c.bottomRight - c.bottomLeft, b);
    DrawCornerPiece(dc, 1, c.topLeft, &remaining);
    DrawCornerPiece(dc, 2, c.topRight, &remaining);
    DrawCornerPiece(dc, 0, c.bottomLeft, &remaining);
    DrawCornerPiece(dc, 3, c.bottomRight, &remaining);

    remaining.MergeAdjacent();
    for (int i = 0; i < remaining.count; ++i)
        dc->DrawColorMap(&m_gradient, remaining.x[i], remaining.y[i], remaining.x[i], remaining.y[i],
                         remaining.width[i], remaining.height[i], 100);
    dc->PopClip();
    // Only new corner pieces need the rim. GetRoundRect compares just the radius, so dropping it
    // here lets the next one take up a changed size or colour.
    m_pRoundRect.reset();
}

int CRRegionWnd::PaintChildBackground(CQMDC* dc, CQMWindow* child, int x, int y, int width, int height) {
    if (!dc || !child) return 0;
    // A child may ask before the region has drawn itself at its present height. The test sees
    // height alone; changed colours enter the ramp when Draw or a new corner piece rebuilds it.
    if (m_gradient.rowCount != m_height) SetGradient();
    // The child's point is turned into the region's: row 5 of a child lying 30 pixels below the
    // region's top takes ramp row 35, so the child's background joins the body without a seam.
    dc->DrawColorMap(&m_gradient, x, y, x + child->ToScreenX(0) - ToScreenX(0), y + child->ToScreenY(0) - ToScreenY(0),
                     width, height, 100);
    return 1;
}

void CRRegionWnd::Paint(CQMDC* dc, int erase) {
    CQMWindow::Paint(dc, erase);
    if (!m_bShown || !IsVisibleIn(dc) || !(m_dwShadowFlags & kCastsShadow)) return;
    // Comes after the base painting, so that the shadow lies over it.
    if (CAlphaDIBDC* shadow = GetShadowImage())
        shadow->DrawInto(dc, 0, 0, 0, 0, shadow->m_width, shadow->m_height, kFullLevel);
}

CQMRect CRRegionWnd::GetShadowBand() const {
    // Lower than the shadow image, as Metric(24) counts by half: with Metric(2) at 2 and
    // Metric(24) at 8 the band has 14 rows and the image 18.
    return {ToScreenX(0), ToScreenY(0), m_width, 2 * (Metric(2) + 3) + Metric(24) / 2};
}

int CRRegionWnd::CoversWithOverlay(CQMWindow* other) {
    // The region itself is excluded because its own Paint adds the shadow. Metric(13) is tested as
    // in GetShadowImage, which makes no picture at 0 or below.
    if (!other || other == this || !(m_dwShadowFlags & kCastsShadow) || Metric(13) <= 0) return 0;
    const CQMRect band = GetShadowBand(), place = other->GetScreenRect();
    return band.Intersects(&place) ? 1 : 0;
}

CQMRect CRRegionWnd::GetOverlayRect(const CQMWindow* other) const {
    if (!other) return {0, 0, 0, 0};
    // A band at screen y 100 with 14 rows and a window at 106 share 8 rows, which become rows 0 to
    // 7 of that window.
    CQMRect covered = GetShadowBand().IntersectWith(other->GetScreenRect());
    covered.Translate(-other->ToScreenX(0), -other->ToScreenY(0));
    return covered;
}

void CRRegionWnd::DrawOverlay(CQMDC* dc) {
    if (!dc) return;
    // Puts the shadow at the region's own place even when dc is a picture of another window. The
    // origin stays there, so a caller that draws on must set its own.
    dc->SetOriginFromWindow(this);
    if (CAlphaDIBDC* shadow = GetShadowImage())
        shadow->DrawInto(dc, 0, 0, 0, 0, shadow->m_width, shadow->m_height, kFullLevel);
}

// The picture covers just the shadow's height, not the whole window. A null result is not
// remembered, so a later call tries again.
CAlphaDIBDC* CRRegionWnd::GetShadowImage() {
    if (m_pShadow) return m_pShadow.get();
    const int height = GetShadowHeight();
    if (Metric(13) <= 0 || m_height <= 0 || m_width <= 0 || height <= 0) return nullptr;
    m_pShadow = std::make_unique<CAlphaDIBDC>(m_width, height, 0, 0, 0x400);
    m_pShadow->SetFlags(m_pShadow->GetFlags() | 0x1100);
    m_pShadow->Clear(0);
    m_pShadow->m_alphaState = CAlphaDIBDC::kPremultiplied;
    m_pShadow->DrawDropShadow(GetCornerRadius() - 1, 6, 0, Metric(13), 0, Metric(14), -1, -1, 0);
    return m_pShadow.get();
}
