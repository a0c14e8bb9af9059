#pragma once
#include <cstdint>

#include "brevant/pages/email/messageitem.h"
#include "brevant/ui/textlistwnd.h"
#include "common/messagesink.h"

class CIcon;
class CMessageCountListener;
class CMessageListPanel;

// The messages of one mailbox of the controller's e-mail service, newest record on top: rows of
// sender, date and subject, unread ones marked with an icon. The list asks for its contents at
// construction and again whenever the controller says that the mailbox changed; every reply
// replaces all rows and updates the new and old counts.
class CMessageList : public CTextListWnd, public CMessageSink {
public:
    static constexpr std::int16_t kMsgListRequest = 9962;
    static constexpr std::int16_t kMsgList = 9963;
    static constexpr std::int16_t kMsgMailboxChanged = 128;
    static constexpr std::uint32_t kListStyle = 0x820414;
    static constexpr int kRowHeight = 60;
    static constexpr const char* kUnreadIcon = "MAIN\\96PT\\SIDEBAR\\MARK MSSG";
    // The grey the unselected rows blend their face with, also the key colour of the icon.
    static constexpr COLORREF kRowGrey = 0x505050;

    CMessageList(CQMWindow* parent, const CQMRect& rect, int commandId, int mailbox, CMessageListPanel* owner);
    ~CMessageList() override;

    int GetMailbox() const { return m_nMailbox; }
    int GetUnreadCount() const { return m_nUnread; }
    int GetSenderColumnWidth() const { return m_nSenderWidth; }
    int GetDateColumnWidth() const { return m_nDateWidth; }
    CMessageItem* GetMessageAt(int index) const { return static_cast<CMessageItem*>(GetItemAt(index)); }
    CMessageItem* GetSelectedMessage() const { return static_cast<CMessageItem*>(GetSelectedItem()); }

    void OnMessage(CQMMSG* record) override;
    void DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) override;

private:
    void RequestList();
    void Refill(CQMMSG* reply);
    // The owner panel's count window, else the e-mail page's count box; none without either.
    CMessageCountListener* CountListener() const;
    int TextWidth(const CQMString& text) const;

    int m_nMailbox;
    CMessageListPanel* m_pOwner;
    int m_nUnread = 0;
    int m_nSenderWidth;
    int m_nDateWidth;
    CIcon* m_pUnreadIcon = nullptr;  // the icon cache's
};
