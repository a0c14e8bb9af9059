#include <algorithm>
#include <vector>

#include "brevant/core/gcudisplay.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/pixel565.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/qmwindow.h"
#include "brevant/ui/transition.h"

namespace {

CQMRect SourceOr(const CQMRect* source, const CDIBDC* image) {
    if (source) return *source;
    return {0, 0, image ? image->m_width : 0, image ? image->m_height : 0};
}

// The source lies wholly inside the image, so every row read is there.
bool Covers(const CDIBDC* image, const CQMRect& source) {
    return source.x >= 0 && source.y >= 0 && source.x + source.width <= image->m_width &&
           source.y + source.height <= image->m_height;
}

}  // namespace

CStretchAnimation::CStretchAnimation(CAnimationSet* set, CDIBDC* imageA, CDIBDC* imageB, const CQMRect& first,
                                     const CQMRect& second, const CQMRect* sourceA, const CQMRect* sourceB)
    : CAnimation(set, nullptr, first, second, 0, {0, 0, first.width, first.height}, 100, 100),
      m_sourceA(SourceOr(sourceA, imageA)),
      m_sourceB(SourceOr(sourceB, imageB)),
      m_pImageA(imageA),
      m_pImageB(imageB),
      m_bSameWidth(m_sourceA.width == m_sourceB.width && m_sourceA.width == first.width &&
                   first.width == second.width) {
    const int w = std::max(first.width, second.width);
    const int h = std::max(first.height, second.height);
    if (m_bSameWidth) {
        m_pWork1 = std::make_unique<CDIBDC>(w, h, 0, 0, 0, 0x400);
        return;
    }
    if (imageA) imageA->MoveToVideoMemory();
    if (imageB) imageB->MoveToVideoMemory();
    m_pWork1 = std::make_unique<CDIBDC>(w, h, 0, 0, 2, 0);
    m_pWork2 = std::make_unique<CDIBDC>(w, h, 0, 0, 2, 0);
    // The display controller stretches A once; each frame then only blends and stretches.
    if (DisplayActive()) CDIBDC::StretchBlt(m_sourceA, {0, 0, w, h}, imageA, m_pWork1.get());
}

CStretchAnimation::~CStretchAnimation() {
    if (!(m_dwFlags & kOwnsImage)) return;
    delete m_pImageA;
    delete m_pImageB;
}

int CStretchAnimation::Update(int progress) {
    int changed = CAnimation::Update(progress);
    if (progress / 10 != m_nLastPercent) {
        m_nLastPercent = progress / 10;
        changed = 1;
    }
    return changed;
}

void CStretchAnimation::Draw(CQMDC* dc, CRectList* dirty, int progress) {
    CQMWindow* window = m_pSet ? m_pSet->m_pHookWindow : nullptr;
    if (window) {
        const CQMRect clip = window->GetScreenRect();
        dc->PushClip(&clip);
    }
    if (m_pImageA && m_pImageB && !m_currentRect.IsEmpty()) {
        if (m_bSameWidth)
            DrawRows(dc, progress);
        else
            DrawStretched(dc, progress / 10);
    }
    if (window) dc->PopClip();
    AddTouched(dirty, false);
    TakeCurrent();
}

void CStretchAnimation::DrawRows(CQMDC* dc, int progress) {
    const CQMRect& r = m_currentRect;
    if (!m_pWork1 || m_pWork1->m_height < r.height || m_sourceA.IsEmpty() || m_sourceB.IsEmpty()) return;
    if (!Covers(m_pImageA, m_sourceA) || !Covers(m_pImageB, m_sourceB)) return;
    const auto k = static_cast<std::uint32_t>(progress * 16 / 1000);
    int rowA = m_sourceA.y, rowB = m_sourceB.y;
    int errorA = 0, errorB = 0;
    for (int y = 0; y < r.height; ++y) {
        const std::uint16_t* a = m_pImageA->GetPixelAddress(m_sourceA.x, rowA);
        const std::uint16_t* b = m_pImageB->GetPixelAddress(m_sourceB.x, rowB);
        std::uint16_t* out = m_pWork1->GetPixelAddress(0, y);
        if (a && b && out)
            for (int x = 0; x < r.width; ++x) out[x] = pixel565::Blend16(b[x], a[x], k);
        // Step through the source rows in proportion to the heights.
        for (errorA += m_sourceA.height; errorA >= r.height; errorA -= r.height) ++rowA;
        for (errorB += m_sourceB.height; errorB >= r.height; errorB -= r.height) ++rowB;
    }
    dc->BltFrom(r.x, r.y, m_pWork1.get(), 0, 0, r.width, r.height, 0);
}

void CStretchAnimation::DrawStretched(CQMDC* dc, int percent) {
    const CQMRect& r = m_currentRect;
    if (!m_pWork1 || !m_pWork2) return;
    const CQMRect size(0, 0, r.width, r.height);
    if (!DisplayActive()) {
        CDIBDC::StretchBlt(m_sourceA, size, m_pImageA, m_pWork1.get());
        CDIBDC::StretchBlt(m_sourceB, size, m_pImageB, m_pWork2.get());
        m_pWork1->BltBlend(m_pWork2.get(), 0, 0, 0, 0, r.width, r.height, percent);
        dc->BltFrom(r.x, r.y, m_pWork1.get(), 0, 0, r.width, r.height, 0);
        return;
    }
    // Both pictures at the work size, A (stretched at construction) over B, then one stretch out.
    const CQMRect full(0, 0, m_pWork1->m_width, m_pWork1->m_height);
    CDIBDC::StretchBlt(m_sourceB, full, m_pImageB, m_pWork2.get());
    m_pWork2->BltBlend(m_pWork1.get(), 0, 0, 0, 0, full.width, full.height, 100 - percent);
    dc->StretchBltSurface(m_pWork2.get(), r, full);
}
