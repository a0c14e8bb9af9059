#pragma once
#include <array>
#include <memory>

#include "brevant/core/perftimer.h"
#include "brevant/ui/overlay.h"
#include "common/qmrect.h"

class CAlphaDIBDC;
class CQMWindow;

// The rotating ring of ten dots that a waiting page or notice shows: not a window but an overlay
// of the main window, stepped from its owner's idle pass. It must go before its owner.
class CBusySpinner : public COverlay {
public:
    static constexpr int kDots = 10;
    static constexpr std::uint32_t kStepMs = 25;
    static constexpr int kStepDegrees = 18;
    static constexpr COLORREF kDotColour = 0xFF6464;

    // rect in the owner's coordinates; level: the main window draws overlays from 0 up, over a
    // modal window from 10 up.
    CBusySpinner(const CQMRect& rect, CQMWindow* owner, int level);
    ~CBusySpinner() override;
    CBusySpinner(const CBusySpinner&) = delete;
    CBusySpinner& operator=(const CBusySpinner&) = delete;

    // Advances one frame when 25 ms have passed; true when it did.
    bool Step();
    void SetActive(CQMWindow* owner, int on);
    void Draw(CQMDC* dc) override;

    const CQMRect& GetScreenRect() const { return m_screenRect; }
    int GetDotSize() const { return m_nDotSize; }
    int GetAngle() const { return m_nAngle; }

private:
    CQMRect m_screenRect;
    int m_nDotSize;
    CPerfTimer m_stopwatch;
    int m_nAngle = 0;
    std::array<int, 360> m_cos{};
    std::array<int, 360> m_sin{};
    // 0 opaque, each further one fainter by a tenth
    std::array<std::unique_ptr<CAlphaDIBDC>, kDots> m_dots;
    int m_bActive = 1;
};
