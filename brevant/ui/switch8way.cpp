/*
 * Builds the pad's buttons out of shape images when it is first painted. BuildFace prepares the
 * face, the bevel frame and a picture of the background, then passes one wedge per direction to
 * CreateDirectionButton. That method cuts face and frame down to the wedge, renders a normal and a
 * pressed picture, and hands both to a new child button. GetShapeImage stands apart from this path
 * and caches outline shapes of the whole pad.
 */
#include "brevant/ui/switch8way.h"

#include <algorithm>
#include <cstdlib>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/shadedib.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/theme.h"
#include "common/qmassert.h"

namespace {

// The face copies the buttons keep are drawn through their alpha (SetFlags keeps the image's
// own bit 22).
constexpr std::uint32_t kFaceFlags = 0x280;

std::unique_ptr<CShadeDIB> Shape(int width, int height) { return std::make_unique<CShadeDIB>(width, height, 0); }

enum class Wedge { kLeft, kRight, kUp, kDown };

// A sector of the pad: a wedge from the outer side length down to the centre's (which may be
// below zero on a small pad: the wedge builder keeps inside its image).
std::unique_ptr<CShadeDIB> SectorShape(Wedge side, int width, int height, int outer, int inner, int depth,
                                       bool raised, int margin) {
    auto shape = Shape(width, height);
    // Left and up run from the outer to the inner length, right and down the other way round, so
    // the wide end lies at the pad's rim in all four.
    switch (side) {
    case Wedge::kLeft:
        shape->BuildWedgeH(outer, inner, depth, raised, margin);
        break;
    case Wedge::kRight:
        shape->BuildWedgeH(inner, outer, depth, raised, margin);
        break;
    case Wedge::kUp:
        shape->BuildWedgeV(outer, inner, depth, raised, margin);
        break;
    case Wedge::kDown:
        shape->BuildWedgeV(inner, outer, depth, raised, margin);
        break;
    }
    return shape;
}

}  // namespace

CSwitch8Way::CSwitch8Way(CQMWindow* parent, const CQMRect& rect, COLORREF textColour, COLORREF faceColour, int)
    : CQMWindow(parent, rect, kKindPlain) {
    m_backColor = parent ? parent->GetFaceColor() : 0;
    m_faceColor = faceColour;
    m_textColor = textColour;
}

// Defined here, where CShadeDIB is complete; the header only declares it, and the unique_ptr
// members need the full type to delete their shapes.
CSwitch8Way::~CSwitch8Way() = default;

void CSwitch8Way::Paint(CQMDC* dc, int erase) {
    // Building waits for the first paint, so text, font size and colours set after construction
    // still reach the buttons. Later paints skip it and do not read those values again.
    if (!m_bBuilt) {
        BuildFace();
        m_bBuilt = 1;
    }
    CQMWindow::Paint(dc, erase);
}

