#pragma once
#include <array>
#include <cstdint>

#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CButtonPage;
class CControlDef;
class CTabStripPanel;

// Pages of controller-defined buttons behind a strip of tabs (across the top for type 183, down
// the left for 193). The controller names the pages; a tab asks for its page, which slides in
// over the old one in the direction of the tab change. Nothing is cached: every tab change asks
// again, and the controller may replace the page at any time.
class CPagedContainer : public CQMWindow, public CMessageSink {
public:
    static constexpr int kTypeTop = 183;
    static constexpr int kTypeLeft = 193;
    static constexpr std::int16_t kMsgPageList = 16002;
    static constexpr std::int16_t kMsgSelectPage = 16020;
    static constexpr std::int16_t kMsgPage = 16021;
    static constexpr int kFirstTabCommand = 1000;
    static constexpr int kMaxPages = 100;
    static constexpr int kRetryMs = 2000;
    static constexpr int kLeftStripWidth = 100;

    CPagedContainer(CQMWindow* parent, const CQMRect& rect, const CControlDef& def);
    ~CPagedContainer() override;

    // 1 when the controller answered with the page list, which became the tabs.
    int LoadPages(int redraw);
    // Tab commands 1000 + index ask for that page unless it is the selected one.
    void SelectPage(int commandId);

    int IsLoaded() const { return m_bLoaded; }
    int GetSelectedIndex() const { return m_nSelectedIndex; }
    int GetShownIndex() const { return m_nShownIndex; }
    CButtonPage* GetCurrentPage() const { return m_pCurrentPage; }
    CTabStripPanel* GetTabPanel() const { return m_pTabPanel; }

    void OnMessage(CQMMSG* record) override;
    CQMWindow* SendCommand(int id) override;
    void OnTimer() override;

private:
    void StartRetryTimer();
    void ShowPage(CQMMSG* record);
    // The old page goes; on screen the new one slides in (or, on the smallest screens, steps in).
    void ReplacePage(CButtonPage* page, int direction);

    CButtonPage* m_pCurrentPage = nullptr;  // a child of the tab panel's content area
    CTabStripPanel* m_pTabPanel = nullptr;  // a child
    int m_nControlId;
    int m_nSizeValue;
    int m_bLoaded = 0;
    int m_nShownIndex = 0;
    int m_nSelectedIndex = -1;
    std::array<int, kMaxPages> m_pageIds{};
};
