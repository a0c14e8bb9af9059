#pragma once
#include "brevant/ui/qmwindow.h"

class CRectList;

// The static text of a page: it draws its text and takes no input, so touches pass through
// to the windows behind it. With style 0x4 the text is wrapped to the width on every change.
class CTextLabel : public CQMWindow {
public:
    // A disabled label's text, blended this far from the back colour.
    static constexpr double kDisabledBlend = 0.25;
    static constexpr int kWrapBackLimit = 12;

    CTextLabel(CQMWindow* parent, const CQMRect& rect);
    CTextLabel(CQMWindow* parent, const CQMRect& rect, const CQMString& text);
    // A page's title: the plain label in the theme's title font size.
    struct Title {};
    CTextLabel(CQMWindow* parent, const CQMRect& rect, Title);

    void SetText(const CQMString& text, int flag, int redraw) override;
    void SetStyle(std::uint32_t mask, int on) override;
    void Paint(CQMDC* dc, int erase) override;
    void Draw(CQMDC* dc) override;
    // Adds the screen rectangle the text covers, as the text format places it.
    virtual void AddTextRect(CRectList& list);

    // 1 + the line breaks, a run of CR and LF characters counting as one.
    static int CountLines(const CQMString& text);
    // Shortens the text to the width, ending it with "...".
    void FitText();
    const CQMString& GetDrawnText() const { return m_strDrawn; }

private:
    CQMString m_strDrawn;  // the text as of the last draw
};
