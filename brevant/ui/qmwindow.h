#pragma once
#include <cstdint>
#include <memory>

#include "common/qmrect.h"
#include "brevant/graphics/dibdc.h"
#include "common/qmstring.h"
#include "common/qmtypes.h"

class CLineWnd;
class CQM3DButton;
class CQMPushButton;
class CQMScrollBar;
class CShadeDIB;
class CTextLabel;

// The base of every window inside the panel's one program window: a node of the window tree
// with a rectangle relative to its parent, colours, text and shape from the theme by window kind,
// drawn through the tree's recursive Paint and fed with pen, key, command, timer and idle calls.
// Children are owned: they go with their parent.
class CQMWindow : public CDrawWindow {
public:
    // kinds select the theme defaults
    static constexpr int kKindPlain = 0;
    static constexpr int kKindLabel = 1;
    static constexpr int kKindRegion = 2;
    static constexpr int kKindList = 3;
    static constexpr int kKindButton = 4;
    static constexpr int kNoCommand = 0x7FFF;
    static constexpr std::uint32_t kStyleDefault = 0x2;
    static constexpr std::uint32_t kStyleLineBreaks = 0x4;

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
    // The page that holds the window; pages answer themselves.
    virtual CQMWindow* GetPage();

    // Geometry.
    virtual CQMRect GetClientRect() const { return {0, 0, m_width, m_height}; }
    virtual CQMRect GetContentRect() const { return GetClientRect(); }
    virtual CQMRect GetInnerRect() const;
    CQMRect GetScreenRect() const { return {ToScreenX(0), ToScreenY(0), m_width, m_height}; }
    CQMRect GetCenteredRect(int w, int h) const { return {m_width / 2 - w / 2, m_height / 2 - h / 2, w, h}; }
    void ScreenToClient(CQMPoint* out, int x, int y) const { *out = {x - ToScreenX(0), y - ToScreenY(0)}; }
    // The window's client rectangle in the coordinates of an ancestor (root coordinates when the
    // ancestor is not on the chain).
    CQMRect GetRectIn(const CQMWindow* ancestor, const CQMWindow* window) const;
    virtual int GetLeft() const { return m_x; }
    virtual int GetRight() const { return m_x + m_width - 1; }
    virtual int GetTop() const { return m_y; }
    virtual int GetBottom() const { return m_y + m_height - 1; }
    virtual int GetWidth() const { return m_width; }
    virtual int GetHeight() const { return m_height; }
    virtual void SetRect(const CQMRect& rect);
    int ToScreenX(int x) const override;
    int ToScreenY(int y) const override;
    // A screen rectangle to which the child's drawing is limited; 0 when there is none.
    virtual int ClipChildRect(const CQMWindow* child, CQMRect& rect) const;
    bool GetClipRect(CQMRect& out) const override;
    virtual int HitTest(int x, int y) const;
    virtual int IntersectsScreenRect(int left, int top, int right, int bottom) const;
    int GetKind() const { return m_nKind; }
    // The deepest candidate (and its descendants) wholly holding rect, which is moved into
    // that window's coordinates; defaultWindow and rect unchanged when none does.
    static CQMWindow* FindContainerForRect(CQMWindow* defaultWindow, CQMRect& rect, CQMWindow* firstCandidate);

