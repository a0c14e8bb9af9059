// The push button's drawing: its still faces, and the mixes while selection and highlight move.
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/qmpushbutton.h"

// Still faces serve only when the level rests at 0 or 32 and no highlight is left; anything
// between goes to DrawAnimated. Disabled outranks pressed, and a disabled button that is selected
// keeps its selected face, with only the content drawn as disabled.
void CQMPushButton::Draw(CQMDC* dc) {
    CQMWindow::Draw(dc);
    const int s = m_nSelection;
    if ((s == 0 || s == kSelectedLevel) && m_nHighlight < 1) {
        const bool selected = s == kSelectedLevel;
        int state;
        if (!IsEnabled())
            state = selected ? kSelected : kDisabled;
        else
            state = m_bPressed ? kPressed : selected ? kSelected : kNormal;
        DrawFace(dc, state);
        DrawContent(dc, IsEnabled() ? kNormal : kDisabled);
        return;
    }
    DrawAnimated(dc);
    DrawContent(dc, kNormal);
}

void CQMPushButton::DrawAnimated(CQMDC* dc) {
    const int s = m_nSelection, h = m_nHighlight;
    // Integer percentages: level 8 of 32 gives 25, level 1 gives 3.
    const int selectionPercent = s * 100 / kSelectedLevel, highlightPercent = h * 100 / kHighlightFull;
    CDIBDC* up = GetUpFace();
    CDIBDC* selected = GetSelectedFace();
    CDIBDC* down = GetDownFace();
    if (!up || !selected || !down) return;
    const CQMPoint o = FaceOffset();
    CDIBDC* target = dc->GetDIB();
    const bool plain = !up->GetAlphaDIB() && !selected->GetAlphaDIB() && !down->GetAlphaDIB();
    if (target && plain && !(m_dwFaceStyle & kFlat)) {
        // A full highlight covers the selection completely, so the pressed face alone is enough.
        if (h >= kHighlightFull) {
            BltFace(dc, down);
        } else if (h <= 0) {
            target->BltCrossFade(selected, up, o.x, o.y, o.x, o.y, 0, 0, m_width, m_height, selectionPercent);
        } else if (s == 0) {
            DrawBlendedFace(dc);
        } else if (s == kSelectedLevel) {
            target->BltCrossFade(down, selected, o.x, o.y, o.x, o.y, 0, 0, m_width, m_height, highlightPercent);
        } else {
            // Both values are between their ends, so two mixes are needed: normal with selected
            // into a scratch image, then that with the pressed face. The scratch image begins at
            // 0, 0, hence the zero source offset in the second call.
            CDIBDC scratch(m_width, m_height);
            scratch.BltCrossFade(selected, up, o.x, o.y, o.x, o.y, 0, 0, m_width, m_height, selectionPercent);
            target->BltCrossFade(down, &scratch, o.x, o.y, 0, 0, 0, 0, m_width, m_height, highlightPercent);
        }
        return;
    }
    // Faces with alpha, flat faces or a context without an image: the mix is made on a copy
    // of the normal face and drawn as a face.
    std::unique_ptr<CDIBDC> mixed = up->Clone(-1);
    // Selection first and highlight second, as in the direct path; the other order would let the
    // selection tint the pressed face.
    mixed->BltBlend(selected, o.x, o.y, o.x, o.y, m_width, m_height, selectionPercent);
    mixed->BltBlend(down, o.x, o.y, o.x, o.y, m_width, m_height, highlightPercent);
    BltFace(dc, mixed.get());
}
