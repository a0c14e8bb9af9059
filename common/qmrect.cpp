#include "common/qmrect.h"

#include <algorithm>
#include <cstdlib>

#include "common/qmassert.h"

namespace {

// Inclusive ranges: [a0, a1] lies in [b0, b1].
bool RangeIn(int a0, int a1, int b0, int b1) { return b0 <= a0 && a0 <= b1 && b0 <= a1 && a1 <= b1; }

bool ColumnsIn(const CQMRect& a, const CQMRect& b) { return RangeIn(a.x, a.Right(), b.x, b.Right()); }
bool RowsIn(const CQMRect& a, const CQMRect& b) { return RangeIn(a.y, a.Bottom(), b.y, b.Bottom()); }

CQMRect Union(const CQMRect& a, const CQMRect& b) {
    int left = std::min(a.x, b.x);
    int top = std::min(a.y, b.y);
    int right = std::max(a.x + a.width, b.x + b.width);
    int bottom = std::max(a.y + a.height, b.y + b.height);
    return CQMRect(left, top, right - left, bottom - top);
}

}  // namespace

CQMRect::CQMRect(const CQMRect* other) {
    if (!other) {
        QMAssert("qmrect", 48, 1);
        return;
    }
    *this = *other;
}

CQMRect& CQMRect::Translate(int dx, int dy) {
    x += dx;
    y += dy;
    return *this;
}

CQMRect& CQMRect::Inset(int dx, int dy) {
    x += dx;
    y += dy;
    width -= 2 * dx;
    height -= 2 * dy;
    return *this;
}

void CQMRect::CenterDownTo(int w, int h) {
    if (width > w) {
        x += width / 2 - w / 2;
        width = w;
    }
    if (height > h) {
        y += height / 2 - h / 2;
        height = h;
    }
}

void CQMRect::CenterUpTo(int w, int h) {
    if (width < w) {
        x += width / 2 - w / 2;
        width = w;
    }
    if (height < h) {
        y += height / 2 - h / 2;
        height = h;
    }
}

CQMRect CQMRect::CreateSplitLeft(int n) const { return CQMRect(x, y, std::max(0, std::min(width, n)), height); }

CQMRect CQMRect::CreateSplitRight(int n) const {
    int k = std::max(0, std::min(width, n));
    return CQMRect(x + width - k, y, k, height);
}

CQMRect CQMRect::CreateSplitTop(int n) const { return CQMRect(x, y, width, std::min(std::max(n, 0), height)); }

CQMRect CQMRect::CreateSplitBottom(int n) const {
    int k = std::min(std::max(n, 0), height);
    return CQMRect(x, y + height - k, width, k);
}

CQMRect CQMRect::CreateXSection(int i, int n, int gap) const {
    if (!QM_VERIFY(n != 0)) return CQMRect(x, y, 0, height);
    int step = (width + gap) / n;
    return CQMRect(x + i * step, y, step - gap, height);
}

CQMRect CQMRect::CreateYSection(int i, int n, int gap) const {
    if (!QM_VERIFY(n != 0)) return CQMRect(x, y, width, 0);
    int step = (height + gap) / n;
    return CQMRect(x, y + i * step, width, step - gap);
}

CQMRect CQMRect::BreakOffLeft(int n, int gap) {
    CQMRect piece(x, y, n - gap, height);
    x += n;
    width -= n;
    return piece;
}

CQMRect CQMRect::BreakOffRight(int n, int gap) {
    CQMRect piece(x + width - n + gap, y, n - gap, height);
    width -= n;
    return piece;
}

CQMRect CQMRect::BreakOffTop(int n, int gap) {
    CQMRect piece(x, y, width, n - gap);
    y += n;
    height -= n;
    return piece;
}

CQMRect CQMRect::BreakOffBottom(int n, int gap) {
    CQMRect piece(x, y + height - n + gap, width, n - gap);
    height -= n;
    return piece;
}

bool CQMRect::IsPointInside(int px, int py) const { return x <= px && px <= Right() && y <= py && py <= Bottom(); }

bool CQMRect::Intersects(const CQMRect* o) const {
    if (!QM_VERIFY(o)) return false;
    return !(Bottom() < o->y || y > o->Bottom() || o->x > Right() || x > o->Right());
}