    // Colours, text and shape.
    virtual void ApplyColorToTree(COLORREF colour);
    virtual void ApplyColor(COLORREF) {}
    virtual void SetOpacity(int percent) { m_nOpacity = percent; }
    virtual void SetFaceColor(COLORREF colour) { m_faceColor = colour; }
    virtual COLORREF GetFaceColor() const { return m_faceColor; }
    void SetTextColor(COLORREF colour) { m_textColor = colour; }
    COLORREF GetTextColor() const { return m_textColor; }
    void SetBackColor(COLORREF colour) { m_backColor = colour; }
    COLORREF GetBackColor() const { return m_backColor; }
    void SetColors(COLORREF face, COLORREF back);
    // "\n" (backslash, n) in the text becomes a line break.
    virtual void SetText(const CQMString& text, int ignored, int redraw);
    // Each backslash-n pair of the text becomes one line feed; answers how many did.
    static int ReplaceLineBreakPairs(CQMString& text);
    CQMString GetText() const { return m_strText; }
    int GetFontSize() const { return m_nFontSize; }
    void SetFontSize(int size) { m_nFontSize = size; }
    // The text counts as fitted: buttons stop shortening it to their width.
    void ClearTextChanged() { m_bTextChanged = 0; }
    void SetTextFormat(int flags) { m_nTextFormat = flags; }
    int GetTextFormat() const { return m_nTextFormat; }
    virtual void SetStyle(std::uint32_t mask, int on);
    int TestStyle(std::uint32_t mask) const { return (m_dwStyle & mask) != 0; }
    int GetCornerRadius() const { return InFrameRange(m_nCornerRadius); }
    int GetEdgeWidth() const { return InFrameRange(m_nEdgeWidth); }
    int GetBevelWidth() const { return InFrameRange(m_nBevelWidth); }
    void SetCornerRadius(int radius) { m_nCornerRadius = radius; }
    void SetEdgeWidth(int width) { m_nEdgeWidth = width; }
    void SetBevelWidth(int width) { m_nBevelWidth = width; }
    void SetShape(int radius, int edge, int bevel);
    // A round frame for the smaller side; answers that side.
    int MakeRound();

    // Reserved words: not used by the base; derived classes give them a meaning.
    int GetReserved1() const { return m_nReserved1; }
    void SetReserved1(int value) { m_nReserved1 = value; }

    // The vertical scroll bar beside the window, in the parent's child list (qmwindowscrollbar.cpp).
    // Creating it narrows the window by the bar's width; removing it gives the width back.
    CQMScrollBar* CreateScrollBar(CQMDC* dc, int redraw);
    void RemoveScrollBar();
    CQMScrollBar* GetScrollBar() const { return m_pScrollBar; }
    int GetScrollBarWidth() const { return m_nScrollBarWidth; }
    // The bar forgets its owner's pointer to it when it goes first.
    void DetachScrollBar(const CQMScrollBar* bar) {
        if (m_pScrollBar == bar) m_pScrollBar = nullptr;
    }
    virtual CQMScrollBar* CreateScrollBarWindow(CQMWindow* parent, const CQMRect& rect);
    // What a scroll bar asks of its owner: move the content, show busy or ready, stop a fling.
    virtual void ScrollTo(CQMDC*, int) {}
    virtual void SetReady(int) {}
    virtual void StopFling() {}

    // Children made and added in one step. A font size or flag of -1 keeps the default.
    CTextLabel* CreateLabel(CQMRect rect, const CQMString& text, int fontSize);
    // Left-aligned, or centred.
    CTextLabel* CreateLabelAligned(CQMRect rect, const CQMString& text, int fontSize, int centred);
    // flagA sets style 0x1, flagB style 0x2.
    CTextLabel* CreateLabelEx(CQMRect rect, const CQMString& text, int fontSize, int flagA, int textFormat, int flagB);
    CLineWnd* AddLine(CQMRect rect, COLORREF colour);
    // Shaded buttons with a text, a transport symbol or a named icon (qmwindowbuttons.cpp).
    CQM3DButton* AddTextButton(CQMRect rect, int commandId, const CQMString& text);
    CQM3DButton* CreateTextButton(CQMRect rect, int commandId, const CQMString& text) {
        return AddTextButton(rect, commandId, text);
    }
    CQM3DButton* AddSymbolButton(CQMRect rect, int commandId, int symbol);
    CQM3DButton* AddIconButton(CQMRect rect, int commandId, const CQMString& iconName, int iconOption);
    CQMPushButton* AddPushButton(CQMRect rect, const CQMString& text, int commandId);
    // Digits 1-9 in three rows above Cancel, 0 and Enter, sending 11000 + digit, 11010 and 11011.
    // flags: 0x2 or 0x8 make Cancel ("*" with 0x8), 0x1 or 0x4 Enter ("#" with 0x4); a key not made
    // leaves its slot null (qmwindowkeypad.cpp).
    static constexpr int kKeypadKeys = 12;
    static constexpr int kKeypadDigitCommand = 11000;
    static constexpr int kKeypadCancelCommand = 11010;
    static constexpr int kKeypadEnterCommand = 11011;
    void CreateNumericKeypad(CQMRect rect, int gap, int fontSize, const CQMString& soundName, int flags,
                             CQM3DButton* buttons[kKeypadKeys]);

