#pragma once

// A rectangle (x, y, width, height) on a layout's grid, which the panel scales to its screen.
class CQ8WRect {
public:
    CQ8WRect() = default;
    CQ8WRect(int x, int y, int width, int height) : x(x), y(y), width(width), height(height) {}

    // Row i of n equal rows separated by gap units.
    CQ8WRect CreateYSection(int i, int n, int gap) const {
        const int step = n > 0 ? (height + gap) / n : 0;
        return CQ8WRect(x, y + i * step, width, step - gap);
    }
    // Shrinks the rectangle by dx at the left and right and by dy at the top and bottom.
    void Inset(int dx, int dy) {
        x += dx;
        y += dy;
        width -= 2 * dx;
        height -= 2 * dy;
    }
    bool operator==(const CQ8WRect&) const = default;

    int x = 0, y = 0, width = 0, height = 0;
};
