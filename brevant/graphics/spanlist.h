#pragma once
#include <vector>

#include "common/qmrect.h"

// Horizontal pixel runs that describe a filled area of any shape: span i covers pixels
// x[i] .. x[i] + length[i] - 1 of row y[i]. Spans are neither clipped nor merged.
class CSpanList {
public:
    explicit CSpanList(int flag = 0, int capacity = 0);
    virtual ~CSpanList() = default;

    // A run of no pixels is not added.
    void AddSpan(int x, int y, int length);
    // The smallest rectangle holding every span; empty (0, 0, 0, 0) for an empty list.
    void GetBounds(CQMRect* out) const;
    // Flips first (order reversed, y -> height - y - 1), then mirrors (x -> width - x - length).
    void Transform(int width, int height, bool mirror, bool flip);
    // The rows of the rectangle (inset, inset, width - 2 inset, height - 2 inset) with rounded
    // corners. style 0 rounds the top corners, 1 the bottom, 2 the left, 3 the right, 4-7 one
    // corner (bottom-left, top-left, top-right, bottom-right), any other value all four; shrink
    // moves the arc one pixel in.
    void AddRoundRect(int width, int height, int inset, int radius, int style, int shrink);
    // The area between the outer rectangle and a rounded rectangle inset by border; style as
    // above for 0-3, any other value all four corners.
    void AddCornerAreas(int width, int height, int border, int radius, int style);

    int flag = 0;
    std::vector<int> x;
    std::vector<int> y;
    std::vector<int> length;
    int count = 0;

private:
    void Append(const CSpanList& other);
};
