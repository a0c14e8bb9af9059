#pragma once
#include <memory>
#include <vector>

#include "common/qmrect.h"
#include "common/qmstring.h"

class CPK7BaseWindow;
class CPK7Device;
class CPK7Stream;
class CPK7TextWindow;
class CRectList;

// A node of a remote page's window tree: a rectangle in screen pixels, absolute rather than
// relative to its parent, a visibility flag and the children it owns. Windows draw by queuing
// commands on the device's command stream; events are offered to the children in list order
// until one takes them.
class CPK7Window {
public:
    CPK7Window(CPK7BaseWindow* owner, const CQMRect& rect) : m_pOwner(owner), m_rect(rect) {}
    virtual ~CPK7Window() = default;
    CPK7Window(const CPK7Window&) = delete;
    CPK7Window& operator=(const CPK7Window&) = delete;

    virtual void OnShow(bool visible);
    // What a stack window shows as its title.
    virtual CQMString Title() { return {}; }
    // Every service turn of the remote.
    virtual void Tick();
    // Black over the window's area less where children paint opaquely; ignores visibility.
    virtual void Erase(CPK7Stream& stream);
    // A window that covers its area fully takes its rectangle out of the list.
    virtual void ExcludeOpaque(CRectList* list);
    virtual void Paint(CPK7Stream& stream);
    virtual void Draw(CPK7Stream&) {}
    // The house may have changed what it shows.
    virtual void Refresh();
    virtual bool OnPenDown(int x, int y);
    virtual bool OnPenUp();
    virtual bool OnPenMove(int x, int y);
    // A hard button; true when a window consumed it.
    virtual bool OnButton(int code, bool down);
    // A navigation key (3000-3002 the keys under the screen); true when handled.
    virtual bool OnKeyDown(int code);
    virtual bool OnKeyUp(int code);
    virtual bool OnCommand(int id, int value);
    virtual bool OnListSelect(CPK7Window*, int) { return false; }

    const CQMRect& Rect() const { return m_rect; }
    CPK7BaseWindow* Owner() const { return m_pOwner; }
    bool IsVisible() const { return m_bVisible; }
    bool WasPainted() const { return m_bPainted; }
    const std::vector<std::unique_ptr<CPK7Window>>& Children() const { return m_children; }

    // The parent owns the child from then on.
    template <typename T>
    T* AddChild(std::unique_ptr<T> child) {
        T* added = child.get();
        m_children.push_back(std::move(child));
        return added;
    }
    // Unlinks every occurrence and hands it back (null when not a child).
    std::unique_ptr<CPK7Window> RemoveChild(CPK7Window* child);
    void DeleteChild(CPK7Window* child) { RemoveChild(child); }
    void DeleteChildren() { m_children.clear(); }

    // The owner page's device; null without an owner or device.
    CPK7Device* Device() const;
    CQMRect TopBarRect() const;
    CQMRect BottomBarRect() const;

    // Redraws (a hidden window: erases) when told to; true when the value changed.
    bool SetVisible(bool visible, bool redraw);
    // A top-bar window's redraw only marks its page's top bar.
    void SetRedrawThroughOwner(bool on) { m_bThroughOwner = on; }
    // The partial redraw; while the page is not ready it becomes a whole redraw later.
    void Redraw();
    // The same, even while the page shows its volume bar.
    void RedrawNow();
    // The remote draws its whole page again on its next turn.
    void RedrawPage();
    // Paints the windows of this tree that lie inside the area grown by a pixel.
    void PaintInside(CPK7Stream& stream, const CQMRect& area);

    // A white text child, empty.
    CPK7TextWindow* AddText(const CQMRect& rect, int fontSize, int alignment, int overflow);
    // A text child centred both ways, its text set without drawing.
    CPK7TextWindow* AddTextWindow(const CQMRect& rect, int fontSize, std::uint32_t color, const CQMString& text, int overflow);

    // Pages place their bars' texts and icons as their titles change.
    void SetRect(const CQMRect& rect) { m_rect = rect; }

protected:
    void SetOwner(CPK7BaseWindow* owner) { m_pOwner = owner; }
    void DrawNow(bool testReady);
    // The bevel: top and left edges light, bottom and right dark, all inside the rectangle.
    static void DrawEdges(CPK7Stream& stream, const CQMRect& rect, std::uint32_t light, std::uint32_t dark);

private:
    bool m_bVisible = true;
    CPK7BaseWindow* m_pOwner;
    CQMRect m_rect;
    std::vector<std::unique_ptr<CPK7Window>> m_children;
    bool m_bPainted = false;
    bool m_bThroughOwner = false;
};
