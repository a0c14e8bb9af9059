/*
 * Holds the call log list and keeps it in step with the controller. Showing the page for the first
 * time, or a message that the lists changed, sends a request; the answer comes back later through
 * OnMessage, which loads the list and redraws it.
 */
#include "brevant/pages/messaging/calllogpage.h"

#include "brevant/pages/messaging/callloglist.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/serversend.h"

CCallLogPage::CCallLogPage(CQMWindow* parent, const CQMRect& rect)
    : CQMWindow(parent, rect, parent ? parent->GetKind() : kKindPlain) {
    if (CQMServer* server = GetServer()) server->AddSink(this);
    CQMRect place = GetClientRect();
    place.Inset(kListInset, kListInset);
    m_pList = new CCallLogList(this, place);
    AddChild(m_pList);
}

CCallLogPage::~CCallLogPage() {
    // The server holds this page as a sink, so it has to be taken off before the object is gone.
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CCallLogPage::AskCallLog() { SendInts(ID(), kMsgAskCallLog, {}); }

void CCallLogPage::OnShow(int show, int force) {
    CQMWindow::OnShow(show, force);
    // Later showings send nothing, because changes made meanwhile are followed through
    // kMsgListsChanged.
    if (!show || m_bListRequested) return;
    AskCallLog();
    m_bListRequested = true;
}

void CCallLogPage::OnMessage(CQMMSG* record) {
    if (record->MessageID() == kMsgListsChanged) {
        AskCallLog();
    } else if (record->MessageID() == kMsgCallLog) {
        record->ResetRead();
        m_pList->Load(*record);
        // While the list is blocked its rows are still replaced; only the redraw is left out.
        if (!(g_pMainWnd && g_pMainWnd->IsWindowBlocked(m_pList))) m_pList->Redraw();
    }
}
