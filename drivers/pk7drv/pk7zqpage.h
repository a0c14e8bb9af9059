#pragma once
#include <vector>

#include "drivers/pk7drv/pk7basewindow.h"
#include "varkel/runtime/qmtimer.h"

class CPK7Button;

// The main menu (page 10): a big button for each main tab the remote has (home, media, climate,
// security, lighting) and, while the current zone has an on-screen display, a bar whose middle
// key locks that display to the remote; while it is locked, the display's picture stands in for
// the buttons. A short touch opens the tab's page, a touch held past half a second its overview
// when it has more than one entry.
class CPK7_ZQ_Page : public CPK7BaseWindow {
public:
    static constexpr int kTopHeight = 22;
    static constexpr int kHoldMs = 500;
    enum Tab { kHomeTab, kMediaTab, kClimateTab, kSecurityTab, kLightingTab, kTabs };

    CPK7_ZQ_Page(CPK7Device* device, const CQMRect& rect, int previousId);

    void BuildLayout();
    // The menu keeps its own top bar: title, clock and battery.
    void BuildTopBar() override {}
    void Tick() override;
    bool OnKeyDown(int code) override;
    bool OnCommand(int id, int down) override;

    const std::vector<CPK7Button*>& TabButtons() const { return m_tabButtons; }
    CPK7HighlightWindow* DisplayBar() const { return m_pDisplayBar; }
    int DisplayMode() const { return m_nDisplayMode; }

private:
    void BuildOwnTopBar();
    void BuildGrid(CQMRect work, const std::vector<int>& tabs);
    void ShowDisplayActive(const CQMRect& work);
    void SetDisplayLock(bool on);

    int m_nFromTab;
    int m_nDisplayMode = 0;
    std::vector<CPK7Button*> m_tabButtons;
    CPK7HighlightWindow* m_pDisplayBar = nullptr;
    int m_nHeld = -1;
    CQMTimer m_holdTimer;
    CQMTimer m_modeTimer;
};
