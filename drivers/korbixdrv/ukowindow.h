#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "common/qmrect.h"
#include "common/qmstring.h"

class CBroadcastMessageSet;
class CUKOQM;
class CUKOTextWindow;

// A node of a keypad page's window tree: a rectangle in screen pixels, a visibility flag and the
// children it owns, drawn after it and offered events in list order until one takes them. Frame
// windows (the title bar's) are drawn again whenever the title bar is and outlive the page's
// content. Every redraw goes to the keypad at once as a drawing message set of its own.
class CUKOWindow {
public:
    CUKOWindow(CUKOQM* keypad, const CQMRect& rect, bool frame = false) : m_bFrame(frame), m_pKeypad(keypad), m_rect(rect) {}
    virtual ~CUKOWindow() = default;
    CUKOWindow(const CUKOWindow&) = delete;
    CUKOWindow& operator=(const CUKOWindow&) = delete;

    // What a stack window shows as its title.
    virtual CQMString Title() { return {}; }
    virtual void Tick();
    // When visible, the window and then its children.
    virtual void Paint(CBroadcastMessageSet& set);
    virtual void Draw(CBroadcastMessageSet&) {}
    // The frame windows of the tree, visible or not.
    virtual void PaintFrame(CBroadcastMessageSet& set);
    virtual bool OnPenDown(int x, int y);
    virtual bool OnPenUp();
    // Key types of the touch zones; non-zero when taken.
    virtual int OnKey(int key);
    virtual bool OnCommand(int, bool) { return false; }

    // Black over the rectangle, the window painted, sent.
    void Redraw();
    // True when it changed.
    bool SetVisible(bool visible, bool redraw);

    template <typename T>
    T* AddChild(std::unique_ptr<T> child) {
        T* added = child.get();
        m_children.push_back(std::move(child));
        return added;
    }
    // Unlinks the window (the caller takes it; null when it is no child).
    std::unique_ptr<CUKOWindow> RemoveChild(CUKOWindow* child);
    void DeleteChildren() { m_children.clear(); }
    // A white text child, empty.
    CUKOTextWindow* AddText(const CQMRect& rect, int fontSize, int alignment);
    // A text child centred both ways, its text set without drawing.
    CUKOTextWindow* AddTextWindow(const CQMRect& rect, int fontSize, std::uint32_t colour, const CQMString& text);
    static CQMString NumberText(int n);

    CUKOQM* Keypad() const { return m_pKeypad; }
    const CQMRect& Rect() const { return m_rect; }
    void SetRect(const CQMRect& rect) { m_rect = rect; }
    bool IsVisible() const { return m_bVisible; }
    bool IsFrame() const { return m_bFrame; }
    void SetFrame(bool frame) { m_bFrame = frame; }
    bool WasPainted() const { return m_bPainted; }
    const std::vector<std::unique_ptr<CUKOWindow>>& Children() const { return m_children; }

private:
    bool m_bVisible = true;
    bool m_bFrame;
    CUKOQM* m_pKeypad;
    CQMRect m_rect;
    std::vector<std::unique_ptr<CUKOWindow>> m_children;
    bool m_bPainted = false;
};
