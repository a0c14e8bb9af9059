// Drawing of one animation item: the copy path when its size stays, the scaled path otherwise.
#include <memory>

#include "brevant/core/gcudisplay.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/animation.h"
#include "brevant/ui/animationset.h"

namespace {

bool SameSize(const CQMRect& a, const CQMRect& b) { return a.width == b.width && a.height == b.height; }

// The display controller may not scale while the item draws, when it asks so.
class ScalingOff {
public:
    explicit ScalingOff(bool on) : m_bOn(on && CAnimation::DisplayActive()) {
        if (m_bOn) g_pDisplay->SetHardwareScaling(0);
    }
    ~ScalingOff() {
        if (m_bOn) g_pDisplay->SetHardwareScaling(1);
    }
    ScalingOff(const ScalingOff&) = delete;
    ScalingOff& operator=(const ScalingOff&) = delete;

private:
    bool m_bOn;
};

}  // namespace

bool CAnimation::DisplayActive() { return g_pDisplay && g_pDisplay->GetDirectDraw(); }

void CAnimation::Draw(CQMDC* dc, CRectList* dirty, int) {
    if (IsUnchanged() || (m_nDrawnValue <= 0 && m_nCurrentValue <= 0)) {
        TakeCurrent();
        return;
    }
    const bool vanished = m_nCurrentValue <= 0;
    if (!vanished) {
        // A rectangle of another size than its source is scaled even when that size stays.
        const bool scaled = !SameSize(m_currentRect, m_previousRect) || !SameSize(m_currentSource, m_previousSource) ||
                            (m_dwFlags & kHardwareStretch) || (m_pImage && !SameSize(m_currentRect, m_currentSource));
        if (scaled)
            DrawScaled(dc);
        else
            DrawCopy(dc);
    }
    AddTouched(dirty, vanished);
    TakeCurrent();
}

void CAnimation::VisiblePieces(const CQMRect& rect, CRectList& pieces) const {
    pieces.AddRect(&rect);
    if (!m_pSet) return;
    for (const auto& item : m_pSet->GetAnimations())
        if (item->GetLayer() > m_nLayer && item->GetCurrentValue() > 0) pieces.Subtract(&item->GetCurrentRect());
}

void CAnimation::CopyPieces(CQMDC* dc, CDIBDC* image, const CQMRect& rect, int sx, int sy) const {
    CRectList pieces;
    VisiblePieces(rect, pieces);
    for (int i = 0; i < pieces.count; ++i) {
        const CQMRect p = pieces.RectAtIndex(i);
        dc->BltFrom(p.x, p.y, image, sx + p.x - rect.x, sy + p.y - rect.y, p.width, p.height, 0);
    }
}

void CAnimation::FillPieces(CQMDC* dc, const CQMRect& rect) const {
    CRectList pieces;
    VisiblePieces(rect, pieces);
    dc->FillRectList(m_pSet ? m_pSet->GetBackground() : 0, pieces);
}

void CAnimation::DrawPicture(CDIBDC* target) const {
    if (!m_pImage || m_nCurrentValue <= 0) return;
    const CQMRect& r = m_currentRect;
    const CQMRect& s = m_currentSource;
    if (m_nCurrentValue >= 100) {
        CDIBDC::StretchBlt(s, r, m_pImage, target);
        return;
    }
    const CQMPoint o = target->GetOrigin();
    if (SameSize(r, s)) {
        target->BltBlend(m_pImage, s.x, s.y, r.x + o.x, r.y + o.y, r.width, r.height, m_nCurrentValue);
        return;
    }
    CDIBDC scaled(r.width, r.height);
    CDIBDC::StretchBlt(s, {0, 0, r.width, r.height}, m_pImage, &scaled);
    target->BltBlend(&scaled, 0, 0, r.x + o.x, r.y + o.y, r.width, r.height, m_nCurrentValue);
}

void CAnimation::DrawBeneath(CDIBDC* target, const CQMRect& rect) const {
    target->SetOrigin(-rect.x, -rect.y);
    if (m_dwFlags & kOverBackground) {
        CRectList whole;
        whole.AddRect(&rect);
        if (m_pSet) m_pSet->DrawBackground(target, whole);
    } else {
        target->FillRect(m_pSet ? m_pSet->GetBackground() : 0, rect);
        if ((m_dwFlags & kBlendOverLower) && m_pSet)
            for (const auto& item : m_pSet->GetAnimations())
                if (item->GetLayer() < m_nLayer) item->DrawPicture(target);
    }
    target->SetOrigin(0, 0);
}

void CAnimation::DrawCopy(CQMDC* dc) {
    const CQMRect& r = m_currentRect;
    if (!m_pImage) {
        FillPieces(dc, r);
        return;
    }
    if (m_nCurrentValue >= 100 || !(m_dwFlags & (kAlwaysRedraw | kBlendOverLower))) {
        CopyPieces(dc, m_pImage, r, m_currentSource.x, m_currentSource.y);
        return;
    }
    CDIBDC* beneath = WorkImage(m_pWorkImageB, kSharedWorkB, r.width, r.height);
    DrawBeneath(beneath, r);
    beneath->BltBlend(m_pImage, m_currentSource.x, m_currentSource.y, 0, 0, r.width, r.height, m_nCurrentValue);
    CopyPieces(dc, beneath, r, 0, 0);
}

void CAnimation::DrawScaled(CQMDC* dc) {
    CQMRect rect = m_currentRect;
    if (!m_pImage) {
        FillPieces(dc, rect);
        return;
    }
    CQMRect source = m_currentSource;
    if ((m_dwFlags & kClipToArea) && m_pSet) CutInProportion(m_pImage, m_pSet->GetArea(), source, rect);
    if (rect.IsEmpty() || source.IsEmpty()) return;
    const ScalingOff scalingOff((m_dwFlags & kNoHardwareScaling) != 0);
    if ((m_dwFlags & kHardwareStretch) && m_nCurrentValue >= 100 && dc->StretchBltSurface(m_pImage, rect, source)) return;
    CDIBDC* scaled = WorkImage(m_pWorkImageA, kSharedWorkA, rect.width, rect.height);
    CDIBDC::StretchBlt(source, {0, 0, rect.width, rect.height}, m_pImage, scaled);
    if (m_nCurrentValue < 100) {
        CDIBDC* beneath = WorkImage(m_pWorkImageB, kSharedWorkB, rect.width, rect.height);
        DrawBeneath(beneath, rect);
        beneath->BltBlend(scaled, 0, 0, 0, 0, rect.width, rect.height, m_nCurrentValue);
        scaled = beneath;
    }
    CopyPieces(dc, scaled, rect, 0, 0);
}
