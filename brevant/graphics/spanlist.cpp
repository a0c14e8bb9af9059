#include "brevant/graphics/spanlist.h"

#include <algorithm>

namespace {

// Lists grow in steps of this many spans.
constexpr int kGrowth = 128;

}  // namespace

CSpanList::CSpanList(int flag_, int capacity) : flag(flag_) {
    if (capacity > 0) {
        x.reserve(capacity);
        y.reserve(capacity);
        length.reserve(capacity);
    }
}

void CSpanList::AddSpan(int sx, int sy, int n) {
    if (n <= 0) return;
    if (x.capacity() < x.size() + 1) {
        const std::size_t grown = x.capacity() + kGrowth;
        x.reserve(grown);
        y.reserve(grown);
        length.reserve(grown);
    }
    x.push_back(sx);
    y.push_back(sy);
    length.push_back(n);
    ++count;
}

void CSpanList::GetBounds(CQMRect* out) const {
    if (count == 0) {
        *out = CQMRect(0, 0, 0, 0);
        return;
    }
    int left = x[0], top = y[0], right = x[0] + length[0] - 1, bottom = y[0];
    for (int i = 1; i < count; ++i) {
        left = std::min(left, x[i]);
        top = std::min(top, y[i]);
        right = std::max(right, x[i] + length[i] - 1);
        bottom = std::max(bottom, y[i]);
    }
    *out = CQMRect(left, top, right - left + 1, bottom - top + 1);
}