bool CQMRect::IsInside(const CQMRect* o) const { return o && ColumnsIn(*this, *o) && RowsIn(*this, *o); }

CQMRect CQMRect::IntersectWith(CQMRect o) const {
    int left = std::min(o.x, Right());
    int w = o.x > Right() ? 0 : o.width;
    if (left < x) {
        w -= x - left;
        left = x;
    }
    int top = std::min(o.y, Bottom());
    int h = o.y > Bottom() ? 0 : o.height;
    if (top < y) {
        h -= y - top;
        top = y;
    }
    return CQMRect(left, top, std::min(w, Right() - left + 1), std::min(h, Bottom() - top + 1));
}

bool CQMRect::operator==(const CQMRect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
}

void CQMRect::GetRECT(RECT* out) const {
    if (!QM_VERIFY(out)) return;
    out->left = x;
    out->top = y;
    out->right = x + width;
    out->bottom = y + height;
}

void CRectList::AddRect(int rx, int ry, int w, int h) {
    if (w < 1 || h < 1) return;
    if (count >= kCapacity) {
        m_bOverflow = true;
        return;
    }
    x[count] = rx;
    y[count] = ry;
    width[count] = w;
    height[count] = h;
    ++count;
}

void CRectList::AddRect(const CQMRect* rect) {
    if (rect) AddRect(rect->x, rect->y, rect->width, rect->height);
}

void CRectList::SetEntry(int i, const CQMRect& r) {
    x[i] = r.x;
    y[i] = r.y;
    width[i] = r.width;
    height[i] = r.height;
}

// A region that cannot hold its pieces any more becomes one rectangle covering them all, so
// nothing that had to be repainted is forgotten.
void CRectList::CollapseTo(const CQMRect& bounds) {
    count = 0;
    AddRect(&bounds);
}

bool CRectList::MergeInto(int i, const CQMRect& n) {
    CQMRect e = RectAtIndex(i);
    if (e.y == n.y && e.y + e.height == n.y + n.height) {
        if ((e.Right() >= n.x - 1 && e.x < n.Right()) || (e.x <= n.Right() + 1 && e.Right() > n.x)) {
            int left = std::min(e.x, n.x);
            int right = std::max(e.Right(), n.Right());
            SetEntry(i, CQMRect(left, e.y, right - left + 1, e.height));
            return true;
        }
    } else if (e.x == n.x && e.Right() == n.Right()) {
        if ((e.Bottom() >= n.y - 1 && e.y < n.Bottom()) || (e.y <= n.Bottom() + 1 && e.Bottom() > n.y)) {
            int top = std::min(e.y, n.y);
            int bottom = std::max(e.Bottom(), n.Bottom());
            SetEntry(i, CQMRect(e.x, top, e.width, bottom - top + 1));
            return true;
        }
    }
    return false;
}

void CRectList::TrimAgainst(int i, CQMRect& n) {
    CQMRect e = RectAtIndex(i);
    // Rows of a within rows of b, inclusive at the top and exclusive at b.y + b.height.
    auto rowsWithin = [](const CQMRect& a, const CQMRect& b) {
        return a.y >= b.y && a.y < b.y + b.height && a.Bottom() >= b.y && a.Bottom() < b.y + b.height;
    };
    auto colsWithin = [](const CQMRect& a, const CQMRect& b) {
        return a.x >= b.x && a.x < b.x + b.width && a.Right() >= b.x && a.Right() < b.x + b.width;
    };
    // Left side.
    if (e.x <= n.x && n.x <= e.Right() && RowsIn(n, e)) {
        n.width -= e.Right() + 1 - n.x;
        n.x = e.Right() + 1;
    } else if (e.x >= n.x && e.x < n.x + n.width && rowsWithin(e, n)) {
        e.width -= n.x + n.width - e.x;
        e.x = n.x + n.width;
    }
    // Right side.
    if (e.x <= n.Right() && n.Right() <= e.Right() && RowsIn(n, e)) {
        n.width = e.x - n.x + 1;
    } else if (n.x <= e.Right() && e.Right() < n.x + n.width && rowsWithin(e, n)) {
        e.width = n.x - e.x + 1;
    }
    // Top side.
    if (e.y <= n.y && n.y <= e.Bottom() && ColumnsIn(n, e)) {
        n.height -= e.Bottom() + 1 - n.y;
        n.y = e.Bottom() + 1;
    } else if (e.y >= n.y && e.y < n.y + n.height && colsWithin(e, n)) {
        e.height -= n.y + n.height - e.y;
        e.y = n.y + n.height;
    }
    // Bottom side.
    if (e.y <= n.Bottom() && n.Bottom() <= e.Bottom() && ColumnsIn(n, e)) {
        n.height = e.y - n.y + 1;
    } else if (n.y <= e.Bottom() && e.Bottom() < n.y + n.height && colsWithin(e, n)) {
        e.height = n.y - e.y + 1;
    }
    SetEntry(i, e);
}

