// What the main window does when the controller link comes and goes.
#include "brevant/core/panelsettings.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/remoteloginpage.h"
#include "brevant/frame/topbar.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/queryitem.h"
#include "platform/clock.h"
#include "platform/debugoutput.h"

namespace {

void SendPlain(std::int16_t sender, std::int16_t messageId) {
    CQMMSG record(sender, messageId);
    if (CQMServer* server = GetServer()) server->Send(&record);
}

}  // namespace

void CMainWnd::OnConnectionChanged(int state) {
    m_bClockKnown = 0;
    ResetRepeatedSound();
    CQMServer* server = GetServer();
    if (!state) {
        EndIncomingCall();
        if (server && server->IsLoginMode()) {
            if (m_bExitRequest) return;  // warned already
            platform::ShowWarningBox(u"BREVANT: The Connection to the Remote System has been Shutdown unexpectedly");
            m_bExitRequest = 1;
            return;
        }
        if (m_nDisplayState != kDisplayOff) ShowConnectingScreen();
        QueryListClear();
        return;
    }
    if (m_pRemoteLoginPage) {
        if (m_pCurrentPage == m_pRemoteLoginPage) m_pCurrentPage = nullptr;
        if (IsListed(m_pRemoteLoginPage)) RemoveChild(m_pRemoteLoginPage);
        delete m_pRemoteLoginPage;
        m_pRemoteLoginPage = nullptr;
    }
    m_dwConnectStamp = platform::TickCount();
    const bool wasConnecting = m_pConnectingWnd != nullptr;
    HideConnectingScreen();
    if (m_nDisplayState != kDisplayOff && wasConnecting) InvalidateWindow(this);
    m_bVersionCheckPending = 1;
    CQMMSG hello(ID(), kMsgClientHello);
    hello.PutInt(kClientHelloValue);
    if (server) server->Send(&hello);
    for (std::int16_t id : {kMsgStringTable, CPanelSettings::kMsgSettingsQuery, kMsgTabList, kMsgClockRequest, kMsgConfigVersionRequest})
        SendPlain(ID(), id);
    if (m_pTopBar) SendPlain(m_pTopBar->ID(), kMsgTopBarHello);
}
