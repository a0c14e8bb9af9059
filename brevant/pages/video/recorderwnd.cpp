/*
 * Plays back one camera's recording: it lays out the video, controls and time line, sends
 * transport commands to the server and handles the records that come back. The children's commands
 * arrive at SendCommand; those with a time go out through SendTransport, which counts them until
 * they are acknowledged. Seek uses that count to hold back a fast drag, and OnIdle sends the seek
 * that was held. The commands carry a stream id from the video window, -1 when there is none,
 * which is asked for on creation, showing and reconnection and given up on hiding and destruction.
 */
#include "brevant/pages/video/recorderwnd.h"

#include <algorithm>

#include "brevant/frame/timezoom.h"
#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/roundrect.h"
#include "brevant/pages/video/recordertimeview.h"
#include "brevant/pages/video/videownd.h"
#include "brevant/ui/buttonstrip.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/spineditwnd.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/serversend.h"

namespace {

constexpr int kFontMetric = 2;
constexpr int kRows = 4;

CQMTime PresentLocalTime() {
    CQMTime now;
    now.GetPresentTime(0);
    return now;
}

}  // namespace

CRecorderWnd::CRecorderWnd(CQMWindow* parent, const CQMRect& rect, int cameraId)
    : CQMWindow(parent, rect, kKindPlain), m_nCameraId(cameraId) {
    const COLORREF face = parent ? parent->GetFaceColor() : CTheme::CurrentColour(2);
    SetFaceColor(face);
    SetBackColor(face);
    const int band = CTimeView::AxisHeight() * 300 / 200;
    const int gap = CTheme::CurrentMetric(kGapMetric);
    int videoHeight = m_height - 2 * gap - band;
    int videoWidth = 4 * videoHeight / 3;
    // The picture is 4:3 and takes its size from the height unless that leaves too little for the
    // controls. At 800 by 600 with a gap of 10 and a band of 60, 520 high would be 693 wide and
    // leave 107, so the width becomes 480 and the height 360.
    if (m_width - videoWidth < kControlsWidth) {
        videoWidth = m_width - 2 * (gap + kControlsWidth / 2);
        videoHeight = 3 * videoWidth / 4;
    }

    auto* container = new CQMWindow(this, {0, m_height - band, m_width, band}, kKindPlain);
    container->SetFaceColor(face);
    container->SetBackColor(face);
    AddChild(container);
    m_pTimeView = new CRecorderTimeView(container, {0, 0, m_width, band}, this);
    container->AddChild(m_pTimeView);

    // A third of the spare width goes between video and controls, and centring the area leaves
    // about a third on either side. A window 1200 wide with a 600 wide video has 300 to spare: 100
    // between and 100 at each edge.
    const int areaWidth = (m_width - (videoWidth + kControlsWidth)) / 3 + videoWidth + kControlsWidth;
    const CQMRect area{(m_width - areaWidth) / 2, 0, areaWidth, m_height - band};
    CQMRect videoRect{area.x, area.y, videoWidth, area.height};
    videoRect.CenterDownTo(videoWidth, videoHeight);
    m_pVideo = new CVideoWnd(this, videoRect, videoWidth, videoHeight, nullptr, 0, kVideoCamera, -1, 0);
    AddChild(m_pVideo);
    m_controlsRect = {area.Right() + 1 - kControlsWidth, area.y, kControlsWidth, area.height};
    m_controlsRect.CenterDownTo(kControlsWidth, kControlsHeight);
    BuildControls(m_controlsRect, gap);

    // The window becomes a sink before it sends its first requests, so that the replies find a
    // receiver.
    if (CQMServer* server = GetServer()) server->AddSink(this);
    m_pTimeView->Reload();
    // The map has just been asked for; with the flag still set, OnShow would ask a second time.
    m_bReloadPending = 0;
    AskRecorderCamera();
    MakeBarImage();
    UpdateSpeedRange(0);
}