void CSwitch8Way::BuildFace() {
    const int W = m_width, H = m_height, E = GetEdgeWidth(), B = GetBevelWidth(), R = GetRadius();
    if (W < 1 || H < 1) return;
    auto face = Shape(W, H);
    face->BuildBevelShape(R - B, E, 0, B, 0, 0);

    // The centre's area is a third of the pad plus g on each side, and the inset by g below takes
    // that margin off again. With W = H = 300, B = 2 and E = 3: g = 9, cw = 118, cx = 91, and the
    // button ends up at x 100 with a width of 100.
    const int g = B + E + 4;
    const int cw = W / 3 + 2 * g, ch = H / 3 + 2 * g;
    const int cx = W / 2 - cw / 2, cy = H / 2 - ch / 2;
    const int rc = std::min(cw, ch) / 2 - 1;
    auto centreShape = Shape(cw, ch);
    centreShape->BuildBevelShape(rc, E, 3, 0, 0, 0);
    face->IntersectShape(centreShape.get(), cx, cy);

    CQMRect centreRect(cx, cy, cw, ch);
    centreRect.Inset(g, g);
    if (centreRect.IsEmpty()) QMAssert("switch8way", __LINE__, 1);
    auto* centre = new CQM3DButton(this, centreRect, kNoCommand);
    centre->SetBackColor(m_backColor);
    centre->SetEdgeWidth(E);
    centre->SetBevelWidth(B);
    // Taking the same g off the radius keeps the corners concentric with the centre shape: 58 - 9
    // = 49 in the example, almost a full circle for a 100-pixel button.
    centre->SetCornerRadius(rc - g);
    centre->SetTextColor(m_textColor);
    centre->SetFaceColor(m_faceColor);
    centre->SetCommands(kCentre, kCentre + kReleaseOffset);
    centre->SetText(m_strText, 0, 0);
    CFontFitter fitter(this);
    fitter.AddWindow(centre);
    fitter.Apply(m_nFontSize);

    // What lies behind the pad is painted once into this picture, and each direction button copies
    // its own part, so the pixels around a sector match the surroundings.
    CDIBDC background(W, H, ToScreenX(0), ToScreenY(0), 0, 0u);
    background.SetScreenOrigin(ToScreenX(0), ToScreenY(0));
    PaintBackground(&background);

    // In the 300-pixel example x0 = 94, rc = 58 and sideW = 152, so the left and right sections
    // overlap by 4 pixels in the middle; the wedges decide which button gets what. The inner
    // length hh is 118 - 122 = -4.
    const int x0 = E + (W - cw) / 2, y0 = E + (H - ch) / 2;
    const int hh = ch - 2 * (E + rc), ww = cw - 2 * (E + rc);
    const int sideW = x0 + rc, sideH = y0 + rc;
    // A sector is always a raised bar: an unraised one is a slot, solid around an empty wedge, which
    // without a bevel would give each button the other directions' corners and none of its own.
    auto left = SectorShape(Wedge::kLeft, sideW, H, H - 4, hh - 4, E, true, 1);
    auto right = SectorShape(Wedge::kRight, sideW, H, H - 4, hh - 4, E, true, 1);
    auto up = SectorShape(Wedge::kUp, W, sideH, W - 4, ww - 4, E, true, 1);
    auto down = SectorShape(Wedge::kDown, W, sideH, W - 4, ww - 4, E, true, 1);

    std::unique_ptr<CShadeDIB> frame, frameLeft, frameRight, frameUp, frameDown;
    // Without a bevel the frame and its sectors stay null, which CreateDirectionButton takes as
    // the sign to work without a ring.
    if (B > 0) {
        frame = Shape(W, H);
        frame->BuildBevelShape(R, B + 1, 1, 0, 0, 0);
        auto disc = Shape(cw + 2, ch + 2);
        disc->BuildBevelShape(rc - E, B + 1, 0, E, 0, 0);
        frame->UnionShape(disc.get(), cx - 1, cy - 1);
        frameLeft = SectorShape(Wedge::kLeft, sideW, H, H - 4, hh - 4, B, false, 0);
        frameRight = SectorShape(Wedge::kRight, sideW, H, H - 4, hh - 4, B, false, 0);
        frameUp = SectorShape(Wedge::kUp, W, sideH, W - 4, ww - 4, B, false, 0);
        frameDown = SectorShape(Wedge::kDown, W, sideH, W - 4, ww - 4, B, false, 0);
    }

    const CQMRect client = GetClientRect();
    // Pieces only borrows: the shapes and the background belong to this call and end with it.
    const Pieces pieces{face.get(), frame.get(), &background};
    CreateDirectionButton(pieces, left.get(), frameLeft.get(), client.CreateSplitLeft(sideW),
                          u"MAIN\\96PT\\TRANSPORT\\LEFT", kLeft);
    CreateDirectionButton(pieces, right.get(), frameRight.get(), client.CreateSplitRight(sideW),
                          u"MAIN\\96PT\\TRANSPORT\\RIGHT", kRight);
    CreateDirectionButton(pieces, up.get(), frameUp.get(), client.CreateSplitTop(sideH), u"MAIN\\96PT\\TRANSPORT\\UP",
                          kUp);
    CreateDirectionButton(pieces, down.get(), frameDown.get(), client.CreateSplitBottom(sideH),
                          u"MAIN\\96PT\\TRANSPORT\\DOWN", kDown);
    // The centre was made earlier but joins the children only now, after the direction buttons.
    AddChild(centre);
}

