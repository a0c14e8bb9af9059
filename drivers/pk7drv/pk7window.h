#pragma once
#include "common/qmrect.h"

class CPK7Stream;

// A node of a remote page's window tree: a rectangle in screen pixels, absolute rather than
// relative to its parent, and what it does with the remote's pen, buttons and keys and its turn
// on the command stream. The base draws nothing and takes nothing.
class CPK7Window {
public:
    explicit CPK7Window(const CQMRect& rect) : m_rect(rect) {}
    virtual ~CPK7Window() = default;
    CPK7Window(const CPK7Window&) = delete;
    CPK7Window& operator=(const CPK7Window&) = delete;

    const CQMRect& Rect() const { return m_rect; }

    // Every service turn of the remote.
    virtual void Tick() {}
    virtual void Erase(CPK7Stream&) {}
    virtual void Paint(CPK7Stream&) {}
    // The house may have changed what it shows.
    virtual void Refresh() {}
    virtual void OnPenDown(int, int) {}
    virtual void OnPenUp() {}
    virtual void OnPenMove(int, int) {}
    // A hard button; true when the window consumed it.
    virtual bool OnButton(int, bool) { return false; }
    // A navigation key; true when handled.
    virtual bool OnKeyDown(int) { return false; }
    virtual bool OnKeyUp(int) { return false; }

private:
    CQMRect m_rect;
};
