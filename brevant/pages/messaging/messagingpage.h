#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/ui/pagewnd.h"

class CEmailPage;
class CIntercomPanel;
class CVoiceMessagePage;
struct CMailboxRecord;

// The page the messaging tab opens for one of its items: a thin shell around the content the
// item's flags call for (answer settings, call log, intercom, a voice mailbox, a controller
// layout or an e-mail list). Mailboxes and e-mail lists put their message counts in the top bar.
class CMessagingPage : public CPageWnd {
public:
    static constexpr int kPageId = 5007;
    static constexpr int kLayoutId = 6;
    static constexpr int kAllMailboxes = -1;
    static constexpr int kEmailFontMetric = 7;
    // content modes
    static constexpr int kPlainContent = 0;
    static constexpr int kEmailList = 1;
    static constexpr int kLayoutPage = 2;

    // An item whose content cannot be made leaves the page empty.
    CMessagingPage(CQMWindow* parent, const CQMRect& rect, CPageHost* item, int itemId, int itemFlags,
                   const std::vector<std::unique_ptr<CMailboxRecord>>& records);

    // The count box at the bar's right end, for mailboxes and e-mail lists; the rest of the bar.
    CQMRect AdjustRect(CQMWindow* bar, const CQMRect& rect) override;
    void DetachBar(CQMWindow* bar) override;
    // The top bar's height over mailboxes and e-mail lists; 0 over the others.
    int GetHeaderHeight() const;
    // The e-mail list's inner list, else the content.
    CQMWindow* GetActiveWindow() const;
    // The e-mail list's inner list; none for other contents.
    CQMWindow* GetEmailWindow() const;

    CVoiceMessagePage* GetMessagePage() const { return m_pMessagePage; }
    CEmailPage* GetEmailList() const { return m_pEmailList; }
    CIntercomPanel* GetIntercomPanel() const { return m_pIntercomPanel; }
    CQMWindow* GetContentWindow() const { return m_pContentWindow; }
    int GetContentMode() const { return m_nContentMode; }

private:
    CQMWindow* MakeContent(const CQMRect& rect, int itemId, int itemFlags,
                           const std::vector<std::unique_ptr<CMailboxRecord>>& records);

    CVoiceMessagePage* m_pMessagePage = nullptr;
    CEmailPage* m_pEmailList = nullptr;
    CIntercomPanel* m_pIntercomPanel = nullptr;
    CQMWindow* m_pContentWindow = nullptr;
    int m_nContentMode = kPlainContent;
};
