#include <cstdint>

#include "brevant/graphics/dibdc.h"
#include "brevant/ui/transition.h"

namespace {

CQMRect WholeOf(const CDIBDC* image) { return {0, 0, image ? image->m_width : 0, image ? image->m_height : 0}; }

void ToVideoMemory(CDIBDC* image) {
    if (image) image->MoveToVideoMemory();
}

}  // namespace

CCrossFadeAnimation::CCrossFadeAnimation(CAnimationSet* set, CDIBDC* base, CDIBDC* imageOut, CDIBDC* imageIn,
                                         int direction, const CQMRect& rect)
    : CAnimation(set, base, rect, rect, 3, WholeOf(base), 100, 100),
      m_pImageIn(imageIn),
      m_pImageOut(imageOut),
      m_nDirection(direction) {
    m_dwFlags |= kOwnsImage;
    if (base) m_pWork = std::make_unique<CDIBDC>(base->m_width, base->m_height, 0, 0, 2, 0);
    ToVideoMemory(base);
    ToVideoMemory(imageOut);
    ToVideoMemory(imageIn);
}

CCrossFadeAnimation::~CCrossFadeAnimation() = default;

int CCrossFadeAnimation::Update(int progress) {
    const int percent = progress / 10;
    const int offset = static_cast<int>(static_cast<std::int64_t>(m_currentRect.width) * progress / 4000);
    if (percent == m_nPercent && offset == m_nOffset) return 0;
    m_nPercent = percent;
    m_nOffset = offset;
    return 1;
}

void CCrossFadeAnimation::Draw(CQMDC* dc, CRectList* dirty, int) {
    if (!m_pImage || !m_pWork) return;
    const CQMRect& r = m_currentRect;
    const int x0 = r.x - m_pImage->m_posX;
    m_pWork->BltFrom(0, 0, m_pImage, x0, 0, m_pImage->m_width - x0, m_pImage->m_height, 0);
    int q = r.width / 4;
    int shift = -m_nOffset;
    if (m_nDirection == kSlideRight) {
        shift = m_nOffset;
        q = -q;
    }
    if (m_pImageOut)
        m_pWork->BltBlend(m_pImageOut.get(), 0, 0, shift, 0, m_pImageOut->m_width, m_pImageOut->m_height,
                          100 - m_nPercent);
    if (m_pImageIn)
        m_pWork->BltBlend(m_pImageIn.get(), 0, 0, q + shift, 0, m_pImageIn->m_width, m_pImageIn->m_height, m_nPercent);
    dc->BltFrom(r.x, r.y, m_pWork.get(), 0, 0, r.width, r.height, 0);
    AddArea(dirty, r);
}
