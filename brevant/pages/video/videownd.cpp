/*
 * Keeps a camera window's link to the controller: which stream is wanted, which messages are let
 * through and what is released when the window is hidden or destroyed. StartStream and StopStream
 * send the requests and keep m_bStreaming, so showing, hiding, suspending and reconnecting can
 * call them repeatedly. Answers and picture data arrive in OnMessage, which drops most of them
 * while a popup blocks the window and passes the rest to a handler. Sound has its own flag,
 * m_bAudioOn, and plays through the shared wave device.
 */
#include "brevant/pages/video/videownd.h"

#include <algorithm>

#include "brevant/core/gcudisplay.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/touchactivity.h"
#include "brevant/frame/videowndlistener.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/pages/video/recorderwnd.h"
#include "brevant/ui/streamwavdevice.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "common/serversend.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

extern "C" {
#include <mpeg2dec/mpeg2.h>
}

namespace {

constexpr int kStartConstant = 7;
// The packed length of a WAVEFORMATEX including its cbSize field: 2 + 2 + 4 + 4 + 2 + 2 + 2.
constexpr int kFormatBytes = 18;
// A COLORREF holds blue in its high byte, so this and the caption's background are dark blues, and
// the caption's text is light green.
constexpr COLORREF kPlaceholderColour = 0x320000;
constexpr COLORREF kCaptionBack = 0x640000;
constexpr COLORREF kCaptionText = 0x32ff32;
constexpr int kPlaceholderFont = 14;
constexpr int kCaptionFont = 22;

CStreamWavDevice* WaveDevice() { return g_pWaveDevice; }

}  // namespace

// m_nPassInterval is a sixtieth of a second in performance counter ticks, 16666 at 1000000 ticks
// per second, and at least 1 however coarse the counter.
CVideoWnd::CVideoWnd(CQMWindow* parent, const CQMRect& rect, int contentWidth, int /*contentHeight*/,
                     CVideoWndListener* listener, int border, int cameraId, int sizeClass, int showCaption)
    : CQMWindow(parent, rect, kKindPlain),
      m_pListener(listener),
      m_bShowCaption(showCaption),
      m_nBorder(border),
      m_nCameraId(cameraId),
      m_nInitialSizeClass(sizeClass),
      m_nSizeClass(sizeClass),
      m_dwLastFrameTick(platform::TickCount()),
      m_nPassInterval(std::max<std::int64_t>(platform::PerfFrequency() / 60, 1)) {
    // How far the content is wider than the area inside the borders: 704 in a 360 wide window with
    // border 2 leaves 704 - 356 = 348, and narrower content leaves 0.
    m_nScrollRange = std::max(0, contentWidth - (m_width - 2 * border));
    if (CQMServer* server = GetServer()) {
        server->AddSink(this);
        m_bSinkRegistered = 1;
    }
    RegisterVideoWindow(this);
}

// The alive flag is cleared first; it is shared, so a deferred decode holding it can still read it
// once the window is gone. Tasks are cancelled before the surfaces they may write into are freed.
CVideoWnd::~CVideoWnd() {
    *m_pAlive = 0;
    StopStream();
    if (g_pLiveMainWnd) g_pLiveMainWnd->CancelTasks(this);
    if (m_bSinkRegistered)
        if (CQMServer* server = GetServer()) server->RemoveSink(this);
    FreeSurfaces();
    StopAudio();
    CloseDecoder();
    UnregisterVideoWindow(this);
}

int CVideoWnd::HasHardwareStretch() { return g_pDisplay && g_pDisplay->GetDirectDraw() ? 1 : 0; }

int CVideoWnd::SendIntsFromSink(std::int16_t id, std::initializer_list<int> values) { return SendInts(ID(), id, values); }