void CSwitch8Way::CreateDirectionButton(const Pieces& pieces, CShadeDIB* sector, CShadeDIB* frameSector,
                                        const CQMRect& rect, const char16_t* iconName, int command) {
    if (rect.IsEmpty()) return;
    CShadeDIB shape(rect.width, rect.height, 0);
    // Works on a copy of the face's section, because the shared face is still needed whole for the
    // other directions.
    shape.BltFrom(0, 0, pieces.face, rect.x, rect.y, rect.width, rect.height, 0);
    shape.IntersectShape(sector, 0, 0);
    std::unique_ptr<CShadeDIB> ring;
    CQMRect content;
    if (!frameSector || !pieces.frame) {
        content = shape.GetShapeBounds();
    } else {
        ring = Shape(rect.width, rect.height);
        ring->BltFrom(0, 0, pieces.frame, rect.x, rect.y, rect.width, rect.height, 0);
        ring->CombineShape(frameSector, 0, 0, 0);
        // The button shrinks to these bounds, given relative to rect. From here on the background
        // is read at rect plus content, and shapes are drawn at minus content, so that all layers
        // line up.
        content = ring->GetNonSolidBounds();
    }
    if (content.IsEmpty()) return;

    CAlphaDIBDC normal(content.width, content.height, 0, 0, 0);
    CAlphaDIBDC pressed(content.width, content.height, 0, 0, 0);
    const COLORREF pressedColour = CTheme::CurrentColour(15);
    const int gradient = CTheme::CurrentMetric(33);
    // Both pictures go through the same steps and differ only in colour. The order matters:
    // background first, then the ring's lighting, then the face, and last the curved light, which
    // has to fall on the painted face.
    for (auto [image, colour] : {std::pair{&normal, m_faceColor}, std::pair{&pressed, pressedColour}}) {
        image->BltFrom(0, 0, pieces.background, rect.x + content.x, rect.y + content.y, content.width,
                       content.height, 0);
        if (ring) ring->ApplyLighting(image, -content.x, -content.y);
        if (gradient == 0) {
            shape.PaintShape(image, -content.x, -content.y, colour);
        } else {
            COLORREF first, second;
            ShiftColorBrightness(colour, gradient, first, second);
            shape.PaintShapeGradient(image, -content.x, -content.y, first, second, 0);
        }
        shape.ApplyCurvedLight(image, -content.x, -content.y);
    }

    auto* button = new CQM3DButton(this, {rect.x + content.x, rect.y + content.y, content.width, content.height},
                                   kNoCommand);
    button->SetTextColor(m_textColor);
    AddChild(button);
    button->SetIcon(CQMString(iconName), -1);
    if (button->GetIcon()) {
        // The icon must have arrived before the button is drawn into the two pictures.
        button->WaitForIcon();
        button->DrawCached(&normal, m_faceColor);
        button->DrawCached(&pressed, m_faceColor);
    }
    button->SetFontSize(m_nFontSize);
    // The flags go on before the hand-over, since the buttons keep copies and these two images end
    // with the call.
    for (CAlphaDIBDC* image : {&normal, &pressed}) image->SetFlags(kFaceFlags);
    button->SetUpFaceFrom(&normal);
    button->SetDownFaceFrom(&pressed);
    button->SetCommands(command, command + kReleaseOffset);
}

CShadeDIB* CSwitch8Way::GetShapeImage(int inset, int margin) {
    // The sign of inset picks the slot and the shape kind, while its size always widens the image.
    // Inset -4 with margin 2 gives grow = 6: a 300-pixel pad yields 312 pixels and a radius of 149
    // + 6 = 155.
    const int grow = std::abs(inset) + margin;
    const int width = m_width + 2 * grow, height = m_height + 2 * grow;
    std::unique_ptr<CShadeDIB>& slot = inset < 0 ? m_pShapeShrunk : m_pShapeGrown;
    // Margin needs no key of its own, as it shows in the size. The pad owns the result; a later
    // call with the same sign but another size or inset deletes it.
    if (slot && slot->m_width == width && slot->m_height == height && slot->m_tag == inset) return slot.get();
    slot.reset();
    if (width < 1 || height < 1) return nullptr;
    slot = Shape(width, height);
    slot->BuildBevelShape(GetRadius() + grow, std::abs(inset), inset < 0 ? 2 : 3, 0, 0, 0);
    slot->m_tag = inset;
    return slot.get();
}
