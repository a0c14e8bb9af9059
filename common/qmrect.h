#pragma once
#include <cstdint>

#include "common/qmtypes.h"

// The panel's integer rectangle: origin and size; the right column x + width - 1 and the bottom
// row y + height - 1 are inside. Width or height below 1 is empty.
class CQMRect {
public:
    CQMRect() = default;
    CQMRect(std::int32_t x_, std::int32_t y_, std::int32_t w, std::int32_t h) : x(x_), y(y_), width(w), height(h) {}
    explicit CQMRect(const CQMRect* other);
    CQMRect(const CQMRect&) = default;
    CQMRect& operator=(const CQMRect&) = default;
    virtual ~CQMRect() = default;

    std::int32_t Right() const { return x + width - 1; }
    std::int32_t Bottom() const { return y + height - 1; }
    bool IsEmpty() const { return width < 1 || height < 1; }

    CQMRect& Translate(int dx, int dy);
    CQMRect& Inset(int dx, int dy);
    void CenterDownTo(int w, int h);
    void CenterUpTo(int w, int h);
    CQMRect CreateSplitLeft(int n) const;
    CQMRect CreateSplitRight(int n) const;
    CQMRect CreateSplitTop(int n) const;
    CQMRect CreateSplitBottom(int n) const;
    CQMRect CreateXSection(int i, int n, int gap) const;
    CQMRect CreateYSection(int i, int n, int gap) const;
    CQMRect BreakOffLeft(int n, int gap);
    CQMRect BreakOffRight(int n, int gap);
    CQMRect BreakOffTop(int n, int gap);
    CQMRect BreakOffBottom(int n, int gap);
    bool IsPointInside(int px, int py) const;
    bool Intersects(const CQMRect* other) const;
    bool IsInside(const CQMRect* other) const;
    CQMRect IntersectWith(CQMRect other) const;
    bool operator==(const CQMRect& other) const;
    void GetRECT(RECT* out) const;

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// A region of up to 256 rectangles in fixed arrays, read directly by the drawing code.
class CRectList {
public:
    static constexpr int kCapacity = 256;

    CRectList() = default;
    virtual ~CRectList() = default;

    void AddRect(int x, int y, int w, int h);
    void AddRect(const CQMRect* rect);
    // Adds the area without overlap; may shorten *rect in place.
    void AddRectRef(CQMRect* rect);
    void Subtract(const CQMRect* rect);
    void SubtractAllFrom(CRectList& other) const;
    void MergeAdjacent();
    CQMRect RectAtIndex(int index) const;
    void RemoveAt(int index);
    void RemoveAll() { count = 0; }
    void Copy(const CRectList& other);
    void AppendTo(CRectList& other) const;
    void Translate(int dx, int dy);
    CQMRect GetBoundingRect() const;

    std::int32_t x[kCapacity];
    std::int32_t y[kCapacity];
    std::int32_t width[kCapacity];
    std::int32_t height[kCapacity];
    std::int32_t count = 0;

private:
    bool MergeInto(int i, const CQMRect& n);
    void TrimAgainst(int i, CQMRect& n);
    bool CutAround(int i, const CQMRect& n);
    void SubtractOverlap(int i, const CQMRect& n);
    void SetEntry(int i, const CQMRect& r);
    void CollapseTo(const CQMRect& bounds);

    bool m_bOverflow = false;  // an append was refused during the current operation
};
