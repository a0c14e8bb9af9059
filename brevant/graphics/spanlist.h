#pragma once
#include <vector>

#include "brevant/core/qmrect.h"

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

    int flag = 0;
    std::vector<int> x;
    std::vector<int> y;
    std::vector<int> length;
    int count = 0;
};
