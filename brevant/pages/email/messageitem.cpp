/*
 * Fills one row of the message list and compares two rows by the text they show.
 */
#include "brevant/pages/email/messageitem.h"

CMessageItem::CMessageItem(CMessageList* owner, int itemId, const CQMString& sender, const CQMString& dateText,
                           const CQMString& subject, int readFlag)
    : CListTextItem(0, nullptr, 0, nullptr),  // the list gives it its place
      m_pOwner(owner),
      m_nItemId(itemId),
      m_strSender(sender),
      m_strDate(dateText),
      m_strSubject(subject),
      m_nReadFlag(readFlag) {}

// Item id and read flag do not count, since both can differ between two replies for the same
// message.
bool CMessageItem::ShowsSameMessage(const CMessageItem& other) const {
    return m_strSender.Compare(other.m_strSender) == 0 && m_strDate.Compare(other.m_strDate) == 0 &&
           m_strSubject.Compare(other.m_strSubject) == 0;
}
