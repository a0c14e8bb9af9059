#pragma once
#include "drivers/pk7drv/pk7basewindow.h"
#include "varkel/runtime/qmtimer.h"

class CPK7ListWnd;

// An overview page (pages 100 to 104): every entry of one of the remote's tab lists (home
// sub-pages, zones, thermostats, partitions, keypads) as a row with its live state; the
// up and down keys move the selection, the middle key or a touch opens the chosen entry's page.
class CPK7_Overview_Page : public CPK7BaseWindow {
public:
    static constexpr int kFirstPage = 100;
    static constexpr std::uint32_t kRefreshMs = 500;

    CPK7_Overview_Page(CPK7Device* device, const CQMRect& rect, int previousId, int kind);

    // The caption bar is the page's own top bar.
    void BuildTopBar() override {}
    void Tick() override;
    bool OnKeyDown(int code) override;
    bool OnListSelect(CPK7Window* list, int index) override;
    void ShowVolume(int volume) override;
    void UpdateTitle(CPK7Stream* stream);

    int Kind() const { return m_nKind; }
    CPK7ListWnd* List() const { return m_pList; }

private:
    int m_nKind;
    CPK7ListWnd* m_pList;
    CQMTimer m_refresh;
};
