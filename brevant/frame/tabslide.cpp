/*
 * Copies two ready pictures for one frame of the slide: both move sideways by p while their floor
 * difference is worked off in proportion.
 */
#include "brevant/frame/tabslide.h"

#include "brevant/graphics/dibdc.h"

void CTabSlide::DrawFrame(CQMDC* screen, int p) const {
    const int distance = Distance();
    // With floorShift 20 and a distance of 400, p = 100 gives -5: the old page is at oldTop - 5,
    // the new one at newTop + 15.
    const int shift = distance > 0 ? -(p * floorShift / distance) : 0;
    const bool forward = direction == kForward;
    const int oldX = area.x + (forward ? -p : p);
    const int newX = area.x + (forward ? area.width - p : p - distance);
    screen->SetClipRect(&area);
    screen->BltFrom(oldX, oldTop + shift, oldPage, 0, 0, oldPage->m_width, oldPage->m_height, 0);
    screen->BltFrom(newX, newTop + shift + floorShift, newPage, 0, 0, newPage->m_width, newPage->m_height, 0);
    screen->SetClipRect(nullptr);
}
