/*
 * Works out the rectangles for lists standing side by side: ListArea gives the space under the
 * header and divider, and Split divides such a space in two.
 */
#include "brevant/pages/media/kit/librarypanes.h"

#include <algorithm>

#include "brevant/pages/media/kit/librarypage.h"
#include "brevant/ui/theme.h"

namespace librarypanes {

namespace {
constexpr int kGapMetric = 39;
// The divider under the header, and the pixel between it and the lists.
constexpr int kDividerAndGap = 4;
}  // namespace

CQMRect ListArea(const CLibraryPage* page) {
    const CQMRect client = page->GetClientRect();
    const int top = std::min(client.height, page->GetHeaderHeight() + kDividerAndGap);
    return {client.x, client.y + top, client.width, client.height - top};
}

void Split(const CQMRect& whole, int leftPercent, CQMRect* left, CQMRect* right) {
    const int gap = CTheme::CurrentMetric(kGapMetric);
    CQMRect area = whole;
    area.Inset(gap, 0);
    const int width = std::max(0, area.width);
    // With an inset area 800 wide from x 10, a gap of 10 and 50 percent, the left pane is 400 wide
    // and the right one runs from 420 for 390: the gap comes out of the right pane's share.
    const int leftWidth = static_cast<int>(width * (leftPercent / 100.0));
    *left = {area.x, area.y, leftWidth, area.height};
    const int rightX = area.x + leftWidth + gap;
    *right = {rightX, area.y, std::max(0, area.x + width - rightX), area.height};
}

}  // namespace librarypanes