// While a stream runs this returns true without looking at its arguments, so another camera needs
// StopStream first. m_bStreaming is set only after all requests that are checked went out; after a
// failure the next OnShow or Refresh tries again.
bool CVideoWnd::StartStream(int cameraId, int sizeClass) {
    if (m_bStreaming) return true;
    m_fifo.Reset();
    m_nCameraId = cameraId;
    SendIntsFromSink(kMsgCameraInfo, {cameraId});
    const int started =
        SendIntsFromSink(kMsgStart, {cameraId, ID(), m_width, m_height, kStartConstant, sizeClass});
    m_bStillReceived = 0;
    m_bStopPending = 0;
    if (!started) return false;
    if (!SendIntsFromSink(kMsgCameraState, {cameraId})) return false;
    m_bStreaming = 1;
    return true;
}

// m_bStopPending keeps late tiles out until kMsgStopped arrives or a new stream starts. Camera -1
// has nothing to stop at the controller, so no message is sent for it.
void CVideoWnd::StopStream() {
    if (!m_bStreaming) return;
    m_bStreaming = 0;
    StopAudio();
    if (m_nCameraId == -1) return;
    m_bStopPending = 1;
    m_bStillReceived = 0;
    SendIntsFromSink(kMsgStop, {m_nCameraId, ID()});
}

int CVideoWnd::Resume() {
    m_bDecodeEnabled = 1;
    if (!IsShown()) return 0;
    OnShow(1, 0);
    StartStream(m_nCameraId, m_nSizeClass);
    // OnShow has normally started the stream with this size class already, and the call above then
    // returns at once. Later starts through OnShow send -1 until a new class is set.
    m_nSizeClass = -1;
    return 1;
}

int CVideoWnd::Suspend() {
    StopStream();
    m_bDecodeEnabled = 0;
    return 1;
}

void CVideoWnd::StartAudio() {
    if (m_bAudioOn) return;
    CStreamWavDevice* device = WaveDevice();
    SendIntsFromSink(kMsgAudioStart, {m_nCameraId, device ? device->ID() : CMessageSink::kNoID});
    m_bAudioOn = 1;
}

void CVideoWnd::StopAudio() {
    if (!m_bAudioOn) return;
    CStreamWavDevice* device = WaveDevice();
    if (device) device->StopOutput();
    SendIntsFromSink(kMsgAudioStop, {m_nCameraId, device ? device->ID() : CMessageSink::kNoID});
    m_bAudioOn = 0;
}

void CVideoWnd::RestampFrameTick() { m_dwLastFrameTick = platform::TickCount(); }

// Compared with the announced class and not with m_nSizeClass, which the constructor fills without
// telling the listener or the other windows.
void CVideoWnd::SetSizeClass(int sizeClass) {
    if (sizeClass == m_nAnnouncedSizeClass) return;
    m_nSizeClass = m_nAnnouncedSizeClass = sizeClass;
    if (m_pListener) m_pListener->OnSizeClassChanged(sizeClass);
    NotifyResolution(m_nCameraId, sizeClass);
}

// On failure the window keeps its old camera id, but the page stays registered for status
// messages.
int CVideoWnd::AskRecorderCamera(CRecorderWnd* page, int value) {
    m_pRecorder = page;
    CQMQuery query;
    CQMMSG* reply = nullptr;
    if (!query.AskReply(&reply, kMsgRecorderCamera, {ID(), value})) return -1;
    const int id = ReadRecorderCamera(reply);
    if (id != -1) m_nCameraId = id;
    return id;
}

int CVideoWnd::ReadRecorderCamera(CQMMSG* reply) {
    std::int32_t id = -1;
    reply->ResetRead();
    return reply->GetInt(&id) ? id : -1;
}

void CVideoWnd::OnRecorderStatus(CQMMSG* record) {
    if (!m_pRecorder) return;
    std::int32_t state = 0;
    CQMTime time;
    CQMString text;
    if (!record->GetInt(&state) || !record->GetTime(time)) return;
    record->GetString(text);
    m_pRecorder->OnStatus(state, text, time);
}

