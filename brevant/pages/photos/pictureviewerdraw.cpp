// How the viewer paints: the buttons composed over the pictures so that they look translucent,
// the three pictures side by side around the offset, and the steps of its motions, flipped in
// whole frames on a display that can, else moved by an animation set.
#include "brevant/core/gcudisplay.h"
#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/pages/photos/photoitem.h"
#include "brevant/pages/photos/pictureslot.h"
#include "brevant/pages/photos/pictureviewer.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/theme.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kBackgroundColour = 2;
constexpr int kFaceTint = 3;
constexpr std::uint8_t kFaceAlpha = 128;
// Centres the icon box in the button on both axes: 72 + 2 * 4 = 80 wide and 52 + 2 * 4 = 60 high.
constexpr int kIconInset = 4;

// An icon with an alpha companion is blended through it, so what lies below can show; one without
// is copied as an opaque rectangle.
void DrawIcon(CQMDC* dc, CDIBDC* icon, int x, int y) {
    if (auto* alpha = static_cast<CAlphaDIBDC*>(icon->GetAlphaDIB()))
        alpha->DrawInto(dc, x, y, 0, 0, icon->m_width, icon->m_height, 16);
    else
        dc->BltFrom(x, y, icon, 0, 0, icon->m_width, icon->m_height, 0);
}

}  // namespace

// Null stands for "nothing to draw": no slot, a slot without an item, or no full image from the
// item. Each caller in this file tests for it.
CDIBDC* CPictureViewer::FullImage(const CPictureSlot* slot) const {
    return slot && slot->GetItem() ? slot->GetItem()->GetImage(CPhotoItem::kLevelFull) : nullptr;
}

// The origin goes negative for a picture larger than the viewer or displaced to the left. In a
// viewer 800 wide, a picture 640 wide sits at x = 80; with dx = -800 it sits at -720 and ends at
// -80, off the screen.
CQMRect CPictureViewer::PictureRect(const CDIBDC* picture, int dx) const {
    return {(m_width - picture->m_width) / 2 + dx, (m_height - picture->m_height) / 2, picture->m_width,
            picture->m_height};
}

// Built at the first call, with the theme colours of that moment, and then shared by the three
// buttons.
CAlphaDIBDC* CPictureViewer::ButtonFace() {
    if (m_pButtonFace) return m_pButtonFace.get();
    m_pButtonFace = std::make_unique<CAlphaDIBDC>(kButtonWidth, kButtonHeight, 0, 0, 0);
    const COLORREF back = CTheme::CurrentColour(kBackgroundColour);
    const COLORREF tint = CTheme::CurrentColour(kFaceTint);
    m_pButtonFace->FillGradient({0, 0, kButtonWidth, kButtonHeight}, BlendColorPercent(back, tint, 10),
                                BlendColorPercent(back, tint, 20), 1, nullptr);
    // White along the top and left and black along the bottom and right make the face look raised.
    const int right = kButtonWidth - 1, bottom = kButtonHeight - 1;
    m_pButtonFace->DrawLine(kWhite, 0, 0, right, 0, 1);
    m_pButtonFace->DrawLine(kWhite, 0, 0, 0, bottom, 1);
    m_pButtonFace->DrawLine(kBlack, 0, bottom, right, bottom, 1);
    m_pButtonFace->DrawLine(kBlack, right, 0, right, bottom, 1);
    // Set last, so that one alpha value holds for the gradient and the edge lines alike.
    m_pButtonFace->FillAlpha(kFaceAlpha);
    return m_pButtonFace.get();
}

// Layers the button from the bottom up: background, the parts of the pictures behind it, the face,
// the icon. It works in the button's own coordinates, so each place on the viewer has the button's
// origin taken off.
void CPictureViewer::ComposeButton(int button, CDIBDC* image, int offset) {
    const CQMRect place = ButtonRect(button, m_height);
    // Drops whatever origin the image came with; the drawing below counts from the image's own
    // corner.
    image->SetOrigin(0, 0);
    image->FillRect(CTheme::CurrentColour(kBackgroundColour), 0, 0, kButtonWidth, kButtonHeight);
    // The previous picture lies one viewer width to the left and the next one to the right. At
    // width 800 and offset -100 the three are displaced by -900, -100 and 700.
    int shift = -m_width;
    for (CPictureSlot* slot : {m_pPrevious.get(), m_pCurrent.get(), m_pNext.get()}) {
        if (CDIBDC* picture = FullImage(slot)) {
            const CQMRect at = PictureRect(picture, offset + shift);
            // The overlap is in viewer coordinates. For a button at x = 0 and a picture at x = -50
            // it starts at 0, which is column 0 of the button and column 50 of the picture.
            const CQMRect part = at.IntersectWith(place);
            if (!part.IsEmpty())
                image->BltFrom(part.x - place.x, part.y - place.y, picture, part.x - at.x, part.y - at.y, part.width,
                               part.height, 0);
        }
        // Advances for a missing picture too, otherwise the next one would slide into its place.
        shift += m_width;
    }
    ButtonFace()->DrawInto(image, 0, 0, 0, 0, kButtonWidth, kButtonHeight, 16);
    if (CDIBDC* icon = ShownIcon(button))
        DrawIcon(image, icon, kIconInset + (kIconBoxWidth - icon->m_width) / 2,
                 kIconInset + (kIconBoxHeight - icon->m_height) / 2);
}

