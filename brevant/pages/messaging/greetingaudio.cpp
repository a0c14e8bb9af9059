// The greeting window's sound: playing the greeting the controller streams, recording a new
// one and uploading it, and following both from the idle pass.
#include <algorithm>
#include <mutex>

#include "brevant/core/astream.h"
#include "brevant/pages/messaging/greetingwnd.h"
#include "brevant/pages/messaging/messagingaudio.h"
#include "brevant/pages/messaging/voicemailreply.h"
#include "brevant/ui/editwnd.h"
#include "brevant/ui/streamwavdevice.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "platform/clock.h"

namespace {

constexpr std::uint32_t kRecordingRate = 22050;
constexpr std::uint16_t kRecordingBits = 16;

}  // namespace

// Asks the controller to stream the greeting to this panel's wave device, then opens the output in
// the format the answer names. The start tick is taken last, so the progress bar counts from the
// opening and not from the request.
void CGreetingWnd::Play() {
    Stop();
    m_pLevelBar->SetBarColor(kPlayColour);
    // A length of 0 keeps UpdateProgress at level 0 until a new length is known, so the length of
    // an earlier greeting is not used.
    m_dGreetingLength = 0;
    CQMQuery query;
    CQMMSG* reply = nullptr;
    CVoiceMailAudio audio;
    // Without a readable answer nothing plays, and the idle pass ends the play.
    if (!query.AskReply(&reply, kMsgPlay, {WaveDeviceSink(), m_nMailbox}) || !reply || !audio.ReadFormatFirst(*reply))
        return;
    // The value is taken as a byte count: 441000 bytes at 44100 bytes a second give 10 seconds. A
    // rate of 0 leaves the length at 0 and the bar empty.
    if (audio.format.nAvgBytesPerSec) m_dGreetingLength = static_cast<double>(audio.value) / audio.format.nAvgBytesPerSec;
    if (g_pWaveDevice) g_pWaveDevice->OpenOutput(audio.format, WaveDeviceVolume());
    m_dwStartTick = platform::TickCount();
}

// Which side of the device is stopped depends on m_nState, so callers that end a play or a
// recording must call this before they set the state to idle. The state itself is left as it is.
void CGreetingWnd::Stop() {
    if (g_pWaveDevice) {
        if (m_nState == kPlaying) g_pWaveDevice->StopOutput();
        if (m_nState == kRecording) g_pWaveDevice->StopInput();
    }
    SetBarLevel(0, 1);
}

void CGreetingWnd::StartRecording() {
    Stop();
    m_nShownLevel = 0;
    *m_pRecordingStream->GetFormat() = platform::PcmFormat(kRecordingRate, kRecordingBits);
    // Blocks of an earlier recording are dropped before the device starts to fill the stream.
    m_pRecordingStream->DeleteAll();
    if (g_pWaveDevice) g_pWaveDevice->OpenInput(m_pRecordingStream.get());
    m_pLevelBar->SetBarColor(kRecordColour);
    m_dwStartTick = platform::TickCount();
}

// Ends the recording and uploads it as a start message with the format, the blocks, and an end
// message. The input is stopped first, so the duration and the blocks are those of the finished
// recording.
void CGreetingWnd::Save() {
    Stop();
    // A recording under half a second is dropped without a message to the controller.
    if (m_pRecordingStream->GetTotalDuration() >= kShortestRecording) {
        CQMQuery query;
        CQMMSG start(0, kMsgNewStart);
        start.PutInt(m_nMailbox);
        start.PutData(m_pRecordingStream->GetFormat(), sizeof(platform::WAVEFORMATEX));
        if (query.Ask(nullptr, &start)) {
            SetTexts(CQMString("Saving...", "Messaging"), CQMString(), 1);
            m_pLevelBar->SetBarColor(kSaveColour);
            // A refused block leaves the greeting cut: it is not announced as whole.
            if (UploadBlocks()) query.Request(kMsgNewEnd, {m_nMailbox});
        }
    }
    // Runs on every path, so the stream is emptied after a sent, a refused and a too short
    // recording alike.
    m_pRecordingStream->DeleteAll();
}

bool CGreetingWnd::UploadBlocks() {
    CAudioStream& stream = *m_pRecordingStream;
    // Held for the whole walk, sending included, so that the count and the position stay valid
    // between blocks.
    std::lock_guard<std::recursive_mutex> lock(stream.Lock());
    const int n = stream.LockedCount();
    int k = 0;
    for (CQMPos pos = stream.LockedHeadPosition(); pos; ++k) {
        const auto* block = static_cast<const CAudioBlock*>(stream.LockedGetNext(pos));
        if (!SendAudioBlock(kMsgNewBlock, m_nMailbox, reinterpret_cast<const std::uint8_t*>(block->GetData()), static_cast<int>(block->GetLength())))
            return false;
        // The bar shows the blocks sent before this one: with 4 blocks it goes 0, 25, 50, 75.
        SetBarLevel(k * 100 / n, 1);
    }
    return true;
}

bool CGreetingWnd::FollowPlayback() {
    bool ended = false;
    if (!g_pWaveDevice || (!g_pWaveDevice->IsOutputActive() && g_pWaveDevice->GetPendingSeconds() < kEndedPendingSeconds)) {
        SendCommand(kCmdStop);
        UpdateButtons(1);
        ended = true;
    }
    return UpdateProgress(1) || ended;
}

bool CGreetingWnd::FollowRecording() {
    UpdateTexts(1);
    int level = 0;
    if (!g_pWaveDevice || !g_pWaveDevice->GetLevel(&level)) return false;
    // The bar rises at once and falls by at most 5 a pass: from 40, a level of 60 shows 60, while
    // a level of 10 shows 35.
    m_nShownLevel = level > m_nShownLevel ? level : std::max(m_nShownLevel - kLevelFall, 0);
    if (m_nShownLevel == m_pLevelBar->GetValue()) return false;
    SetBarLevel(m_nShownLevel, 1);
    return true;
}
