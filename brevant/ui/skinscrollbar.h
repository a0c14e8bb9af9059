#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/qmscrollbar.h"

class CAlphaDIBDC;
class CRoundRect;

// The opaque bar of lists: a cached groove, a shaded thumb, and optionally a rounded frame that it
// shares with the list's own frame. The thumb fades between a resting and an active opacity as
// presses start and end. In overlay mode it has no groove and draws over a repaint of its parent.
class CSkinScrollBar : public CQMScrollBar {
public:
    // options: overlay mode; fade out to nothing (and ignore the pen)
    static constexpr std::uint32_t kOverlay = 0x1;
    static constexpr std::uint32_t kFadeToNothing = 0x4;
    static constexpr std::uint32_t kFadeMs = 200;
    static constexpr std::uint32_t kFadeInDelayMs = 75;
    static constexpr int kNoFrame = -1;

    CSkinScrollBar(CQMWindow* parent, CQMWindow* owner, const CQMRect& rect, std::uint32_t options);
    ~CSkinScrollBar() override;

    void PaintNow(int flag) override;
    void SetReady(int ready) override;
    int OnIdle(int busy) override;
    void RedrawThumb(int oldPosition, int newPosition, int force) override;
    void DrawBar(CQMDC* dc) override;

    // Mode 3 is the frame of a framed list's body (its right corners), 2 the left corners;
    // kNoFrame leaves none.
    void SetFrame(int mode, int radius, int edge);
    // The back colour blended by percent towards the frame's colour, or the thumb's.
    COLORREF ThumbColour(int percent) const;
    int GetOpacity() const { return m_nOpacity; }
    CRoundRect* GetFrame() const { return m_pFrame.get(); }

private:
    bool IsOverlay() const { return (m_dwOptions & kOverlay) != 0; }
    // trackLength, the thumb's length and the shift of its top for the range.
    int UpdateTrack(int* shift);
    void MakeGroove(int inset);
    void MakeThumb(int length, int inset, COLORREF colour);
    // The bar drawn over a fresh picture of its parent, to the screen.
    void DrawOverParent();

    std::unique_ptr<CRoundRect> m_pFrame;
    int m_nFrameRadius = 0;
    std::unique_ptr<CDIBDC> m_pGroove;
    std::unique_ptr<CAlphaDIBDC> m_pThumb;
    int m_nThumbOpacity = -1;
};
