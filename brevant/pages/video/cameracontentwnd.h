#pragma once

#include "brevant/ui/qmwindow.h"

// The camera page's content: a plain window that frames the video window it holds.
class CCameraContentWnd : public CQMWindow {
public:
    static constexpr int kFrameColour = 41;

    CCameraContentWnd(CQMWindow* parent, const CQMRect& rect);
    void SetVideoWindow(CQMWindow* video) { m_pVideo = video; }
    CQMWindow* GetVideoWindow() const { return m_pVideo; }
    void Draw(CQMDC* dc) override;

private:
    CQMWindow* m_pVideo = nullptr;
};
