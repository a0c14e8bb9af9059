#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/popupwnd.h"

// The centred text notice the controller broadcasts: it fades in over the screen, stays at most
// ten seconds and fades out; a tap on it closes it at once.
class CNoticePopup : public CPopupWnd {
public:
    static constexpr int kFontSize = 40;
    static constexpr int kMargin = 80;
    static constexpr std::uint32_t kFadeMs = 300;
    static constexpr std::uint32_t kShownMs = 9999;

    CNoticePopup(CQMWindow* parent, const CQMRect& rect, const CQMString& text);
    ~CNoticePopup() override;

    // The notice's place: the text at font size 40 with the margin, centred in the screen.
    static CQMRect PlaceFor(const CQMString& text, int screenWidth, int screenHeight);

    // The notice as it faded in, so that a repaint keeps it.
    void Draw(CQMDC* dc) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnIdle(int busy) override;
    bool PlayOpenEffect() override;
    bool PlayCloseEffect() override;

private:
    // Draws frames of the notice blended over under, at the changing percentages of the line.
    void Fade(CDIBDC* under, int sx, int sy, int from, int to);

    std::unique_ptr<CDIBDC> m_pNotice;
    std::uint32_t m_dwCreated;
};
