#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/ui/qmwindow.h"
#include "common/qmtime.h"

class CDIBDC;
class CFlat3DButton;
class CTextLabel;
class CTimeCaptionRow;
class CTimeView;
class CTimeZoom;

// The bar under a time line's plot: two rows of date and time captions that the finger drags
// through time, and the back, forward, zoom-in and zoom-out buttons. It works on the view's
// zoom, scrolls by moving the view's plot image, and reports each new window to the view.
class CTimeNavBar : public CQMWindow {
public:
    static constexpr int kCmdBack = 1041;
    static constexpr int kCmdForward = 1042;
    static constexpr int kCmdZoomIn = 1043;
    static constexpr int kCmdZoomOut = 1044;

    static constexpr int kIdle = 0;
    static constexpr int kDragging = 2;
    static constexpr int kCentring = 3;
    static constexpr int kScrolling = 4;

    static constexpr std::uint32_t kScrollMs = 250;
    static constexpr std::uint32_t kCentreMs = 500;
    static constexpr int kDragThreshold = 9;
    static constexpr std::int32_t kMinZoomInSpan = 6;

    CTimeNavBar(CTimeView* view, const CQMRect& rect, int rowTitleWidth, CTimeZoom* zoom);
    ~CTimeNavBar() override;

    void RebuildCaptions(CTimeZoom* zoom, int flag);
    void UpdateZoomButtons();
    void RefreshAll();
    void RedrawNow();
    void SetWindow(const CQMTime& end, int level, std::int32_t customSpan, int byUser);
    void CenterOn(const CQMTime& time);
    int IsAnimating() const { return m_nState == kCentring || m_nState == kScrolling; }
    // A positive offset (content dragged right) goes back in time; it stops at the view's
    // earliest and latest times.
    void ScrollToOffset(int offset);

    int GetState() const { return m_nState; }
    CTimeCaptionRow* GetCoarseRow() const { return m_pCoarseRow; }
    CTimeCaptionRow* GetFineRow() const { return m_pFineRow; }
    CFlat3DButton* GetButton(int command) const;
    const std::vector<CTextLabel*>& GetRowTitles() const { return m_rowTitles; }

    int OnPenDown(int x, int y, int keyState) override;
    int OnPenMove(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    CQMWindow* SendCommand(int id) override;
    int OnIdle(int busy) override;
    // The face behind the captions, so that a repaint of the tree shows what a scroll step draws.
    void Draw(CQMDC* dc) override;

private:
    void Step(int command);
    void Zoom(int command);
    void StartAnimation(int state, int distance);
    // The running animation's last step, its hooks and the range report.
    void FinishAnimation();
    void EndScroll();
    void ReportRange(int byUser);
    CFlat3DButton* AddButton(CQMWindow* panel, const CQMRect& rect, int command);
    int CaptionsBottom() const;

    CTimeZoom* m_pZoom;
    int m_bMoved = 0;
    CQMTime m_baseEnd;
    int m_nTargetDistance = 0;
    int m_nDragStartX = 0;
    int m_nDragStartY = 0;
    int m_nState = kIdle;
    int m_nRowTitleWidth;
    int m_nCurrentOffset = 0;
    std::uint32_t m_dwStartTick = 0;
    std::unique_ptr<CDIBDC> m_pImage;  // the caption rows during a scroll
    CTimeView* m_pView;
    std::vector<CTextLabel*> m_rowTitles;  // children
    CTimeCaptionRow* m_pCoarseRow = nullptr;
    CTimeCaptionRow* m_pFineRow = nullptr;
    CFlat3DButton* m_pButtons[4] = {};
};
