#include "brevant/frame/sidecontrols/livelayoutpanel.h"

#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/serversend.h"

CLiveLayoutPanel::CLiveLayoutPanel(CQMWindow* parent, const CQMRect& rect, int callerValue, int controlType,
                                   int secondKey, int key, int layoutValue)
    : CLayoutWnd(parent, rect, kKindPlain, kNoLayout, 0, callerValue, layoutValue),
      m_nControlType(controlType),
      m_nWatchedKey(key) {
    if (controlType == kTypeDevice) m_nSubscribedKey = secondKey;
    if (CQMServer* server = GetServer()) server->AddSink(this);
    Subscribe();
}

CLiveLayoutPanel::~CLiveLayoutPanel() {
    if (m_nControlType == kTypeKeyed)
        SendInts(ID(), kMsgUnwatch, {m_nSubscribedKey, ID()});
    else
        SendInts(ID(), kMsgClose, {m_nSubscribedKey, ID()});
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CLiveLayoutPanel::Subscribe() {
    if (m_nControlType == kTypeKeyed) {
        SendInts(ID(), kMsgSubscribe, {m_nWatchedKey});
        SendInts(ID(), kMsgWatch, {m_nWatchedKey, ID(), 1});
        m_nSubscribedKey = m_nWatchedKey;
        return;
    }
    SendInts(ID(), kMsgOpen, {m_nSubscribedKey, ID()});
    SendInts(ID(), kMsgAskControls, {m_nSubscribedKey});
}

void CLiveLayoutPanel::OnMessage(CQMMSG* record) {
    const std::int16_t id = record->MessageID();
    const bool ours = (m_nControlType == kTypeKeyed && id == kMsgControls) ||
                      (m_nControlType == kTypeDevice && id == kMsgDeviceControls);
    std::int32_t first = 0;
    // Records for other keys and live controls of other kinds are the other sinks'.
    if (ours && record->GetInt(&first) && first == (m_nControlType == kTypeKeyed ? m_nWatchedKey : 1)) Rebuild(record);
    record->ResetRead();
}

void CLiveLayoutPanel::Rebuild(CQMMSG* record) {
    DestroyControls();
    LoadControls(record);
    if (IsShown() && !(g_pMainWnd && g_pMainWnd->IsWindowBlocked(this))) PaintNow(0);
}

void CLiveLayoutPanel::OnConnectionChanged(int state) {
    if (state) Subscribe();
}

void CLiveLayoutPanel::OnShow(int show, int force) {
    CLayoutWnd::OnShow(show, force);
    if (!show || m_nControlType != kTypeKeyed || m_nSubscribedKey == -1) return;
    SendInts(ID(), kMsgUnwatch, {m_nSubscribedKey, ID()});
    Subscribe();
}
