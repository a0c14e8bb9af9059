#pragma once
#include "drivers/pk7drv/pk7basewindow.h"
#include "varkel/runtime/qmtimer.h"

// The home page (page 0): the date over one of the home sub-pages that the remote's overview
// list names, in its order (0 conditions, 1 forecast, 2 house mode); the left and right keys
// step through them with wrap.
class CPK7HomePage : public CPK7BaseWindow {
public:
    static constexpr int kDateHeight = 32;

    CPK7HomePage(CPK7Device* device, const CQMRect& rect, int previousId, int startIndex);

    // Wraps the index into the overview list; the device's own index stays.
    void ShowSubPage(int index, bool redraw);
    void UpdateDate(bool redraw);
    void Tick() override;
    bool OnKeyDown(int code) override;

    CPK7Window* SubPageWindow() const { return m_pSubPage; }
    int SubPageIndex() const { return m_nIndex; }
    CPK7TextWindow* DateText() const { return m_pDate; }

private:
    int Entries() const;

    CPK7TextWindow* m_pDate = nullptr;
    CPK7Window* m_pSubPage = nullptr;
    int m_nIndex = 0;
    CQMTimer m_clock;
};
