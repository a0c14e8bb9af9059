/*
 * Keeps points as two parallel arrays and a count. The methods that add or remove a point change
 * all three together, and access by a caller's index passes through Check, which reports a bad one
 * under the number given.
 */
#include "brevant/graphics/pointlist.h"

#include "common/qmassert.h"

namespace {

// Lists grow in steps of this many points.
constexpr std::size_t kGrowth = 128;

}  // namespace

bool CPointList::Check(int i, int line) const {
    if (i >= 0 && i < count) return true;
    QMAssert("shadepoly", line, 1);
    return false;
}

int CPointList::GetX(int i) const { return Check(i, 708) ? x[i] : 0; }
int CPointList::GetY(int i) const { return Check(i, 729) ? y[i] : 0; }

void CPointList::SetX(int i, int value) {
    if (Check(i, 719)) x[i] = value;
}

void CPointList::SetY(int i, int value) {
    if (Check(i, 740)) y[i] = value;
}

void CPointList::Grow() {
    // Reserves in fixed steps instead of leaving growth to the vector; y follows x's capacity, so
    // only x is tested.
    if (x.capacity() >= x.size() + 1) return;
    x.reserve(x.capacity() + kGrowth);
    y.reserve(x.capacity());
}

void CPointList::Add(int px, int py) {
    Grow();
    x.push_back(px);
    y.push_back(py);
    ++count;
}

void CPointList::InsertByY(int px, int py) {
    int at = 0;
    while (at < count && y[at] >= py) ++at;
    Grow();
    x.insert(x.begin() + at, px);
    y.insert(y.begin() + at, py);
    ++count;
}

void CPointList::RemoveAt(int i) {
    if (!Check(i, 912)) return;
    x.erase(x.begin() + i);
    y.erase(y.begin() + i);
    --count;
}

void CPointList::RemoveDuplicates() {
    // After a removal i stays, because the next point has moved into its place.
    for (int i = 1; i < count;) {
        if (x[i] == x[i - 1] && y[i] == y[i - 1])
            RemoveAt(i);
        else
            ++i;
    }
}

void CPointList::RemoveLast() {
    if (count == 0) return;
    x.pop_back();
    y.pop_back();
    --count;
}

void CPointList::RemoveAll() {
    x = {};
    y = {};
    count = 0;
}
