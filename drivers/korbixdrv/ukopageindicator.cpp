/*
 * Draws the marks as a column centred in the window's height and remembers which one is lit.
 * SetCurrent does nothing when the index stays the same.
 */
#include "drivers/korbixdrv/ukopageindicator.h"

#include <algorithm>

#include "drivers/korbixdrv/broadcastmessageset.h"

namespace {
constexpr std::uint32_t kCurrentColour = 0xC8C8C8;
constexpr std::uint32_t kOtherColour = 0x504B46;
constexpr int kMarkGap = 4;
}  // namespace

void CUKOPageIndicator::Draw(CBroadcastMessageSet& set) {
    if (m_nPageCount <= 0) return;
    const CQMRect& rect = Rect();
    const int side = rect.width;
    // Each mark takes the width plus a gap, less the gap after the last. Width 10 and 3 pages give
    // 14 * 3 - 4 = 38, which starts 11 down in a height of 60.
    const int height = std::min(rect.height, (side + kMarkGap) * m_nPageCount - kMarkGap);
    const CQMRect column(rect.x, rect.y + (rect.height - height) / 2, side, height);
    const int corner = side / 2 - 1;
    for (int i = 0; i < m_nPageCount; ++i) {
        CQMRect mark = column.CreateYSection(i, m_nPageCount, 0);
        mark.Inset(0, 1);
        set.ShadeRect(i == m_nCurrent ? kCurrentColour : kOtherColour, mark, corner, corner, 255, 255);
    }
}

void CUKOPageIndicator::SetCurrent(int index, bool redraw) {
    if (index == m_nCurrent) return;
    m_nCurrent = index;
    if (redraw) Redraw();
}
