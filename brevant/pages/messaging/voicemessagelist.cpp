/*
 * Keeps one mailbox's messages as list rows. A request puts the list in the waiting state; the
 * answer reaches OnMessage, dispatched by the server or handed over by LoadListNow, and Reload
 * rebuilds records, rows and counts from it. Rows hold plain pointers to the records, so the rows
 * must be removed before the records are freed. The lookups by kind scan the rows, and the page
 * uses them to choose what to play next.
 */
#include "brevant/pages/messaging/voicemessagelist.h"

#include <algorithm>

#include "brevant/ui/iconcache.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "common/recordread.h"
#include "common/serversend.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

namespace {

constexpr int kEmptyFontMetric = 4;
constexpr int kIdBytes = 4;  // what a message takes at least

}  // namespace

CVoiceMessageList::CVoiceMessageList(CQMWindow* parent, const CQMRect& rect, int commandId, std::int32_t mailbox)
    : CTextListWnd(parent, rect, commandId), m_nMailbox(mailbox) {
    if (CQMServer* server = GetServer()) server->AddSink(this);
    SetListStyle(kListStyle, 1);
    SetCornerRadius(0);
    SetTitleBandHeight(0);
    SetTextHeight(kRowHeight);
    SetRowHeight(kRowHeight);
    if (g_pIconCache) m_pMarkIcon = g_pIconCache->GetIcon(CQMString(kMarkIcon), 0);
    SetEmptyText(CQMString("No Messages", "Messaging"), CTheme::CurrentMetric(kEmptyFontMetric));
    // Asked for last, when the list is set up and registered to receive the answer.
    SendRequest();
}

CVoiceMessageList::~CVoiceMessageList() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
    RemoveAll(0);
    DeleteRecords();
}

void CVoiceMessageList::SendRequest() {
    if (m_nRequestState == kWaiting) return;
    SendInts(ID(), kMsgAskMessages, {m_nMailbox});
    m_nRequestState = kWaiting;
}

void CVoiceMessageList::LoadListNow() {
    CQMQuery query;
    query.SetTimeout(kLoadTimeoutMs);
    CQMMSG* reply = nullptr;
    // The query's reply takes the same path as a dispatched one. On a timeout the old rows stay.
    if (query.AskReply(&reply, kMsgAskMessages, {m_nMailbox}) == 1 && reply) OnMessage(reply);
}

void CVoiceMessageList::OnShow(int show, int force) {
    CTextListWnd::OnShow(show, force);
    CQMServer* server = GetServer();
    if (!show || !server) return;
    const std::uint32_t start = platform::TickCount();
    // Messages are processed in short steps here because the handlers they reach are what move the
    // state off kWaiting.
    while (m_nRequestState == kWaiting && TicksSince(start) < kShowWaitMs)
        server->ProcessMessages(nullptr, ID(), kShowStepMs);
}

void CVoiceMessageList::OnConnectionChanged(int) {
    // An answer lost with the connection would otherwise leave the list waiting and block every
    // later SendRequest.
    if (m_nRequestState == kWaiting) m_nRequestState = kIdle;
}

void CVoiceMessageList::OnMessage(CQMMSG* record) {
    if (record->MessageID() != kMsgMessages) return;
    record->ResetRead();
    Reload(*record);
}

void CVoiceMessageList::Reload(CQMMSG& reply) {
    m_nRequestState = kAnswered;
    const CVoiceMessage* selected = GetSelectedMessage();
    // The identifier is kept rather than the pointer, since the record it points to is freed
    // below.
    const std::int32_t selectedId = selected ? selected->GetMessageID() : kNoSelection;
    const int scroll = GetScrollPos();
    RemoveAll(0);
    DeleteRecords();
    m_nNewCount = 0;
    m_nOldCount = 0;

    std::int32_t count = 0;
    if (!ReadInt(&reply, count)) return;
    count = RecordCount(&reply, count, kIdBytes);
    for (int i = 0; i < count; ++i) {
        auto message = std::make_unique<CVoiceMessage>();
        const CVoiceMessage::Read read = message->ReadFrom(reply);
        if (read == CVoiceMessage::Read::kNothing) break;
        m_records.push_back(std::move(message));
        // A partly read message still gets a row, but reading ends: the reply no longer stands at
        // the start of a message.
        if (read == CVoiceMessage::Read::kPartly) break;
    }

    int target = -1;
    for (const auto& message : m_records) {
        // The count before adding is the row this message is about to take.
        if (message->GetMessageID() == selectedId) target = GetCount();
        AddTextItem(CQMString(), message.get());
        ++(message->IsNew() ? m_nNewCount : m_nOldCount);
    }
    Layout();
    const int visible = RowAreaHeight();
    // The old position is fitted to the new content: 300, with 400 of content and 180 visible,
    // becomes 220.
    if (GetContentHeight() > visible) SetScrollPos(std::clamp(scroll, 0, GetContentHeight() - visible));
    SelectIndex(target < GetCount() ? target : -1, 0);
    if (IsOnScreen() && g_pMainWnd) g_pMainWnd->InvalidateWindow(this);
    // Told last, when rows, counts and selection are settled.
    if (m_pParent) m_pParent->SendCommand(kListedCommand);
}

int CVoiceMessageList::CountOfKind(int kind) const {
    if (kind != CVoiceMessage::kKindNew && kind != CVoiceMessage::kKindOld) return 0;
    int n = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (const CVoiceMessage* message = GetMessageAt(i); message && IsVoiceMessageOfKind(*message, kind)) ++n;
    return n;
}

// Counting starts at 0 and advances on matches alone: with the kind at rows 2, 5 and 6, n = 1
// gives 5. The 0 for a failed search looks the same as a match in row 0.
int CVoiceMessageList::IndexOfKind(int kind, int n) const {
    int seen = 0;
    for (int i = 0; i < GetCount(); ++i) {
        const CVoiceMessage* message = GetMessageAt(i);
        if (message && IsVoiceMessageOfKind(*message, kind) && seen++ == n) return i;
    }
    return 0;
}

int CVoiceMessageList::PreviousOfKind(int kind, int index) const {
    if (index < 1 || index >= GetCount()) return 0;
    for (int i = index - 1; i >= 0; --i)
        if (const CVoiceMessage* message = GetMessageAt(i); message && IsVoiceMessageOfKind(*message, kind)) return i;
    return 0;
}

void CVoiceMessageList::MarkNew(CVoiceMessage* message) {
    // A message that is already new must not be counted twice; the two counts move together so
    // that their sum stays the same.
    if (!message || message->IsNew()) return;
    message->SetFlags(CVoiceMessage::kNewFlag);
    ++m_nNewCount;
    --m_nOldCount;
    Invalidate();
}
