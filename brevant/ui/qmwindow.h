#pragma once
#include <cstdint>
#include <memory>

#include "brevant/core/qmrect.h"
#include "brevant/graphics/dibdc.h"
#include "common/qmtypes.h"


// The base of every window inside the panel's one program window: a node of the window tree
// with a rectangle relative to its parent, drawn through the tree's recursive Paint and fed with
// pen, key, command, timer and idle calls. Children are owned: they go with their parent.
class CQMWindow : public CDrawWindow {
public:
    // kinds select the theme defaults
    static constexpr int kKindPlain = 0;
    static constexpr int kKindLabel = 1;
    static constexpr int kKindRegion = 2;
    static constexpr int kKindList = 3;
    static constexpr int kKindButton = 4;
    static constexpr int kNoCommand = 0x7FFF;

    CQMWindow(CQMWindow* parent, const CQMRect& rect, int kind);
    ~CQMWindow() override;
    CQMWindow(const CQMWindow&) = delete;
    CQMWindow& operator=(const CQMWindow&) = delete;

    // Tree. A window is in a child list at most once.
    void AddChild(CQMWindow* child);
    void AddChildFirst(CQMWindow* child);
    void RemoveChild(CQMWindow* child);
    void DestroyChildren();
    CQMWindow* GetParent() const { return m_pParent; }
    void SetParent(CQMWindow* parent) { m_pParent = parent; }
    CQMWindow* GetFirstChild() const { return m_pFirstChild; }
    CQMWindow* GetNextSibling() const { return m_pNextSibling; }
    virtual int IsSelfOrDescendant(const CQMWindow* window) const;

    // Geometry.
    virtual CQMRect GetClientRect() const { return {0, 0, m_width, m_height}; }
    CQMRect GetScreenRect() const { return {ToScreenX(0), ToScreenY(0), m_width, m_height}; }
    virtual int GetWidth() const { return m_width; }
    virtual int GetHeight() const { return m_height; }
    virtual void SetRect(const CQMRect& rect);
    int ToScreenX(int x) const override;
    int ToScreenY(int y) const override;
    // A screen rectangle to which the child's drawing is limited; 0 when there is none.
    virtual int ClipChildRect(const CQMWindow* child, CQMRect& rect) const;
    bool GetClipRect(CQMRect& out) const override;
    virtual int HitTest(int x, int y) const;
    int GetKind() const { return m_nKind; }

    // Colours.
    virtual void SetFaceColor(COLORREF colour) { m_faceColor = colour; }
    virtual COLORREF GetFaceColor() const { return m_faceColor; }
    void SetBackColor(COLORREF colour) { m_backColor = colour; }
    COLORREF GetBackColor() const { return m_backColor; }

    // Show state: a hidden window with keepHidden ignores unforced calls.
    virtual void Show(int show, int force);
    virtual int IsShown() const { return m_bShown; }
    void SetKeepHidden(int flag) { m_bKeepHidden = flag; }

    // Painting.
    virtual int IsVisibleIn(CQMDC* dc) const;
    virtual void Invalidate();
    virtual void Paint(CQMDC* dc, int erase);
    virtual void Draw(CQMDC* dc);
    virtual void PaintBackground(CQMDC* dc);
    // Paints the background behind a descendant's rectangle; 1 when it did.
    virtual int PaintChildBackground(CQMDC* dc, CQMWindow* child, int x, int y, int width, int height);
    // The window that paints this window's backdrop; resolved once from the parent.
    virtual CQMWindow* GetBackdrop();
    // A new image of the window at its screen position; mode 2 asks for display memory.
    virtual std::unique_ptr<CDIBDC> RenderToImage(int mode);

    // Pen input in screen pixels; non-zero when taken. The base offers it to the children.
    virtual int OnPenMove(int x, int y, int keyState);
    virtual int OnPenDown(int x, int y, int keyState);
    virtual int OnPenUp(int x, int y, int keyState);

    // Commands travel up the parent chain; the first taker ends the walk.
    virtual int OnCommand(int id, int fromChild);
    virtual CQMWindow* SendCommand(int id);

    // The parent's idle pass fires a child's timer when more than its interval has passed.
    virtual void OnTimer() {}
    void SetTimer(int ms) { m_nTimerInterval = ms; }
    virtual int OnIdle(int busy);

    // Key input of the focus window.
    virtual void OnChar(int) {}
    virtual void OnKeyDown(int) {}
    virtual void OnKeyUp(int) {}

    // Called first by Show.
    virtual void OnShow(int, int) {}
    // Non-zero when an ancestor repaints the child itself instead of the screen.
    virtual int InvalidateChild(CQMWindow* child);
    virtual int IsOnScreen();

protected:
    // Runs the child's timer when it is due.
    static void FireTimerIfDue(CQMWindow* child);
    void Unlink(CQMWindow* child);
    bool IsListed(const CQMWindow* child) const;

    CQMWindow* m_pParent = nullptr;
    int m_nKind = 0;
    CQMWindow* m_pFirstChild = nullptr;
    CQMWindow* m_pLastChild = nullptr;
    CQMWindow* m_pBackdrop = nullptr;
    bool m_bBackdropResolved = false;
    CQMWindow* m_pNextSibling = nullptr;
    CQMWindow* m_pPrevSibling = nullptr;
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
    int m_bShown = 1;
    int m_bKeepHidden = 0;
    int m_bOwnBackground = 0;
    COLORREF m_faceColor = 0;
    COLORREF m_textColor = 0;
    COLORREF m_backColor = 0;
    std::uint32_t m_dwTimerTick = 0;
    int m_nTimerInterval = 0;
    int m_bDrawn = 0;
    int m_bPendingRedraw = 0;
};
