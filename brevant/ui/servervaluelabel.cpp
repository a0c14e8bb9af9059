#include "brevant/ui/servervaluelabel.h"

#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

CServerValueLabel::CServerValueLabel(CQMWindow* parent, const CQMRect& rect, std::int32_t controlID)
    : CTextLabel(parent, rect), m_nControlID(controlID) {
    if (parent) m_backColor = parent->GetFaceColor();
    m_textColor = RGB(255, 255, 255);
    CQMServer* server = GetServer();
    if (!server) return;
    server->AddSink(this);
    CQMMSG request(ID(), kMsgValueRequest);
    request.PutInt(m_nControlID);
    server->Send(&request);
}

CServerValueLabel::~CServerValueLabel() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CServerValueLabel::OnMessage(CQMMSG* record) {
    if (record->MessageID() != kMsgValue) return;
    std::int32_t id = 0;
    std::int32_t value = 0;
    // Every value label hears every 15043: only its own ID counts.
    if (record->GetInt(&id) && record->GetInt(&value) && id == m_nControlID) {
        CQMString text;
        text.Format("%d", value);
        const int blocked = g_pMainWnd ? g_pMainWnd->IsWindowBlocked(this) : 0;
        SetText(text, 0, IsShown() && !blocked);
    }
    record->ResetRead();
}