int CVideoWnd::IsBlocked() { return g_pMainWnd && g_pMainWnd->IsWindowBlocked(this) && !m_bModal; }

// Example with the screen touched and the last frame at 1000 ms: a frame at 1300 is dropped and
// leaves the tick alone, one at 1500 passes and becomes the new mark. Without a touch every frame
// passes.
bool CVideoWnd::PassFrameThrottle() {
    if (IsTouchActive() && TicksSince(m_dwLastFrameTick) < kFrameGapMs) return false;
    m_dwLastFrameTick = platform::TickCount();
    return true;
}

void CVideoWnd::OnMessage(CQMMSG* record) {
    if (!record) return;
    const std::int16_t id = record->MessageID();
    // These carry state and formats rather than pictures. Were kMsgStopped lost behind a popup,
    // m_bStopPending would stay set and tiles would be refused until the next StartStream.
    const bool alwaysActs = id == kMsgCapabilities || id == kMsgStopped || id == kMsgCameraValues ||
                            id == kMsgSoundFormat || id == kMsgAudioFormat;
    if (!alwaysActs && IsBlocked()) return;
    record->ResetRead();
    std::int32_t a = 0, b = 0;
    switch (id) {
        case kMsgCapabilities:
            if (record->GetInt(&a)) m_nCapabilities = a;
            return;
        case kMsgCameraValues:
            record->GetInt(&a);
            record->GetInt(&b);
            if (m_pListener) m_pListener->OnCameraInfo(a, b);
            return;
        case kMsgTile:
            if (m_bStopPending || !PassFrameThrottle()) return;
            // Acknowledged even when decoding is off; tiles refused by the line above get no
            // acknowledgement.
            AcknowledgeRecord(record);
            if (m_bDecodeEnabled) TakeTile(record);
            return;
        case kMsgChunk:
        case kMsgChunkTurned:
            if (!PassFrameThrottle()) return;
            TakeChunk(record, id == kMsgChunkTurned);
            return;
        case kMsgIgnored: record->GetInt(&a); return;
        case kMsgStopped: m_bStopPending = 0; return;
        case kMsgRecorderStatus: OnRecorderStatus(record); return;
        case kMsgMoveLeft + 1:
        case kMsgMoveRight + 1:
        case kMsgMoveUp + 1:
        // Each reply id is its request id plus one, and the requests are two apart. For up, (6054
        // - 6049 - 1) / 2 = 2, the index of up in m_moves.
        case kMsgMoveDown + 1: OnMoveReply((id - kMsgMoveLeft - 1) / 2); return;
        case kMsgSoundFormat: OpenSound(record, 0); return;
        case kMsgAudioFormat: OpenSound(record, 1); return;
        case kMsgCaption: ShowCaption(record); return;
        case kMsgStateReport: OnStateReport(record); return;
        case kMsgFrame:
        case kMsgFrameTurned:
            if (!PassFrameThrottle()) return;
            TakeFrame(record, id == kMsgFrameTurned);
            return;
        default: return;
    }
}

// A direction stays busy while its count is above zero, so two open moves need two replies.
void CVideoWnd::OnMoveReply(int direction) {
    --m_moves[direction];
    if (m_pListener) m_pListener->OnMoveBusy(m_moves[0] > 0, m_moves[1] > 0, m_moves[2] > 0, m_moves[3] > 0);
}

void CVideoWnd::OpenSound(CQMMSG* record, int withDefault) {
    platform::WAVEFORMATEX format;
    if (record->DataSize() >= kFormatBytes) {
        record->GetData(&format, kFormatBytes);
    } else if (withDefault) {
        // The fallback for a short kMsgAudioFormat is 16-bit mono PCM: 8000 samples of 2 bytes
        // make 16000 bytes per second. A short kMsgSoundFormat is ignored instead.
        format.wFormatTag = 1;
        format.nChannels = 1;
        format.nSamplesPerSec = 8000;
        format.nAvgBytesPerSec = 16000;
        format.nBlockAlign = 2;
        format.wBitsPerSample = 16;
    } else {
        return;
    }
    if (CStreamWavDevice* device = WaveDevice()) device->OpenOutput(format, device->GetVolume());
}

