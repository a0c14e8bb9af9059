#pragma once
#include <memory>

#include "drivers/korbixdrv/ukowindow.h"
#include "varkel/runtime/qmtimer.h"

class CUKOIconWindow;
class CUKOQMPage;

// The home sub-page of the present conditions on a keypad: their picture under the page's
// content with the forecast's caption, the outside temperature over today's low and high, and a
// clock in the bottom strip. Without a partition the keypad's name takes the title's place. It
// looks again at most once a second.
class CUKOHomePage1 : public CUKOWindow {
public:
    static constexpr std::uint32_t kUpdateMs = 1000;

    CUKOHomePage1(CUKOQMPage& owner, const CQMRect& rect);
    ~CUKOHomePage1() override;

    void Tick() override;

    CUKOIconWindow* Picture() const { return m_picture.get(); }
    CUKOTextWindow* Clock() const { return m_pClock; }
    CUKOTextWindow* Caption() const { return m_pCaption; }
    CUKOTextWindow* Outside() const { return m_pOutside; }
    CUKOTextWindow* Low() const { return m_pLow; }
    CUKOTextWindow* Slash() const { return m_pSlash; }
    CUKOTextWindow* High() const { return m_pHigh; }

private:
    void Update();

    CUKOQMPage& m_owner;
    // Drawn by the page among its backgrounds, under everything else.
    std::unique_ptr<CUKOIconWindow> m_picture;
    CUKOTextWindow* m_pClock;
    CUKOTextWindow* m_pCaption;
    CUKOTextWindow* m_pOutside;
    CUKOTextWindow* m_pSlash;
    CUKOTextWindow* m_pLow;
    CUKOTextWindow* m_pHigh;
    CQMTimer m_timer;
    bool m_bUpdated = false;
};