void CRectList::AddRectRef(CQMRect* n) {
    if (!n || n->width <= 0 || n->height <= 0) return;
    CQMRect covered = count > 0 ? Union(GetBoundingRect(), *n) : *n;
    m_bOverflow = false;
    for (int i = 0; i < count; ++i) {
        CQMRect e = RectAtIndex(i);
        if (ColumnsIn(*n, e) && RowsIn(*n, e)) return;
        if (ColumnsIn(e, *n) && RowsIn(e, *n)) {
            SetEntry(i, *n);
            return;
        }
        if (MergeInto(i, *n)) return;
        TrimAgainst(i, *n);
    }
    AddRect(n);
    if (m_bOverflow) CollapseTo(covered);
}

// Cuts entry i around n when it contains n; false when it does not.
bool CRectList::CutAround(int i, const CQMRect& n) {
    CQMRect e = RectAtIndex(i);
    if (!(ColumnsIn(n, e) && RowsIn(n, e))) return false;
    AddRect(e.x, e.y, e.width, n.y - e.y);
    AddRect(e.x, n.Bottom() + 1, e.width, e.Bottom() - n.Bottom());
    AddRect(n.Right() + 1, n.y, e.Right() - n.Right(), n.height);
    if (n.x - e.x < 1)
        RemoveAt(i);
    else
        SetEntry(i, CQMRect(e.x, n.y, n.x - e.x, n.height));
    return true;
}

void CRectList::SubtractOverlap(int i, const CQMRect& n) {
    CQMRect e = RectAtIndex(i);
    if (ColumnsIn(e, n)) {
        int top = n.y - e.y;
        int bottom = e.Bottom() - n.Bottom();
        if (top <= 0) {
            if (bottom <= 0) QMAssert("qmrect", 898, 1);
            e.y += e.height - bottom;
            e.height = bottom;
        } else {
            if (bottom > 0) AddRect(e.x, e.Bottom() - bottom + 1, e.width, bottom);
            e.height = top;
        }
    } else if (RowsIn(e, n)) {
        int left = n.x - e.x;
        int right = e.Right() - n.Right();
        if (left <= 0) {
            if (right <= 0) QMAssert("qmrect", 919, 1);
            e.x += e.width - right;
            e.width = right;
        } else {
            if (right > 0) AddRect(e.Right() - right + 1, e.y, right, e.height);
            e.width = left;
        }
    } else if ((n.x <= e.x && e.x < n.x + n.width) || (n.x <= e.Right() && e.Right() < n.x + n.width)) {
        if (!e.Intersects(&n)) QMAssert("qmrect", 939, 1);
        int above = n.y - e.y;
        int below = e.Bottom() - n.Bottom();
        if (above > 0) {
            AddRect(e.x, e.y, e.width, above);
            e.y += above;
            e.height -= above;
        }
        if (below > 0) {
            AddRect(e.x, n.Bottom() + 1, e.width, below);
            e.height -= below;
        }
        if (e.Right() >= n.x + n.width) {
            int cut = n.x + n.width - e.x;
            e.x += cut;
            e.width -= cut;
        } else {
            e.width = n.x - e.x;
        }
    } else if ((n.y <= e.y && e.y < n.y + n.height) || (n.y <= e.Bottom() && e.Bottom() < n.y + n.height)) {
        if (!e.Intersects(&n)) QMAssert("qmrect", 955, 1);
        int leftOf = n.x - e.x;
        int rightOf = e.Right() - n.Right();
        if (leftOf > 0) {
            AddRect(e.x, e.y, leftOf, e.height);
            e.x += leftOf;
            e.width -= leftOf;
        }
        if (rightOf > 0) {
            AddRect(n.Right() + 1, e.y, rightOf, e.height);
            e.width -= rightOf;
        }
        if (e.Bottom() >= n.y + n.height) {
            int cut = n.y + n.height - e.y;
            e.y += cut;
            e.height -= cut;
        } else {
            e.height = n.y - e.y;
        }
    }
    SetEntry(i, e);
}

