#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "brevant/ui/qmwindow.h"

class CBarGauge;
class CEditWnd;
class CRRegionWnd;
class CTextLabel;

// The box that lies over the voice mail list while a message plays or a new one is recorded:
// four texts, a position bar in percent, a level meter, STOP and, when playing, RWD, whose press
// and release drive rewinding. The rest of the page is dimmed around it, and it comes and goes
// with a short cross-fade. Its buttons send their commands up to the page.
class CMessagePlayerPopup : public CQMWindow {
public:
    static constexpr int kPlayback = 0;
    static constexpr int kRecording = 1;
    static constexpr int kBoxWidth = 425;
    static constexpr int kBoxHeight = 200;
    static constexpr int kMeterCells = 32;
    static constexpr int kDimAlpha = 200;
    static constexpr std::uint32_t kFadeMs = 250;
    static constexpr int kPositionMsPerRange = 250;
    // the buttons' commands
    static constexpr int kCmdStop = 1005;
    static constexpr int kCmdStopRecording = 1015;
    static constexpr int kCmdRewind = 1007;
    static constexpr int kCmdRewindPressed = 1008;
    static constexpr int kCmdRewindReleased = 1009;

    using Texts = std::array<CQMString, 4>;

    CMessagePlayerPopup(CQMWindow* parent, const CQMRect& rect, int mode, const Texts& texts);
    ~CMessagePlayerPopup() override;

    void SetTexts(const Texts& texts);
    // Lights level * 32 / 100 cells.
    void SetMeterLevel(int level);
    // Remembered, and shown on the bar with a motion of 250 ms over the whole range.
    void SetPosition(int level);
    void Paint(CQMDC* dc, int erase) override;

    // From the picture of the page before the popup to the page with it.
    void FadeIn(CDIBDC* before);
    // From the popup to the content window that it uncovers.
    void FadeOut(CQMWindow* content);
    // A 250 ms blend from one picture of the popup's area to the other, shown on the screen.
    void CrossFade(CDIBDC* from, CDIBDC* to);

    int GetMode() const { return m_nMode; }
    int GetPosition() const { return m_nPosition; }
    // The box in the popup's coordinates.
    CQMRect GetBoxRect() const;
    CRRegionWnd* GetRegion() const { return m_pRegion; }
    CTextLabel* GetLabel(int i) const { return m_labels[i]; }
    CEditWnd* GetPositionBar() const { return m_pPositionBar; }
    CBarGauge* GetMeter() const { return m_pMeter; }
    CQMWindow* GetStopButton() const { return m_pStop; }
    CQMWindow* GetRewindButton() const { return m_pRewind; }

private:
    void BuildTexts(CQMRect& content, const Texts& texts);
    void BuildButtons(CQMRect& content);
    void DimAround(CQMDC* dc);
    // The screen's picture of the popup's area as the window tree paints it now.
    std::unique_ptr<CDIBDC> RenderArea(CQMWindow* window);

    int m_nMode;
    CRRegionWnd* m_pRegion = nullptr;  // the children are the region's
    std::array<CTextLabel*, 4> m_labels{};
    CEditWnd* m_pPositionBar = nullptr;
    CBarGauge* m_pMeter = nullptr;
    CQMWindow* m_pStop = nullptr;
    CQMWindow* m_pRewind = nullptr;
    int m_nPosition = 0;
};