void CVideoWnd::OnStateReport(CQMMSG* record) {
    std::int32_t values[4] = {0, 0, 0, 0};
    for (std::int32_t& value : values) record->GetInt(&value);
    m_nOwnStateValue = values[2];
    NotifyCameraState(m_nCameraId, values[0], values[1], values[2], values[3]);
}

void CVideoWnd::ShowCaption(CQMMSG* record) {
    if (!IsShown() || !m_pFrame) return;
    const CQMString text = record->GetString();
    // Null while a deferred decode holds a frame of another size; the caption is then not shown.
    CDIBDC* frame = GetFrameSurface(m_width, m_height);
    if (!frame) return;
    frame->FillRect(kCaptionBack, 0, 0, frame->m_width, frame->m_height);
    frame->SelectFont(kCaptionFont);
    frame->SetColor(kCaptionText);
    frame->DrawText(text, {5, 5, frame->GetRowPixels() - 5, 26}, 0x11);
    CQMDC dc(this);
    ShowFrame(&dc);
}

void CVideoWnd::DrawPlaceholder() {
    CDIBDC* frame = m_pFrame.get();
    frame->FillRect(kPlaceholderColour, 0, 0, frame->m_width, frame->m_height);
    frame->SelectFont(kPlaceholderFont);
    if (!m_bShowCaption) return;
    frame->SetColor(0xffffff);
    frame->DrawText(CQMString("Connecting to Video Source...", "Video"), {0, 0, m_width, m_height}, 0x12);
}

void CVideoWnd::OnShow(int show, int force) {
    CQMWindow::OnShow(show, force);
    if (show) {
        // Only a missing frame gets the placeholder, so showing the window again keeps the last
        // picture.
        if (!m_pFrame && GetFrameSurface(m_width, m_height)) DrawPlaceholder();
        StartStream(m_nCameraId, m_nSizeClass);
        return;
    }
    m_bDecodeLock = 0;
    // Cancelled before the pending bytes and the surfaces go, because the deferred decode uses
    // both.
    if (g_pLiveMainWnd) g_pLiveMainWnd->CancelTasks(this);
    m_pendingStill.clear();
    m_pendingStill.shrink_to_fit();
    m_nPendingLength = 0;
    FreeSurfaces();
    StopStream();
}

void CVideoWnd::FreeSurfaces() {
    m_pSource.reset();
    m_pFrame.reset();
    m_pStretchSource.reset();
    m_pStretchTarget.reset();
}

// The surfaces stay, unlike when the window is hidden, so the last picture can still be painted.
void CVideoWnd::OnDeactivate() {
    StopStream();
    CQMWindow::OnDeactivate();
}

void CVideoWnd::Refresh() {
    if (IsShown()) StartStream(m_nCameraId, m_nInitialSizeClass);
    CQMWindow::Refresh();
}

void CVideoWnd::OnConnectionChanged(int connected) {
    if (g_pMainWnd && g_pMainWnd->IsWindowBlocked(this)) return;
    if (!connected || !IsShown()) return;
    if (m_pListener) m_pListener->OnCameraInfo(0, 0);
    if (m_bStreaming) {
        // StartStream and StartAudio do nothing while their flags are set; clearing them here
        // sends the requests again over the new connection, without a stop message first.
        m_bStreaming = 0;
        StartStream(m_nCameraId, m_nInitialSizeClass);
    }
    if (m_bAudioOn) {
        m_bAudioOn = 0;
        StartAudio();
    }
}

// The null pointer makes a second call harmless.
void CVideoWnd::CloseDecoder() {
    if (!m_pDecoder) return;
    mpeg2_close(m_pDecoder);
    m_pDecoder = nullptr;
}
