/*
 * Chooses one content window from an item's flags, fills the page with it and passes top-bar calls
 * on to it. MakeContent runs once, from the constructor, and for some contents also sets a typed
 * pointer or the content mode. The other methods test those pointers rather than the flags, so
 * they need no knowledge of how the choice was made.
 */
#include "brevant/pages/messaging/messagingpage.h"

#include <new>

#include "brevant/frame/topbar.h"
#include "brevant/pages/email/emailpage.h"
#include "brevant/pages/email/messagelist.h"
#include "brevant/pages/messaging/answersettingspage.h"
#include "brevant/pages/messaging/calllogpage.h"
#include "brevant/pages/messaging/intercompanel.h"
#include "brevant/pages/messaging/messagingtile.h"
#include "brevant/pages/messaging/voicemessagepage.h"
#include "brevant/ui/layoutwnd.h"
#include "brevant/ui/screenlayout.h"
#include "brevant/ui/theme.h"

CMessagingPage::CMessagingPage(CQMWindow* parent, const CQMRect& rect, CPageHost* item, int itemId, int itemFlags,
                               const std::vector<std::unique_ptr<CMailboxRecord>>& records)
    : CPageWnd(parent, rect, item) {
    m_nPageTypeId = kPageId;
    m_pContentWindow = MakeContent(GetClientRect(), itemId, itemFlags, records);
    // The allocations are nothrow, so a failed one arrives here as null and must not become a
    // child. GetActiveWindow can then return null too.
    if (m_pContentWindow) AddChild(m_pContentWindow);
}

// By the item's flags, first match first.
CQMWindow* CMessagingPage::MakeContent(const CQMRect& rect, int itemId, int itemFlags,
                                       const std::vector<std::unique_ptr<CMailboxRecord>>& records) {
    if (itemFlags & CMessagingTile::kCallSettings) return new (std::nothrow) CAnswerSettingsPage(this, rect, records);
    if (itemFlags & CMessagingTile::kCallLog) return new (std::nothrow) CCallLogPage(this, rect);
    if (itemFlags & CMessagingTile::kIntercom) return m_pIntercomPanel = new (std::nothrow) CIntercomPanel(this, rect);
    // An id of kAllMailboxes opens the voice mailbox page even with flags set, provided none of
    // the three bits above matched first.
    if (itemFlags == 0 || itemId == kAllMailboxes)
        return m_pMessagePage = new (std::nothrow) CVoiceMessagePage(this, rect, itemId);
    if (itemFlags & CMessagingTile::kLayoutPage) {
        m_nContentMode = kLayoutPage;
        return new (std::nothrow) CLayoutWnd(this, rect, GetKind(), kLayoutId, itemId, CLayoutWnd::kNoLayout,
                                             GetScreenLayoutType());
    }
    // Any flags not claimed above mean an e-mail list.
    m_nContentMode = kEmailList;
    return m_pEmailList = new (std::nothrow)
               CEmailPage(this, rect, CTheme::CurrentMetric(kEmailFontMetric), itemId, CEmailPage::kInMessaging);
}

CQMRect CMessagingPage::AdjustRect(CQMWindow* bar, const CQMRect& rect) {
    // At most one of the two pointers is set, as MakeContent returns after its first match; with
    // neither, the bar keeps its whole rectangle.
    if (m_pEmailList) return m_pEmailList->PlaceCountBox(bar, rect);
    if (m_pMessagePage) return m_pMessagePage->CreateCountBox(bar, rect);
    return rect;
}

void CMessagingPage::DetachBar(CQMWindow*) {
    if (m_pEmailList) m_pEmailList->DetachCountBox();
    if (m_pMessagePage) m_pMessagePage->ForgetCountBox();
}

// The pointers decide, so a mailbox page or e-mail list that could not be made also gives 0.
int CMessagingPage::GetHeaderHeight() const { return m_pMessagePage || m_pEmailList ? CTopBar::Height() : 0; }

CQMWindow* CMessagingPage::GetActiveWindow() const {
    return m_pEmailList ? GetEmailWindow() : m_pContentWindow;
}

CQMWindow* CMessagingPage::GetEmailWindow() const { return m_pEmailList ? m_pEmailList->GetList() : nullptr; }
