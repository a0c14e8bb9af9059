#include "brevant/graphics/dibdc.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/transition.h"

namespace {

CQMRect ScreenRectOf(const CDIBDC* image) { return {image->m_posX, image->m_posY, image->m_width, image->m_height}; }

CQMRect Union(const CQMRect& a, const CQMRect& b) {
    CRectList both;
    both.AddRect(&a);
    both.AddRect(&b);
    return both.GetBoundingRect();
}

}  // namespace

void ZoomTransition(CDIBDC* oldPicture, CDIBDC* newPicture) {
    if (!oldPicture || !newPicture) return;
    const CQMRect newRect = ScreenRectOf(newPicture);
    const CQMRect area = Union(ScreenRectOf(oldPicture), newRect);
    CAnimationSet set(area, nullptr, nullptr, area, 0);
    // The old picture's source shrinks to its central half: on screen it grows to twice its size.
    CQMRect whole(area);
    whole.Translate(-oldPicture->m_posX, -oldPicture->m_posY);
    CAnimation* old = set.AddAnimation(oldPicture, area, area, 1, whole.x, whole.y, whole.width, whole.height, 100, 0);
    CQMRect half(whole);
    half.Inset(whole.width / 4, whole.height / 4);
    old->SetSourceTo(half);
    old->m_dwFlags = CAnimation::kBlendOverLower | CAnimation::kNoHardwareScaling;
    CAnimation* arriving = set.AddMove(newPicture, newRect, newRect, 0, 0, 0, 100, 100);
    arriving->m_dwFlags = CAnimation::kAlwaysRedraw;
    set.Run();
}
