#include "brevant/ui/animation.h"

#include <cstdint>

#include "brevant/graphics/dibdc.h"
#include "brevant/ui/animationset.h"

namespace {

int Between(int start, int delta, int progress) {
    return start + static_cast<int>(static_cast<std::int64_t>(delta) * progress / 1000);
}

CQMRect RectBetween(const CQMRect& from, const CQMRect& delta, int progress) {
    return {Between(from.x, delta.x, progress), Between(from.y, delta.y, progress),
            Between(from.width, delta.width, progress), Between(from.height, delta.height, progress)};
}

CQMRect Delta(const CQMRect& from, const CQMRect& to) {
    return {to.x - from.x, to.y - from.y, to.width - from.width, to.height - from.height};
}

}  // namespace

CAnimation::CAnimation(CAnimationSet* set, CDIBDC* image, const CQMRect& fromRect, const CQMRect& toRect, int layer,
                       const CQMRect& source, int startValue, int endValue)
    : m_nMidValue(endValue),
      m_pSet(set),
      m_pImage(image),
      m_fromRect(fromRect),
      m_toRect(toRect),
      m_nStartValue(startValue),
      m_nEndValue(endValue),
      m_nLayer(layer),
      m_sourceFrom(source),
      m_sourceTo(source),
      m_previousRect(fromRect),
      m_currentRect(fromRect),
      m_previousSource(source),
      m_currentSource(source),
      m_nDrawnValue(startValue),
      m_nCurrentValue(startValue),
      m_rectDelta(Delta(fromRect, toRect)),
      m_nValueDelta(endValue - startValue),
      m_wBackground(set ? set->GetBackground565() : 0),
      m_pDirty(std::make_unique<CRectList>()) {}

CAnimation::~CAnimation() {
    if (m_dwFlags & kOwnsImage) delete m_pImage;
}

void CAnimation::SetStartValue(int v) {
    m_nStartValue = v;
    m_nDrawnValue = v;
    m_nCurrentValue = v;
    m_nValueDelta = m_nEndValue - v;
}

void CAnimation::SetEndValue(int v) {
    m_nEndValue = v;
    m_nValueDelta = v - m_nStartValue;
}

void CAnimation::SetSourceFrom(const CQMRect& rect) {
    m_sourceFrom = rect;
    m_currentSource = rect;
    m_previousSource = rect;
    m_sourceDelta = Delta(m_sourceFrom, m_sourceTo);
}

void CAnimation::SetSourceTo(const CQMRect& rect) {
    m_sourceTo = rect;
    m_sourceDelta = Delta(m_sourceFrom, m_sourceTo);
}

int CAnimation::ValueAt(int p) const {
    if (!(m_dwFlags & kTwoHalves)) return Between(m_nStartValue, m_nValueDelta, p);
    if (p < 500) return (m_nMidValue * p + (500 - p) * m_nStartValue) / 500;
    const int u = (p - 500) / 5;
    return (m_nEndValue * u + (100 - u) * m_nMidValue) / 100;
}

int CAnimation::Update(int progress) {
    m_currentRect = RectBetween(m_fromRect, m_rectDelta, progress);
    m_nCurrentValue = ValueAt(progress);
    if (!(m_sourceFrom == m_sourceTo)) {
        m_currentSource = RectBetween(m_sourceFrom, m_sourceDelta, progress);
        // Only the part of the image that the source covers is shown.
        if (m_pImage) CutInProportion(m_pImage, CQMRect(m_currentRect), m_currentSource, m_currentRect);
    }
    return IsUnchanged() ? 0 : 1;
}

bool CAnimation::IsUnchanged() const {
    if (m_pSet && (m_pSet->GetFlags() & (CAnimationSet::kFlipPages | CAnimationSet::kOffscreen))) return false;
    if (m_dwFlags & (kAlwaysRedraw | kAlwaysChanged)) return false;
    return m_currentRect == m_previousRect && m_nCurrentValue == m_nDrawnValue && m_currentSource == m_previousSource;
}

void CAnimation::TakeCurrent() {
    m_previousRect = m_currentRect;
    m_previousSource = m_currentSource;
    m_nDrawnValue = m_nCurrentValue;
}

void CAnimation::AddTouched(CRectList* dirty, bool vanished) const {
    if (!dirty) return;
    if (vanished || !(m_dwFlags & kKeepPrevious) || (m_dwFlags & kAlwaysChanged)) AddArea(dirty, m_previousRect);
    if (!vanished) AddArea(dirty, m_currentRect);
}

void CAnimation::AddArea(CRectList* region, CQMRect rect) {
    if (region) region->AddRectRef(&rect);
}

CDIBDC* CAnimation::WorkImage(std::unique_ptr<CDIBDC>& own, std::uint32_t sharedFlag, int w, int h) {
    if ((m_dwFlags & sharedFlag) && m_pSet) {
        CDIBDC* shared = m_pSet->GetWorkImage();
        if (shared && shared->m_width >= w && shared->m_height >= h) {
            shared->SetOrigin(0, 0);
            return shared;
        }
    }
    if (!own || own->m_width < w || own->m_height < h) own = std::make_unique<CDIBDC>(w, h, 0, 0, 2, 0);
    own->SetOrigin(0, 0);
    return own.get();
}

void CAnimation::CutInProportion(const CDIBDC* image, const CQMRect& bounds, CQMRect& source, CQMRect& rect) {
    rect.Translate(-bounds.x, -bounds.y);
    CDIBDC::ClipScaledRects(image, bounds.width, bounds.height, source, rect);
    rect.Translate(bounds.x, bounds.y);
}
