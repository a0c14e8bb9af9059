#pragma once
#include "brevant/ui/textlistwnd.h"
#include "common/qmstring.h"

class CMessageList;

// One row of the message list. The controller names a message by its item id: its record's
// position counted from the last record of the list reply (0 = last).
class CMessageItem : public CListTextItem {
public:
    CMessageItem(CMessageList* owner, int itemId, const CQMString& sender, const CQMString& dateText,
                 const CQMString& subject, int readFlag);

    CMessageList* GetOwner() const { return m_pOwner; }
    int GetItemId() const { return m_nItemId; }
    const CQMString& GetSender() const { return m_strSender; }
    const CQMString& GetDateText() const { return m_strDate; }
    const CQMString& GetSubject() const { return m_strSubject; }
    // 0 = unread, any other value = read.
    int GetReadFlag() const { return m_nReadFlag; }
    bool IsUnread() const { return m_nReadFlag == 0; }
    // Sender, date and subject all equal.
    bool ShowsSameMessage(const CMessageItem& other) const;

private:
    CMessageList* m_pOwner;
    int m_nItemId;
    CQMString m_strSender;
    CQMString m_strDate;
    CQMString m_strSubject;
    int m_nReadFlag;
};
