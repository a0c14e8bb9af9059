#pragma once
#include "common/qmrect.h"

class CLibraryPage;

// The side-by-side panes of the genres and add-music pages: an area less the theme's pane gap
// on the left and right, split at a percentage, the right pane starting one gap further right.
namespace librarypanes {

// The page's client area under the header's divider.
CQMRect ListArea(const CLibraryPage* page);

constexpr int kGenrePercent = 40;
constexpr int kHalf = 50;

void Split(const CQMRect& whole, int leftPercent, CQMRect* left, CQMRect* right);

}  // namespace librarypanes
