#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/qmwindow.h"

class CAlphaDIBDC;
class CNavLinear;
class CRoundRect;

// The level bar: a rounded (or flat) bar filled to a value of 0..100 percent with a text centred
// on it. A progress bar, a level read-out, and with both touch commands a touch-to-set level.
// Value changes can glide, stepped from the idle pass.
class CEditWnd : public CQMWindow {
public:
    // style flags
    static constexpr std::uint32_t kFlatBar = 0x2;
    static constexpr int kAutomatic = 255;
    static constexpr int kNone = -1;
    static constexpr COLORREF kDefaultFace = 0x960000;
    // a touch shorter than this jumps to its value before the release command goes
    static constexpr std::uint32_t kQuickTouchMs = 250;
    static constexpr int kTouchMsPerRange = 2000;

    CEditWnd(CQMWindow* parent, const CQMRect& rect, std::uint32_t styleFlags, int orientation);
    ~CEditWnd() override;

    void SetText(const CQMString& text, int ignored, int redraw) override;
    void Draw(CQMDC* dc) override;
    int OnPenMove(int x, int y, int keyState) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    int OnIdle(int busy) override;

    virtual void SetBarColor(COLORREF colour);
    void SetFrameColor(COLORREF colour);
    // msPerRange: the time a change over the whole range takes when animated.
    virtual void SetValue(int value, int redraw, int animate, int msPerRange);
    // The value set last: the running motion's target, else the value.
    virtual int GetValue() const;
    // The value drawn now.
    virtual int GetShownValue() const { return m_nValue; }
    virtual void AddDirtyRect(CRectList* list);
    virtual void DrawBar(CDIBDC* dc);

    // Touch-to-set works only with both A and B; the fourth value is kept for the owner.
    void SetTouchCommands(int a, int b, int release, int fourth);
    void SetPressCommand(int id) { m_nPressCommand = id; }
    int GetFourthTouchValue() const { return m_nTouchValue; }
    COLORREF GetBarColor() const { return m_barColor; }
    COLORREF GetSecondBarColor() const { return m_barColor2; }
    bool IsAnimating() const { return m_pMotion != nullptr; }

protected:
    bool IsVisibleNow();
    int DrawingFontSize() const { return m_nFontSize < 0 || m_nFontSize == kAutomatic ? m_height / 2 : m_nFontSize; }
    bool TestStyleFlag(std::uint32_t flag) const { return (m_dwStyleFlags & flag) != 0; }
    // The value goes to v (already in range) at once, or over duration ms.
    void MoveValue(int v, int redraw, int animate, std::uint32_t duration);
    bool HasTouchToSet() const { return m_nTouchA != kNone && m_nTouchB != kNone; }
    void TouchToSet(int x);
    void DrawRoundedBar(CDIBDC* dc, int bevel, int radius);
    void DrawFlatBar(CDIBDC* dc);

    int m_nValue = -1;
    COLORREF m_barColor;
    COLORREF m_barColor2;
    COLORREF m_frameColor;
    std::uint32_t m_dwStyleFlags;
    std::unique_ptr<CAlphaDIBDC> m_pFill;
    int m_nPressCommand = kNone;
    int m_nTouchA = kNone;
    int m_nTouchB = kNone;
    int m_nReleaseCommand = kNone;
    int m_nTouchValue = 25;
    std::uint32_t m_dwPressTick = 0;
    bool m_bPressed = false;
    int m_nOrientation;
    int m_bRedrawPending = 0;
    std::unique_ptr<CNavLinear> m_pMotion;
    std::unique_ptr<CRoundRect> m_pFrame;
};
