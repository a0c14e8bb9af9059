#include "brevant/frame/screensaver.h"

#include <algorithm>

#include "brevant/core/gcudisplay.h"
#include "brevant/core/panelsettings.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/slidepicture.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/ui/fadefacebutton.h"
#include "brevant/ui/navgeo.h"
#include "common/localstring.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/tickdifference.h"

namespace {

constexpr int kPleaseWaitFontSize = 24;
constexpr int kPleaseWaitFormat = 18;
constexpr int kPumpStepMs = 50;

CQMServer* ConnectedServer() {
    CQMServer* server = GetServer();
    return server && server->IsConnected() ? server : nullptr;
}

}  // namespace

CScreenSaver::CScreenSaver(CMainWnd* mainWnd)
    : CQMWindow(nullptr, {0, 0, mainWnd->GetWidth(), mainWnd->GetHeight()}, kKindPlain), m_pMainWnd(mainWnd) {
    const std::uint32_t now = platform::TickCount();
    m_dwLastSlide = now;
    m_dwRequestTick = now;
    m_dwLastTouch = now - kTouchHoldMs;
    m_pStripImage = std::make_unique<CDIBDC>(m_width, kStripHeight);
    m_pStripImage->FillRect(0, 0, 0, m_width, kStripHeight);  // drawn before any picture has filled it
    m_pNextFrame = std::make_unique<CDIBDC>(m_width, m_height);
    m_pPreviousFrame = mainWnd->CaptureScreen();
    if (CQMServer* server = GetServer()) server->AddSink(this);
}

CScreenSaver::~CScreenSaver() {
    RemoveButtons();
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
    if (g_pMainWnd) CancelDecode();
}

void CScreenSaver::CancelDecode() {
    m_pMainWnd->CancelTasks(this);
    m_bDecodeQueued = 0;
}

void CScreenSaver::AttachToScreen(CQMDC& dc) {
    if (g_pDisplay && g_pDisplay->GetPrimary()) dc.AttachSurface(g_pDisplay->GetPrimary());
}

int CScreenSaver::IdleStep() {
    CQMWindow::OnIdle(0);
    if (m_pFade) StepFade();
    if (m_bWaiting && TicksSince(m_dwRequestTick) > kReplyTimeoutMs) {
        // The link is taken down; its coming back ends the wait.
        if (CQMServer* server = GetServer()) server->Socket()->Disconnect();
        return 0;
    }
    const std::uint32_t interval = static_cast<std::uint32_t>(m_pMainWnd->GetPanelSettings()->m_nSlideInterval);
    if (TicksSince(m_dwLastTouch) > kTouchHoldMs && TicksSince(m_dwLastSlide) > interval && !m_bPaused &&
        !m_bWaiting && !m_pFade) {
        if (!RequestPicture(1)) FillScreenBlack();
        m_dwLastSlide = platform::TickCount();
    }
    return 0;
}

int CScreenSaver::RequestPicture(int step) {
    CQMServer* server = ConnectedServer();
    if (!server) return 0;
    CQMMSG request(ID(), kMsgPictureRequest);
    request.PutInt(ID());
    request.PutInt(m_width);
    request.PutInt(m_height);
    request.PutInt(step);
    server->Send(&request);
    CQMMSG sent(ID(), kMsgRequestSent);
    server->Send(&sent);
    m_bWaiting = 1;
    m_dwRequestTick = platform::TickCount();
    return 1;
}

int CScreenSaver::OfferPenDown(int x, int y) {
    for (CFadeFaceButton* button : m_buttons) {
        if (button && button->OnPenDown(x, y, 0)) {
            m_dwLastTouch = platform::TickCount();
            return 1;
        }
    }
    return 0;
}

int CScreenSaver::OfferPenUp(int x, int y) {
    if (m_bWaiting) return 1;
    for (CFadeFaceButton* button : m_buttons) {
        if (button && button->OnPenUp(x, y, 0)) {
            m_dwLastTouch = platform::TickCount();
            return 1;
        }
    }
    return 0;
}

void CScreenSaver::ResetSlideTimer() { m_dwLastSlide = platform::TickCount(); }

CQMRect CScreenSaver::ClipToClockStrip(const CQMRect& rect) const {
    const CQMRect clipped = rect.IntersectWith(GetStripRect());
    if (clipped.width <= 0 || clipped.height <= 0) return {0, 0, 0, 0};
    return clipped;
}

void CScreenSaver::EndWait() {
    m_bWaiting = 0;
    m_dwLastSlide = platform::TickCount();
}

void CScreenSaver::OnMessage(CQMMSG* record) {
    switch (record->MessageID()) {
        case kMsgEndWait: EndWait(); break;
        case kMsgPicture:
            if (!m_bClosing && TakeSlidePicture(record, m_jpeg) && !m_bDecodeQueued) {
                m_bDecodeQueued = 1;
                m_pMainWnd->QueueTask(this);
            }
            EndWait();
            break;
        case kMsgNoPicture:
            if (!m_bClosing) EndWait();
            break;
        default: break;
    }
}

void CScreenSaver::OnConnectionChanged(int) { EndWait(); }

void CScreenSaver::FillScreenBlack() {
    CQMDC dc(m_pMainWnd);
    AttachToScreen(dc);
    dc.FillRect(0, 0, 0, m_width, m_height);
}

void CScreenSaver::ShowPleaseWait() {
    FillScreenBlack();
    CQMDC dc(m_pMainWnd);
    AttachToScreen(dc);
    dc.SelectFont(kPleaseWaitFontSize);
    dc.SetColor(0xFFFFFF);
    dc.DrawText(LoadLocalString("Please Wait...", "", 0), {0, 0, m_width, m_height}, kPleaseWaitFormat);
}

void CScreenSaver::Finish() {
    m_bClosing = 1;
    CancelDecode();
    if (!m_bWaiting) return;
    ShowPleaseWait();
    CQMServer* server = GetServer();
    while (m_bWaiting && server && server->IsConnected() && TicksSince(m_dwRequestTick) < kFinishWaitMs) {
        if (server->ProcessMessages(nullptr, ID(), kPumpStepMs) == 0) break;
    }
}

void CScreenSaver::Draw(CQMDC* dc) { dc->BltFrom(0, GetStripRect().y, m_pStripImage.get(), 0, 0, m_width, kStripHeight, 0); }