CRecorderWnd::~CRecorderWnd() {
    EndPlayback();
    // The server must not keep a pointer to a destroyed sink.
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

// Of the four rows, the second stays empty between the track buttons and the speed control.
void CRecorderWnd::BuildControls(const CQMRect& box, int gap) {
    const int fontSize = 2 * CTheme::CurrentMetric(kFontMetric);
    const CQMString none("");
    auto* tracks = new CButtonStrip(this, box.CreateYSection(0, kRows, gap), 2, 0);
    tracks->SetFontSize(fontSize);
    tracks->SetEdgeWidth(0);
    tracks->AddButton(0, 2, kCommandTrackBack, CQMString("MAIN\\96PT\\TRANSPORT\\TRACK_BACK"), 0, none);
    tracks->AddButton(1, 2, kCommandTrackForward, CQMString("MAIN\\96PT\\TRANSPORT\\TRACK_FORWARD"), 0, none);
    AddChild(tracks);

    m_pSpeed = new CSpinEditWnd(this, box.CreateYSection(2, kRows, gap), kCommandSpeed, -kNormalSpeed, kNormalSpeed,
                                -1, -1, -1, CSpinEditWnd::k3DButtons, 0, nullptr);
    m_pSpeed->SetValue(kNormalSpeed, 0, 0, 0);
    // The control starts at normal speed and springs back to it. The range it was built with is
    // replaced by UpdateSpeedRange.
    m_pSpeed->SetSpringBack(kNormalSpeed);
    m_pSpeed->SetIcons(CQMString("MAIN\\96PT\\TRANSPORT\\RWD"), CQMString("MAIN\\96PT\\TRANSPORT\\FFWD"));
    m_pSpeed->SetFontSize(fontSize);
    AddChild(m_pSpeed);

    auto* transport = new CButtonStrip(this, box.CreateYSection(3, kRows, gap), 3, 0);
    transport->SetFontSize(fontSize);
    transport->SetEdgeWidth(0);
    m_pPause = transport->AddPushButton(0, 3, kCommandPause, CQMString("MAIN\\96PT\\TRANSPORT\\PAUSE"), 0, none);
    m_pReplay = transport->AddButton(1, 3, kCommandReplay, CQMString("MAIN\\96PT\\TRANSPORT\\REPLAY"), 0, none);
    m_pPlay = transport->AddPushButton(2, 3, kCommandPlay, CQMString("MAIN\\96PT\\TRANSPORT\\PLAY"), 0, none);
    AddChild(transport);
    for (CQMPushButton* button : {m_pPause, m_pPlay})
        if (button) button->SetSelectionMode(CQMPushButton::kTapNeverDeselects);
    if (m_pPause) m_pPause->SetSelected(1, 0, 0);
    // Replay and speed start out disabled, while pause starts selected.
    for (CQMWindow* window : {static_cast<CQMWindow*>(m_pReplay), static_cast<CQMWindow*>(m_pSpeed)}) {
        if (!window) continue;
        window->SetSelfEnabled(0);
        window->Enable(0, 0);
    }
    CFontFitter fitter(nullptr);
    fitter.FitChildren(this, 4, -1);
}

void CRecorderWnd::UpdateSpeedRange(int redraw) {
    // The span is rounded down to tens of minutes and then limited, so a wider view allows faster
    // winding. A span of 45 gives step 40 and a range of -400 to 400; a span of 4 gives step 10,
    // and a whole day of 1440 is held at 1000.
    const int step = std::clamp(m_pTimeView->GetZoom()->SpanMinutes() / 10 * 10, kMinSpeedStep, kMaxSpeedStep);
    if (!m_pSpeed) return;
    m_pSpeed->SetRange(-10 * step, 10 * step);
    if (redraw) m_pSpeed->Invalidate();
}

void CRecorderWnd::AskRecorderCamera() {
    m_nRecorderCameraId = m_pVideo->AskRecorderCamera(this, m_nCameraId);
}

void CRecorderWnd::SendTransport(int command, const CQMTime& time) {
    CQMMSG record(ID(), kMsgTransport);
    record.PutInt(m_nRecorderCameraId);
    record.PutInt(command);
    record.PutTime(time);
    SendToServer(record);
    // Lowered again by kMsgAcknowledge in OnMessage.
    ++m_nOutstanding;
}

void CRecorderWnd::SendTransportNow(int command) { SendTransport(command, PresentLocalTime()); }

// Uses the same record as SendTransport but with the speed in place of a time, and does not raise
// the count of outstanding commands.
void CRecorderWnd::SendSpeed() {
    m_nSpeed = m_pSpeed ? m_pSpeed->GetValue() : kNormalSpeed;
    SendInts(ID(), kMsgTransport, {m_nRecorderCameraId, kSpeed, m_nSpeed});
}

void CRecorderWnd::EndPlayback() {
    // The id is cleared after the end is sent, so destroying a window that was already hidden
    // doesn't send it twice.
    if (m_nRecorderCameraId == -1) return;
    SendInts(ID(), kMsgEnd, {m_nRecorderCameraId});
    m_nRecorderCameraId = -1;
}

void CRecorderWnd::Seek(const CQMTime& time) {
    // Once a seek is held, later ones replace it even if the count has dropped, so an older
    // position can't be sent after a newer one. With five commands waiting, seeks to 10:01, 10:02
    // and 10:03 leave only 10:03 to send.
    if (m_nOutstanding < kMaxOutstanding && !m_bSeekPending) {
        SendTransport(kGoTo, time);
    } else {
        m_pendingSeek = time;
        m_bSeekPending = 1;
    }
    // The position is shown at once, without waiting for the controller; -1 stands for no new
    // state.
    OnStatus(-1, CQMString(""), time);
}

CQMWindow* CRecorderWnd::SendCommand(int id) {
    switch (id) {
        case kCommandPlay: SendTransportNow(kPlay); break;
        case kCommandReplay:
            // Two commands go out, so replay counts as two outstanding.
            SendTransportNow(kReplay);
            SendTransportNow(kPlay);
            break;
        case kCommandPause: SendTransportNow(kPause); break;
        case kCommandTrackForward: SendTransport(kTrackForward, m_pTimeView->GetCursorTime()); break;
        case kCommandTrackBack: SendTransport(kTrackBack, m_pTimeView->GetCursorTime()); break;
        case kCommandSpeed: SendSpeed(); break;
        default: return CQMWindow::SendCommand(id);
    }
    return this;
}

int CRecorderWnd::OnIdle(int busy) {
    // The held seek waits until the count is back to zero, not merely below the limit.
    if (m_bSeekPending && m_nOutstanding == 0) {
        m_bSeekPending = 0;
        SendTransport(kGoTo, m_pendingSeek);
        OnStatus(-1, CQMString(""), m_pendingSeek);
        return 1;
    }
    return CQMWindow::OnIdle(busy);
}

void CRecorderWnd::OnShow(int show, int force) {
    CQMWindow::OnShow(show, force);
    if (show) {
        // Hiding gave up the stream id, so a new one is needed before the seek back to the
        // cursor's time can be sent.
        if (m_nRecorderCameraId == -1) AskRecorderCamera();
        SendTransport(kGoTo, m_pTimeView->GetCursorTime());
        // Commands left from before the window was hidden no longer hold back seeks.
        m_nOutstanding = 0;
        if (m_bReloadPending) {
            m_pTimeView->Reload();
            m_bReloadPending = 0;
        }
        if (!m_pBar) MakeBarImage();
        return;
    }
    EndPlayback();
    FreeFrameImages();
}

void CRecorderWnd::OnMessage(CQMMSG* record) {
    record->ResetRead();
    switch (record->MessageID()) {
        case kMsgMap: m_pTimeView->OnMapReply(record); break;
        case kMsgChanged: {
            std::int32_t camera = 0;
            if (!record->GetInt(&camera) || camera != m_nCameraId) break;
            // A hidden window only notes the change, and OnShow fetches the map once however many
            // changes came.
            if (IsShown())
                m_pTimeView->Reload();
            else
                m_bReloadPending = 1;
            break;
        }
        case kMsgAcknowledge:
            // An acknowledgement may come after the count was reset. Below zero the count would
            // fail the test in OnIdle, and a held seek would stay unsent.
            if (m_nOutstanding > 0) --m_nOutstanding;
            break;
        default: break;
    }
}

void CRecorderWnd::OnConnectionChanged(int connected) {
    if (!connected) {
        // The id is dropped without an end record, as there is no connection to send it on.
        m_nRecorderCameraId = -1;
        return;
    }
    AskRecorderCamera();
    // Acknowledgements due on the old connection are no longer waited for, so OnIdle can send a
    // seek still held.
    m_nOutstanding = 0;
}

void CRecorderWnd::Draw(CQMDC* dc) {
    CQMWindow::Draw(dc);
    dc->FillRect(m_faceColor, 0, 0, m_width, m_height);
    const COLORREF colour = CTheme::CurrentColour(kFrameColour);
    // Two pixels larger than the video and moved by one, the frame lies just outside the picture
    // on every side.
    CRoundRect frame(m_pVideo->GetWidth() + 2, m_pVideo->GetHeight() + 2, 0, 1, colour, colour, colour, ~0u, 0);
    frame.Draw(dc, m_pVideo->GetLeft() - 1, m_pVideo->GetTop() - 1);
}
