#pragma once
#include <memory>
#include <vector>

#include "brevant/ui/qmwindow.h"

class CGreetingWnd;
class CRingCountWnd;
class CTabStripPanel;
class CTextLabel;
struct CMailboxRecord;

// The answer settings of the messaging area: the ring count in a panel titled "Answer
// Settings" and, below it, the greeting of one plain voice mailbox at a time, with a tab per
// mailbox when there are several. Without plain mailboxes the settings panel stands alone,
// centred. The mailbox records stay the tab's.
class CAnswerSettingsPage : public CQMWindow {
public:
    static constexpr int kCmdFirstGreeting = 1000;
    static constexpr int kCmdLastGreeting = 1050;
    static constexpr int kInset = 10;
    static constexpr int kMinGreetingHeight = 120;

    CAnswerSettingsPage(CQMWindow* parent, const CQMRect& rect,
                        const std::vector<std::unique_ptr<CMailboxRecord>>& records);

    // Tab commands choose the greeting shown; no command goes further up.
    CQMWindow* SendCommand(int id) override;
    // The greeting of the command's mailbox in place of the one shown, slid in from its side.
    void SelectGreeting(int command, int animate);

    const std::vector<CMailboxRecord*>& GetMailboxes() const { return m_mailboxes; }
    int GetCurrentGreeting() const { return m_nCurrentGreeting; }
    CQMWindow* GetSettingsPanel() const { return m_pSettingsPanel; }
    CRingCountWnd* GetRingCountWnd() const { return m_pRingCount; }
    CTextLabel* GetGreetingLabel() const { return m_pGreetingLabel; }
    CTabStripPanel* GetTabStrip() const { return m_pTabStrip; }
    CQMWindow* GetGreetingArea() const { return m_pGreetingArea; }
    CGreetingWnd* GetGreetingWnd() const { return m_pGreetingWnd; }
    // The direction the greeting of the last tab change slid in; 0 before any slide.
    int GetLastSlide() const { return m_nLastSlide; }

private:
    void BuildSettingsPanel(const CQMRect& rect);
    void BuildGreetingArea(const CQMRect& rect);

    int m_nCurrentGreeting = 0;
    std::vector<CMailboxRecord*> m_mailboxes;
    CTabStripPanel* m_pTabStrip = nullptr;
    CQMWindow* m_pGreetingArea = nullptr;
    CGreetingWnd* m_pGreetingWnd = nullptr;
    CQMWindow* m_pSettingsPanel = nullptr;
    CRingCountWnd* m_pRingCount = nullptr;
    CTextLabel* m_pGreetingLabel = nullptr;
    int m_nLastSlide = 0;
};