    // Enabled state: effective only when the window and all its ancestors wish it.
    virtual int IsEnabled() const { return m_bEnabled; }
    virtual void SetSelfEnabled(int flag) { m_bEnabledWish = flag; }
    virtual int IsSelfEnabled() const { return m_bEnabledWish; }
    virtual void Enable(int on, int redraw);

    // Show state: a hidden window with keepHidden ignores unforced calls.
    virtual void Show(int show, int force);
    virtual int IsShown() const { return m_bShown; }
    // The flag alone, without the notices and the children: for one off-screen paint.
    void SetShownFlag(int shown) { m_bShown = shown; }
    // Passed down the chain of attached scroll bars.
    void SetKeepHidden(int flag);
    virtual int IsDrawnVisible() const { return m_bShown && m_bDrawn; }
    // The window's outline grown by |inset| + margin on every side, for neighbours that cut it out
    // of their faces; the window keeps it. None for windows without a shape of their own.
    virtual CShadeDIB* GetShapeImage(int /*inset*/, int /*margin*/) { return nullptr; }
    // A picture asked for by name has come; 0 ends its delivery to further windows.
    virtual int OnImageArrived(CDIBDC* /*image*/) { return IsDrawnVisible(); }

    // Painting: invalidation through the main window, or at once.
    virtual int IsVisibleIn(CQMDC* dc) const;
    virtual void PaintNow(int flag);
    virtual void Invalidate();
    virtual void InvalidateIfOnScreen();
    void InvalidateIfNoPopup();
    // New images the caller owns; mode 2 asks for display memory.
    virtual std::unique_ptr<CDIBDC> RenderRectToImage(int mode, const CQMRect& screenRect);
    virtual std::unique_ptr<CDIBDC> RenderToImage(int mode);
    virtual std::unique_ptr<CDIBDC> RenderToImageOver(int mode, CQMWindow* window);
    virtual void Paint(CQMDC* dc, int erase);
    virtual void Draw(CQMDC* dc);
    // After a drawing of this window straight to the screen: the shown windows above it, later
    // siblings of it or of an ancestor, painted again where they overlap it.
    void PaintWindowsAbove(CQMDC* dc) const;
    // 1 when a blocked control leaves its drawing for later (pendingRedraw).
    virtual int DeferPaint() { return 0; }
    // Buttons draw their icon here; 0 when they have none.
    virtual int DrawCached(CQMDC*, COLORREF) { return 1; }
    virtual void PaintBackground(CQMDC* dc);
    // Paints the background behind a descendant's rectangle; 1 when it did.
    virtual int PaintChildBackground(CQMDC* dc, CQMWindow* child, int x, int y, int width, int height);
    // The window that paints this window's backdrop; resolved once from the parent.
    virtual CQMWindow* GetBackdrop();
    // The nearest window, this one included, that paints the background of its descendants.
    virtual CQMWindow* GetBackgroundOwner();
    // Whether this backdrop draws over the window (a shadow), and the drawing.
    virtual int CoversWithOverlay(CQMWindow*) { return 0; }
    // The part of the other window the overlay covers, in that window's coordinates.
    virtual CQMRect GetOverlayRect(const CQMWindow*) const { return {0, 0, 0, 0}; }
    virtual void DrawOverlay(CQMDC*) {}
    virtual void EraseRect(CQMDC* dc, int x, int y, int w, int h, CQMWindow* source);
    virtual void EraseRectWith(CQMDC* dc, int x, int y, int w, int h, CQMWindow* window);
    virtual void FillBack(CQMDC* dc, int x, int y, int w, int h) { FillColor(dc, m_backColor, x, y, w, h); }
    virtual void FillFace(CQMDC* dc, int x, int y, int w, int h) { FillColor(dc, m_faceColor, x, y, w, h); }
    virtual void FillColor(CQMDC* dc, COLORREF colour, int x, int y, int w, int h) { dc->FillRect(colour, x, y, w, h); }
    // Shows this window's background where the child is (after hiding it, say).
    void EraseUnder(CQMWindow* child);
    // Moves the window's pixels on the screen sideways by |distance| in duration ms, easing in
    // and out, and fills the uncovered strip from image (the new content) when given.
    void SlideContents(int distance, std::uint32_t duration, CDIBDC* image, int leftMargin, int rightMargin, int top,
                       int bottom, CQMWindow* progressWindow);

