#pragma once
#include "common/qmrect.h"

// A node of a remote page's window tree: a rectangle in screen pixels, absolute rather than
// relative to its parent.
class CPK7Window {
public:
    explicit CPK7Window(const CQMRect& rect) : m_rect(rect) {}
    virtual ~CPK7Window() = default;

    const CQMRect& Rect() const { return m_rect; }

private:
    CQMRect m_rect;
};
