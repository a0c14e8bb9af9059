#pragma once
#include <memory>

#include "brevant/ui/qmwindow.h"

class CNavLinear;
class CNavRectMove;
class CSetPointControl;

// The base of the set-point control's title label and boxes: a level (0 to 100, the opacity it
// is drawn at) and the glide and fade that move it.
class CSetPointPane : public CQMWindow {
public:
    static constexpr std::uint32_t kMotionMs = 1000;

    CSetPointPane(CSetPointControl* owner, const CQMRect& rect, int level);
    ~CSetPointPane() override;

    int GetLevel() const { return m_nLevel; }
    // The origin glides to (x, y) over a second, the size unchanged; a running glide is replaced.
    void MoveTo(int x, int y);
    // The level goes linearly to the target over a second; a running fade is replaced.
    void FadeTo(int level);
    bool IsMoving() const { return m_pMove != nullptr; }
    bool IsFading() const { return m_pFade != nullptr; }
    int OnIdle(int busy) override;

protected:
    CSetPointControl* m_pOwner;
    int m_nLevel;

private:
    std::unique_ptr<CNavRectMove> m_pMove;
    std::unique_ptr<CNavLinear> m_pFade;
};

// The measured value, large, under its heading.
class CSetPointTitle : public CSetPointPane {
public:
    CSetPointTitle(CSetPointControl* owner, const CQMRect& rect, const CQMString& title, int style);

    int GetValue() const { return m_nValue; }
    const CQMString& GetTitle() const { return m_strTitle; }
    void SetValue(int value);
    // The title text, then the value (the window's own SetText stays).
    using CQMWindow::SetText;
    void SetText(int value, const CQMString& text);
    void Draw(CQMDC* dc) override;

private:
    int m_nValue = 0;
    CQMString m_strTitle;
    int m_nStyle;
};

// Colour text drawn at a level below 100 fades into the face behind it.
COLORREF ColourAtLevel(COLORREF colour, COLORREF face, int level);
