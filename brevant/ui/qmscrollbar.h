#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/qmwindow.h"

class CAlphaDIBDC;
class CDIBDC;
class CNavLinear;

// The vertical bar beside a window whose content scrolls: a capsule thumb over a capsule groove.
// It keeps the owner's range, page and position, and moves the owner through its ScrollTo when
// the thumb is dragged, the pen is held above or below the thumb (paging with auto-repeat) or the
// line commands arrive.
class CQMScrollBar : public CQMWindow {
public:
    static constexpr int kCommandLineUp = 1000;
    static constexpr int kCommandLineDown = 1001;
    // options: after a drag, redraw through the main window; ignore the pen; ScrollOwner leaves
    // the thumb alone.
    static constexpr std::uint32_t kRedrawByInvalidate = 0x1;
    static constexpr std::uint32_t kIgnorePen = 0x4;
    static constexpr std::uint32_t kOwnerRedraws = 0x8;
    // pressedPart
    static constexpr int kPartNone = 0;
    static constexpr int kPartAbove = 1;
    static constexpr int kPartBelow = 2;
    static constexpr int kPartThumb = 3;
    static constexpr int kMinThumb = 40;
    static constexpr std::uint32_t kPageMs = 250;
    static constexpr int kRepeatMs = 100;

    CQMScrollBar(CQMWindow* parent, CQMWindow* owner, const CQMRect& rect);
    ~CQMScrollBar() override;

    void Draw(CQMDC* dc) override { DrawBar(dc); }
    int OnPenMove(int x, int y, int keyState) override;
    CQMWindow* FindWindowAt(int x, int y) override { return HitTest(x, y) ? this : nullptr; }
    int OnPenDown(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    int OnCommand(int id, int count) override;
    void OnTimer() override;
    int OnIdle(int busy) override;
    // A new height rebuilds the cached images.
    void SetRect(const CQMRect& rect) override;

    virtual void RedrawThumb(int oldPosition, int newPosition, int force);
    virtual void DrawBar(CQMDC* dc);
    virtual void SetPosition(int position, int redraw);
    virtual void ScrollOwner(int position);

    // A position beyond the new range comes back into it; the cached images go.
    void SetRange(int page, int total);
    void SetLineStep(int units) { m_nLineStep = units; }
    int GetPosition() const { return m_nPosition; }
    CQMWindow* GetOwner() const { return m_pOwner; }
    void ReleaseImages();
    void SetOptions(std::uint32_t options) { m_dwOptions = options; }
    int GetThumbTop() const { return m_nThumbTop; }
    int GetThumbBottom() const { return m_nThumbBottom; }
    int GetTrackLength() const { return m_nTrackLength; }

protected:
    // A white capsule outline on black whose outline alone is opaque.
    static std::unique_ptr<CAlphaDIBDC> MakeCapsule(int width, int height);
    int Clamp(int position) const;
    // trackLength, thumbTop and thumbBottom for the present range and position; answers the
    // thumb's length, 0 when there is no thumb.
    int Layout();
    // To the bar itself and to the owner.
    void SetReadyBoth(int ready);
    // The part of the range the bar can show; nothing to scroll without one.
    bool HasRange() const { return m_nTotal >= 1 && m_nTrackLength >= 1; }
    // Draws through the backdrop's overlay when it covers the bar, else straight to the screen.
    void DrawToScreen();
    void EndPress();
    // One idle step of the thumb's fade, for the bars that fade: true when the opacity changed.
    // A finished fade is let go.
    bool StepFade();

    CQMWindow* m_pOwner;
    int m_nTotal = 1;
    int m_nPage = 1;
    int m_nPosition = 0;
    int m_nDragStartPosition = 0;
    int m_nLineStep = 1;
    int m_nThumbTop = 0;
    int m_nThumbBottom = 0;
    int m_nTrackLength = 1;
    int m_nPressY = 0;
    int m_nLastY = 0;
    int m_nPressedPart = kPartNone;
    std::uint32_t m_dwPressTick;
    std::unique_ptr<CDIBDC> m_pTrackImage;
    std::unique_ptr<CAlphaDIBDC> m_pThumbImage;
    std::unique_ptr<CNavLinear> m_pRamp;
    std::unique_ptr<CNavLinear> m_pFade;  // toward the thumb's opacity
    std::uint32_t m_dwOptions = 0;

private:
    void StartPaging();
    void PageStep();
};
