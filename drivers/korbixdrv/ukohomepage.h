#pragma once
#include "drivers/korbixdrv/ukoqmpage.h"

// The keypad's home page (page 9): one of the home sub-pages that the keypad's home options
// choose (bit 0 conditions, bit 1 forecast, bit 2 house mode, in that order), under a title bar
// that shows the partition's state on the conditions, and the sub-page's title on the others.
// Keys 0 and 1 step through the sub-pages with wrap when there is more than one.
class CUKOHomePage : public CUKOQMPage {
public:
    explicit CUKOHomePage(CUKOQM& keypad);

    void Tick() override;
    int OnKey(int key) override;
    void ShowSubPage(int index, bool redraw);

    // The kind of the sub-page at that index (the last chosen one past the end), or -1 for none.
    int SubPageKind(int index) const;
    int SubPageCount() const;
    CUKOWindow* SubPage() const { return m_pSubPage; }
    CUKOTextWindow* StatusText() const { return m_pStatus; }
    CUKOIconWindow* SecurityIcon() const { return m_pSecurityIcon; }

private:
    CUKOTextWindow* m_pStatus = nullptr;
    CUKOIconWindow* m_pSecurityIcon = nullptr;
    CUKOWindow* m_pSubPage = nullptr;
    bool m_bTicked = false;
};
