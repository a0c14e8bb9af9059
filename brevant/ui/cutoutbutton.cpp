/*
 * Renders a button face with holes where sibling windows overlap it. RenderFace builds the face
 * and rim as shapes, has CutOutSiblings adjust both, and then paints rim, face, content and light
 * onto one surface kept in the slot for that state. The cuts must come before the painting and
 * before the content area is measured.
 */
#include "brevant/ui/cutoutbutton.h"

#include <memory>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibserv.h"
#include "brevant/graphics/shadedib.h"
#include "brevant/ui/theme.h"

// The whole button serves as the content area until a face has been rendered.
CCutoutButton::CCutoutButton(CQMWindow* parent, const CQMRect& rect, int commandId)
    : CQM3DButton(parent, rect, commandId), m_innerRect(0, 0, rect.width, rect.height) {}

void CCutoutButton::CutOutSiblings(CShadeDIB& face, CShadeDIB* rim) {
    if (!m_pParent) return;
    const int edge = GetEdgeWidth(), bevel = GetBevelWidth();
    const int reach = edge + bevel + 4;
    const CQMRect own{m_x, m_y, m_width, m_height};
    for (CQMWindow* sibling = m_pParent->GetFirstChild(); sibling; sibling = sibling->GetNextSibling()) {
        if (sibling == this) continue;
        const CQMRect place{sibling->GetLeft(), sibling->GetTop(), sibling->GetWidth(), sibling->GetHeight()};
        if (!own.Intersects(&place)) continue;
        CShadeDIB* shape = sibling->GetShapeImage(edge, bevel + 4);
        if (!shape) continue;
        // Sibling positions are relative to the parent, so the button's own position is taken off,
        // and the reach moves the origin back by the shape's margin. With edge 2 and bevel 3 the
        // reach is 9; a sibling at 50 over a button at 20 lands at 21.
        const int x = place.x - m_x - reach, y = place.y - m_y - reach;
        face.IntersectShape(shape, x, y);
        if (!rim) continue;
        if (CShadeDIB* ring = sibling->GetShapeImage(-bevel, 4)) rim->UnionShape(ring, x, y);
    }
}

void CCutoutButton::RenderFace(int state) {
    std::unique_ptr<CDIBRef>* slot = FaceSlot(state);
    if (!slot) return;
    // The old face goes before the size check, so a button without area ends with an empty slot
    // and not a stale picture.
    slot->reset();
    m_nTextFormat = 18;
    const COLORREF colour = state == kPressed ? CTheme::CurrentColour(15) : m_faceColor;
    if (m_width < 1 || m_height < 1) return;
    const int left = ToScreenX(0), top = ToScreenY(0);
    auto surface = std::make_unique<CDIBDC>(m_width, m_height, left, top, 0, 0u);
    if (m_nOutlineShape < 4 || m_nOutlineShape > 7) ClampShape();
    CQMWindow* backdrop = GetBackdrop();
    if (!backdrop || !backdrop->PaintChildBackground(surface.get(), this, 0, 0, m_width, m_height))
        surface->FillRect(m_backColor, 0, 0, m_width, m_height);
    const int edge = GetEdgeWidth(), bevel = GetBevelWidth(), radius = GetCornerRadius();
    CShadeDIB shape(m_width, m_height, 0);
    if (m_width < 2 || m_height < 2)
        shape.FillCells(CShadeDIB::kSolid, {0, 0, m_width, m_height});
    else
        shape.BuildBevelShape(radius, edge, 0, 0, 0, 0);
    std::unique_ptr<CShadeDIB> rim;
    if (bevel > 0) {
        rim = std::make_unique<CShadeDIB>(m_width, m_height, 0);
        rim->BuildBevelShape(radius + bevel, bevel + 1, 1, 0, 0, 0);
    }
    // The rim has to gain the siblings' rings first; it is then taken out of the face as a whole,
    // which keeps the flat colour off the pixels that the lighting paints.
    CutOutSiblings(shape, rim.get());
    if (rim) {
        shape.SubtractShape(rim.get(), 0, 0);
        rim->ApplyLighting(surface.get(), 0, 0);
    }
    if (const int gradient = CTheme::CurrentMetric(33)) {
        COLORREF first, second;
        ShiftColorBrightness(colour, gradient, first, second);
        shape.PaintShapeGradient(surface.get(), 0, 0, first, second, 0);
    } else {
        shape.PaintShape(surface.get(), 0, 0, colour);
    }
    // Measured from the cut shape and before DrawContent, so the content can avoid the holes.
    // Without a span list the earlier rectangle stays.
    if (std::unique_ptr<CSpanList> spans = shape.CreateSpanList()) m_innerRect = shape.GetContentRect(*spans);
    surface->SetScreenOrigin(left, top);
    WaitForIcon();
    DrawContent(surface.get(), state == kPressed ? kPressed : kNormal);
    // Applied after the content, so the light falls on text and icon as well.
    shape.ApplyCurvedLight(surface.get(), 0, 0);
    surface->SetFlags(surface->GetFlags() | 0x80 | 0x200);
    *slot = std::make_unique<CDIBRef>(std::move(surface));
}