// The list holds the area still unpainted. It starts as the screen without the buttons, loses each
// picture's rectangle once that is drawn, and ends as the black remainder, so no pixel is painted
// twice and nothing flickers through.
void CPictureViewer::DrawPictures(CQMDC* dc, int offset, bool display) {
    CRectList rest;
    const CQMRect screen(0, 0, m_width, m_height);
    rest.AddRect(&screen);
    for (int i = 0; i < kButtons; ++i) {
        const CQMRect button = ButtonRect(i, m_height);
        rest.Subtract(&button);
    }
    int shift = -m_width;
    for (CPictureSlot* slot : {m_pPrevious.get(), m_pCurrent.get(), m_pNext.get()}) {
        CDIBDC* picture = FullImage(slot);
        const int dx = offset + shift;
        // Advanced before the early exits below, so a skipped picture still takes up its place in
        // the row.
        shift += m_width;
        if (!picture) continue;
        const CQMRect at = PictureRect(picture, dx);
        // Tested before the move between memories, so a picture wholly off the screen is left
        // where it is.
        if (at.IntersectWith(screen).IsEmpty()) continue;
        if (display)
            picture->MoveToVideoMemory();
        else
            picture->MoveToSystemMemory();
        for (int i = 0; i < rest.count; ++i) {
            const CQMRect part = rest.RectAtIndex(i).IntersectWith(at);
            if (!part.IsEmpty())
                dc->BltFrom(part.x, part.y, picture, part.x - at.x, part.y - at.y, part.width, part.height, 0);
        }
        // Taken off only after the loop, which walks this same list by index.
        rest.Subtract(&at);
    }
    for (int i = 0; i < rest.count; ++i) dc->FillRect(kBlack, rest.RectAtIndex(i));
}

// A target with a surface uses the kept button images; another target gets temporary ones, as does
// a display whose button image does not exist. The buttons and DrawPictures cover separate areas,
// so neither overwrites the other.
void CPictureViewer::Draw(CQMDC* dc) {
    const bool display = dc->GetSurface() != nullptr;
    for (int i = 0; i < kButtons; ++i) {
        const CQMRect place = ButtonRect(i, m_height);
        CDIBDC* image = display ? m_buttonSurfaces[static_cast<std::size_t>(i)].get() : nullptr;
        std::unique_ptr<CDIBDC> temporary;
        if (!image) {
            temporary = std::make_unique<CDIBDC>(kButtonWidth, kButtonHeight, place.x, place.y, 0, 0);
            image = temporary.get();
        }
        ComposeButton(i, image, m_nOffset);
        dc->BltFrom(place.x, place.y, image, 0, 0, kButtonWidth, kButtonHeight, 0);
    }
    DrawPictures(dc, m_nOffset, display);
}

// Whole frames into the back surface between frame signals, when the display flips pages.
bool CPictureViewer::FlipPage() {
    // False sends ScrollStep on to its animation set.
    if (!g_pDisplay || !g_pDisplay->GetDirectDraw()) return false;
    g_pDisplay->WaitForSync(nullptr, nullptr);
    if (!g_pDisplay->SetFlipping(1)) return false;
    CQMDC dc(this);
    dc.AttachSurface(g_pDisplay->GetBackBuffer());
    // Draw takes the offset from m_nOffset, not from ScrollStep's arguments, so the member must
    // already hold the new offset when a step is flipped.
    Draw(&dc);
    g_pDisplay->WaitForSync(nullptr, nullptr);
    g_pDisplay->Flip(0);
    return true;
}

void CPictureViewer::ScrollStep(int oldOffset, int newOffset) {
    if (FlipPage()) return;
    // Composed for the end position before the motion starts, so they only need copying when it is
    // over. Unlike Draw, this has no fallback: the three button images must exist here.
    for (int i = 0; i < kButtons; ++i) ComposeButton(i, m_buttonSurfaces[static_cast<std::size_t>(i)].get(), newOffset);
    // The animation set works in screen coordinates, while PictureRect gives viewer ones; hence
    // the two translations below.
    const CQMRect screen(ToScreenX(0), ToScreenY(0), m_width, m_height);
    CAnimationSet set(screen, nullptr, nullptr, screen, 0);
    set.SetBackground(kBlack);
    set.m_nMode = CAnimationSet::kModeJump;
    int shift = -m_width;
    for (CPictureSlot* slot : {m_pPrevious.get(), m_pCurrent.get(), m_pNext.get()}) {
        if (CDIBDC* picture = FullImage(slot)) {
            CQMRect from = PictureRect(picture, oldOffset + shift), to = PictureRect(picture, newOffset + shift);
            from.Translate(screen.x, screen.y);
            to.Translate(screen.x, screen.y);
            set.AddMove(picture, from, to, 0, 0, 0, 100, 100);
        }
        shift += m_width;
    }
    set.Run();
    CQMDC dc(this);
    // The moving pictures pass over the button areas as well, so the buttons are put back on top
    // after the run.
    for (int i = 0; i < kButtons; ++i) {
        const CQMRect place = ButtonRect(i, m_height);
        dc.BltFrom(place.x, place.y, m_buttonSurfaces[static_cast<std::size_t>(i)].get(), 0, 0, kButtonWidth,
                   kButtonHeight, 0);
    }
}
