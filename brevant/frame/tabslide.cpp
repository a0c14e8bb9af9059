#include "brevant/frame/tabslide.h"

#include "brevant/graphics/dibdc.h"

void CTabSlide::DrawFrame(CQMDC* screen, int p) const {
    const int distance = Distance();
    const int shift = distance > 0 ? -(p * floorShift / distance) : 0;
    const bool forward = direction == kForward;
    const int oldX = area.x + (forward ? -p : p);
    const int newX = area.x + (forward ? area.width - p : p - distance);
    screen->SetClipRect(&area);
    screen->BltFrom(oldX, oldTop + shift, oldPage, 0, 0, oldPage->m_width, oldPage->m_height, 0);
    screen->BltFrom(newX, newTop + shift + floorShift, newPage, 0, 0, newPage->m_width, newPage->m_height, 0);
    screen->SetClipRect(nullptr);
    if (!withBars || !oldBar || !newBar) return;
    const int barP = p * area.width / distance;
    const int oldBarX = forward ? -barP : barP;
    const int newBarX = forward ? area.width - barP : barP - area.width;
    screen->BltFrom(oldBarX, 0, oldBar, 0, 0, oldBar->m_width, barHeight, 0);
    screen->BltFrom(newBarX, 0, newBar, 0, 0, newBar->m_width, barHeight, 0);
}