    // Pen input in screen pixels; non-zero when taken. The base offers it to the children.
    virtual int OnPenMove(int x, int y, int keyState);
    virtual CQMWindow* FindWindowAt(int x, int y);
    virtual int OnPenDown(int x, int y, int keyState);
    virtual int OnPenUp(int x, int y, int keyState);
    // Notices passed to every child: a press in progress ends without its command, and the pen
    // went elsewhere.
    virtual void NotifyChildren();
    virtual void NotifyPen();

    // Commands travel up the parent chain; the first taker ends the walk.
    virtual int OnCommand(int id, int fromChild);
    virtual CQMWindow* SendCommand(int id);
    // Sends the command from this window and from each descendant.
    void BroadcastCommand(int id);

    // The parent's idle pass fires a child's timer when more than its interval has passed.
    virtual void OnTimer() {}
    void SetTimer(int ms) { m_nTimerInterval = ms; }
    void KillTimer() { m_nTimerInterval = 0; }
    virtual int OnIdle(int busy);
    // An animation set tells its hook window before its first frame and after its last.
    virtual void OnAnimationStart() {}
    virtual void OnAnimationEnd() {}

    // Key input of the focus window.
    virtual void OnChar(int) {}
    virtual void OnKeyDown(int) {}
    virtual void OnKeyUp(int) {}

    // Called first by Show.
    virtual void OnShow(int, int) {}
    // Notices passed to every child: the screen saver covers the window, and it goes.
    virtual void OnDeactivate();
    virtual void Refresh();
    // Non-zero when an ancestor repaints the child itself instead of the screen.
    virtual int InvalidateChild(CQMWindow* child);
    // Removes from the region (screen coordinates) what the window paints opaquely; non-zero
    // when any child's AnyChild is; 0 for a hidden window.
    virtual int AnyChild(CRectList* region);
    // A window that may share cached faces with the given one, in this subtree.
    virtual CQMWindow* FindTwin(CQMWindow* window);
    virtual int IsTwinOf(CQMWindow*) { return 0; }
    virtual int IsOnScreen();

protected:
    // Runs the child's timer when it is due.
    static void FireTimerIfDue(CQMWindow* child);
    static int InFrameRange(int value) { return value >= 0 && value <= 254 ? value : 0; }
    void Unlink(CQMWindow* child);
    bool IsListed(const CQMWindow* child) const;
    void ClampShape();
    // An image of the window's picture at a screen rectangle; mode 2 copies it into display memory.
    std::unique_ptr<CDIBDC> RenderAt(int mode, const CQMRect& screenRect, bool clearFirst);

    CQMWindow* m_pParent = nullptr;
    int m_bEnabled = 1;
    int m_bEnabledWish = 1;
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
    int m_nOpacity = 100;
    COLORREF m_faceColor = 0;
    COLORREF m_textColor = 0;
    COLORREF m_backColor = 0;
    CQMString m_strText;
    int m_nFontSize = 0;
    int m_nTextFormat = 17;
    int m_bTextChanged = 1;
    std::uint32_t m_dwStyle = kStyleDefault;
    std::uint32_t m_dwTimerTick = 0;
    int m_nTimerInterval = 0;
    int m_nCornerRadius = 0;
    int m_nEdgeWidth = 0;
    int m_nBevelWidth = 0;
    int m_nReserved1 = 0;
    int m_nReserved2 = 0;
    int m_nScrollBarWidth = 0;
    CQMScrollBar* m_pScrollBar = nullptr;
    int m_bDrawn = 0;
    int m_bPendingRedraw = 0;
};
