/*
 * Paints a rounded button from its faces: Draw picks the plain normal face or a blended copy,
 * depending on the two levels, then puts the content on top.
 */
#include "brevant/ui/fadefacebutton.h"

#include "brevant/graphics/dibdc.h"

namespace {

// A level of 16 (or more) shows the face fully.
int LevelPercent(int level) { return level * 100 / CQMButton::kHighlightFull; }

}  // namespace

CFadeFaceButton::CFadeFaceButton(CQMWindow* parent, const CQMRect& rect, int commandId)
    : CQMPushButton(parent, rect, commandId) {
    SetShape(kShape, kShape, kShape);
    SetSelectionMode(kTapNeverSelects | kTapNeverDeselects);
}

void CFadeFaceButton::Draw(CQMDC* dc) {
    CDIBDC* up = GetUpFace();
    // Without a normal face nothing is drawn, the content included.
    if (!up) return;
    CDIBDC* down = GetDownFace();
    if ((m_nHighlight > 0 || m_nSelection > 0) && down) {
        const CQMPoint o = FaceOffset();
        // Blending into a clone leaves the normal face as it was. The pressed face goes on last,
        // so at level 16 it hides the selection.
        std::unique_ptr<CDIBDC> mixed = up->Clone(-1);
        CDIBDC* selected = m_nSelection > 0 ? GetSelectedFace() : nullptr;
        if (selected) mixed->BltBlend(selected, o.x, o.y, o.x, o.y, m_width, m_height, LevelPercent(m_nSelection));
        mixed->BltBlend(down, o.x, o.y, o.x, o.y, m_width, m_height, LevelPercent(m_nHighlight));
        BltFace(dc, mixed.get());
    } else {
        BltFace(dc, up);
    }
    DrawContent(dc, kNormal);
}