void CRectList::Subtract(const CQMRect* rect) {
    if (!rect) return;
    const CQMRect n = *rect;
    CQMRect covered = GetBoundingRect();
    m_bOverflow = false;
    for (int i = 0; i < count;) {
        if (CutAround(i, n)) {
            if (m_bOverflow) CollapseTo(covered);
            return;
        }
        CQMRect e = RectAtIndex(i);
        if (ColumnsIn(e, n) && RowsIn(e, n))
            RemoveAt(i);
        else
            ++i;
    }
    int present = count;
    for (int i = 0; i < present && i < count;) {
        CQMRect e = RectAtIndex(i);
        if (e.Intersects(&n)) SubtractOverlap(i, n);
        if (width[i] < 1 || height[i] < 1) {
            RemoveAt(i);
            --present;
        } else {
            ++i;
        }
    }
    if (m_bOverflow) CollapseTo(covered);
}

void CRectList::SubtractAllFrom(CRectList& other) const {
    for (int i = 0; i < count; ++i) {
        CQMRect e = RectAtIndex(i);
        other.Subtract(&e);
    }
}

void CRectList::MergeAdjacent() {
    for (int i = 0; i < count;) {
        const CQMRect a = RectAtIndex(i);
        bool joined = false;
        for (int j = i + 1; j < count; ++j) {
            CQMRect e = RectAtIndex(j);
            CQMRect current = RectAtIndex(i);
            if (e.y == a.y && e.Bottom() == a.Bottom() &&
                (std::abs(a.x - e.Right()) <= 1 || std::abs(a.Right() - e.x) <= 1)) {
                int left = std::min(current.x, e.x);
                int right = std::max(current.Right(), e.Right());
                SetEntry(i, CQMRect(left, current.y, right - left + 1, current.height));
                RemoveAt(j);
                joined = true;
            } else if (e.x == a.x && e.Right() == a.Right() &&
                       (std::abs(a.y - e.Bottom()) <= 1 || std::abs(a.Bottom() - e.y) <= 1)) {
                int top = std::min(current.y, e.y);
                int bottom = std::max(current.Bottom(), e.Bottom());
                SetEntry(i, CQMRect(current.x, top, current.width, bottom - top + 1));
                RemoveAt(j);
                joined = true;
            }
        }
        if (!joined) ++i;
    }
}

CQMRect CRectList::RectAtIndex(int index) const {
    if (index < 0 || index >= count) {
        QMAssert("qmrect", 1008, 1);
        return CQMRect(0, 0, 0, 0);
    }
    return CQMRect(x[index], y[index], width[index], height[index]);
}

void CRectList::RemoveAt(int index) {
    if (index < 0 || index >= count) {
        QMAssert("qmrect", 1375, 1);
        return;
    }
    for (int i = index; i + 1 < count; ++i) {
        x[i] = x[i + 1];
        y[i] = y[i + 1];
        width[i] = width[i + 1];
        height[i] = height[i + 1];
    }
    --count;
}

void CRectList::Copy(const CRectList& other) {
    if (&other == this) return;
    count = 0;
    other.AppendTo(*this);
}

void CRectList::AppendTo(CRectList& other) const {
    for (int i = 0; i < count; ++i) other.AddRect(x[i], y[i], width[i], height[i]);
}

void CRectList::Translate(int dx, int dy) {
    for (int i = 0; i < count; ++i) {
        x[i] += dx;
        y[i] += dy;
    }
}

CQMRect CRectList::GetBoundingRect() const {
    if (count == 0) return CQMRect(0, 0, 0, 0);
    CQMRect bounds = RectAtIndex(0);
    for (int i = 1; i < count; ++i) bounds = Union(bounds, RectAtIndex(i));
    return bounds;
}
