#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/qmscrollbar.h"

class CDividerWnd;

// A thin thumb that brightens what lies behind it: a snapshot of the background taken once, with
// the thumb's colour added over it. The thumb fades between a resting and an active opacity as
// presses start and end; a move repaints only the rows between the old and the new thumb.
class CFadeScrollBar : public CQMScrollBar {
public:
    // style: a 3-pixel divider down the left side
    static constexpr std::uint32_t kDivider = 0x100000;
    static constexpr std::uint32_t kFadeOutMs = 500;
    static constexpr std::uint32_t kFadeInMs = 200;

    CFadeScrollBar(CQMWindow* parent, CQMWindow* owner, const CQMRect& rect, std::uint32_t style);
    ~CFadeScrollBar() override;

    void SetRect(const CQMRect& rect) override;
    void PaintNow(int flag) override;
    std::unique_ptr<CDIBDC> RenderToImage(int mode) override;
    void SetReady(int ready) override;
    int OnIdle(int busy) override;
    void RedrawThumb(int oldPosition, int newPosition, int force) override;
    void DrawBar(CQMDC* dc) override;

    // At least theme metric 10.
    int ThumbLength() const;
    int GetOpacity() const { return m_nOpacity; }
    CDividerWnd* GetDivider() const { return m_pDivider; }
    bool HasSnapshot() const { return m_pBackground != nullptr; }

private:
    // trackLength for the range; the thumb's top at a position.
    void UpdateTrack();
    int ThumbTopAt(int position) const;
    void AddThumb(CDIBDC* image, const CQMRect& thumb) const;
    CQMRect DividerRect() const;

    std::unique_ptr<CDIBDC> m_pBackground;
    CDividerWnd* m_pDivider = nullptr;  // a child
};
