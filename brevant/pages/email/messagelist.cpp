/*
 * Keeps the rows of one mailbox in step with the controller. The constructor registers the list as
 * a sink and asks for the contents; OnMessage then either refills the rows from a reply or, when
 * this mailbox has changed, sends a new request. A refill replaces all rows, so it first saves
 * selection and scroll position, then restores them, passes the counts on and has the buttons
 * updated.
 */
#include "brevant/pages/email/messagelist.h"

#include <algorithm>
#include <memory>

#include "brevant/graphics/fontserver.h"
#include "brevant/pages/email/emailpage.h"
#include "brevant/pages/email/messagelistpanel.h"
#include "brevant/pages/email/messagerecords.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/messagecountwnd.h"
#include "brevant/ui/qmscrollbar.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

namespace {

constexpr int kCornerRadiusMetric = 9;
constexpr int kInnerMarginMetric = 38;
constexpr int kEmptyFontMetric = 4;
constexpr const char* kWidestDate = "12/31 12:00 PM";

CQMString DateText(const CQMTime& time) {
    // Kept in a local variable so that the pointer handed to Format stays valid during the call.
    CQMString clock = time.TimeTextShort();
    CQMString text;
    text.Format(u"%d/%d %s", time.Month(), time.Day(), static_cast<const char16_t*>(clock));
    return text;
}

}  // namespace

CMessageList::CMessageList(CQMWindow* parent, const CQMRect& rect, int commandId, int mailbox,
                           CMessageListPanel* owner)
    : CTextListWnd(parent, rect, commandId), m_nMailbox(mailbox), m_pOwner(owner), m_nSenderWidth(rect.width / 3) {
    SetListStyle(kListStyle, 1);
    SetCornerRadius(CTheme::CurrentMetric(kCornerRadiusMetric));
    SetTitleBandHeight(CTheme::CurrentMetric(kInnerMarginMetric));
    SetTextHeight(kRowHeight);
    SetRowHeight(kRowHeight);
    SetEmptyText(CQMString("No Messages", "Messaging"), CTheme::CurrentMetric(kEmptyFontMetric));
    m_nDateWidth = TextWidth(CQMString(kWidestDate));
    if (g_pIconCache) m_pUnreadIcon = g_pIconCache->GetIcon(CQMString(kUnreadIcon), 0);
    // Registered before the request goes out, so the reply finds the list already listening.
    if (CQMServer* server = GetServer()) server->AddSink(this);
    RequestList();
}

CMessageList::~CMessageList() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

int CMessageList::TextWidth(const CQMString& text) const {
    return g_pFontServer ? g_pFontServer->GetTextExtent(m_nFontSize, text).width : 0;
}

void CMessageList::RequestList() {
    CQMServer* server = GetServer();
    if (!server) return;
    CQMMSG request(ID(), kMsgListRequest);
    request.PutInt(m_nMailbox);
    server->Send(&request);
}

void CMessageList::OnMessage(CQMMSG* record) {
    if (record->MessageID() == kMsgList) {
        Refill(record);
    } else if (record->MessageID() == kMsgMailboxChanged) {
        // Reads from the start of the record, wherever an earlier reader left off.
        record->ResetRead();
        std::int32_t mailbox = 0;
        if (record->GetInt(&mailbox) && mailbox == m_nMailbox) RequestList();
    }
}

void CMessageList::Refill(CQMMSG* reply) {
    // Both must be read before RemoveAll empties the list.
    const int scroll = GetScrollPos();
    const int selected = GetSelectedIndex();
    // What the selected row showed: the selection stays only on the same message.
    std::unique_ptr<CMessageItem> before;
    if (CMessageItem* item = GetSelectedMessage())
        before = std::make_unique<CMessageItem>(this, 0, item->GetSender(), item->GetDateText(), item->GetSubject(),
                                                item->GetReadFlag());
    RemoveAll(0);
    m_nUnread = 0;

    const CMessageRecordList list = ReadMessageRecords(*reply);
    const int n = list.announced;
    int widest = 0;
    for (std::size_t i = 0; i < list.records.size(); ++i) {
        const CMessageRecord& r = list.records[i];
        widest = std::max(widest, TextWidth(r.sender));
        if (r.readFlag == 0) ++m_nUnread;
        // Ids count down from the announced number, not from the number read. With 5 announced and
        // 3 read, the records get ids 4, 3 and 2, and since each is added at the head, the top row
        // has id 2.
        const int itemId = n - 1 - static_cast<int>(i);
        Items().AddHead(new CMessageItem(this, itemId, r.sender, DateText(r.time), r.subject, r.readFlag));
    }
    // Rows count from the top; a list cut short keeps the controller's item ids all the same.
    int row = 0;
    for (CQMArrayItem* p = Items().Head(); p; p = p->next) static_cast<CListItem*>(p)->index = row++;
    m_bLayoutDirty = 1;
    // The sender column fits the widest name but takes at most a third of the list: 200 pixels of
    // 600.
    m_nSenderWidth = std::min(widest, m_width / 3);

    const int rows = GetCount();
    CMessageCountWnd::SetCounts(CountListener(), m_nUnread, rows - m_nUnread, 1);

    CMessageItem* again = GetMessageAt(selected);
    // The same row must still show the same message. If row 0 was selected and a new message
    // arrives on top, row 0 shows another text and the selection is dropped, so Delete cannot hit
    // the wrong message.
    if (before && again && again->ShowsSameMessage(*before)) {
        EnsureVisible(selected, 0);
        SelectIndex(selected, 0);
    }
    UpdateScrollBar(nullptr, 0);
    SetScrollPos(scroll);
    // Uses the position read back from the list, so bar and rows agree.
    if (CQMScrollBar* bar = GetScrollBar()) bar->SetPosition(GetScrollPos(), 0);
    if (IsShown() && !(g_pMainWnd && g_pMainWnd->IsWindowBlocked(this))) Redraw();
    // The owner panel answers this command with UpdateButtons, which matches the buttons to the
    // new selection and read flag.
    if (m_nSecondTapCommand) SendCommand(m_nSecondTapCommand);
}

CMessageCountListener* CMessageList::CountListener() const {
    if (!m_pOwner) return nullptr;
    if (CMessageCountWnd* counts = m_pOwner->GetCountWnd()) return counts;
    CEmailPage* page = m_pOwner->GetEmailPage();
    return page ? page->GetCountBox() : nullptr;
}
