#pragma once
#include <memory>

#include "brevant/ui/navgeo.h"
#include "brevant/ui/scrollstrip.h"
#include "brevant/ui/tabstrippanel.h"

// The caption line of a paged view (a day of a list, a day of the forecast): a new caption slides
// a quarter of the line in the direction of the paging while the old one fades out and the new
// one fades in.
class CFadeCaptionStrip : public CScrollStrip {
public:
    static constexpr int kNone = -1;
    static constexpr int kUp = 0;
    static constexpr int kDown = 1;
    static constexpr int kLeft = 2;
    static constexpr int kRight = 3;
    static constexpr std::uint32_t kFadeMs = 250;
    // The caption keeps this much free at either end (for the paging arrows).
    static constexpr int kSideBand = 60;

    CFadeCaptionStrip(CQMWindow* parent, const CQMRect& rect, int radius);
    ~CFadeCaptionStrip() override;

    // An unchanged text is ignored; direction kNone changes the text at once.
    void SetCaption(const CQMString& text, int direction);
    const CQMString& GetOldText() const { return m_strOldText; }
    bool IsFading() const { return m_pFade != nullptr; }

    void Paint(CQMDC* dc, int erase) override;
    void Draw(CQMDC* dc) override;
    int OnIdle(int busy) override;

private:
    // The line under the texts: what the main window shows there without the caption.
    void TakeSnapshot();
    void DrawFadeStep(int percent);

    CQMString m_strOldText;
    std::unique_ptr<CNavLinear> m_pFade;
    std::unique_ptr<CDIBDC> m_pSnapshot;
    int m_nDirection = kNone;
};

// A tab-strip panel whose caption line (a CFadeCaptionStrip) lies over it.
class CFadeCaption : public CTabStripPanel {
public:
    CFadeCaption(CQMWindow* parent, const CQMRect& rect, int radius, int stripSize, int makeStrip,
                 int sideColumnWidth, int extra, std::uint32_t layoutFlags);
    ~CFadeCaption() override;

    // Null when the panel has no strip.
    CFadeCaptionStrip* GetCaptionWnd() const { return m_pCaption; }

private:
    CFadeCaptionStrip* m_pCaption = nullptr;  // a child
};
