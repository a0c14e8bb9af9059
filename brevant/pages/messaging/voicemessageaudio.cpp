// The voice mail page's sound: playing a message or the prompt between two, listening to the
// mailbox's live audio, recording and uploading a new message, the timed clip, and following all
// of it from the idle pass.
#include "brevant/pages/messaging/voicemessagepage.h"

#include <mutex>
#include <vector>

#include "brevant/core/astream.h"
#include "brevant/frame/sidecontrols/volumebar.h"
#include "brevant/pages/messaging/messagingaudio.h"
#include "brevant/pages/messaging/voicemailreply.h"
#include "brevant/pages/messaging/voicemessagelist.h"
#include "brevant/ui/streamwavdevice.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

namespace {

constexpr std::uint32_t kRecordingRate = 22050;
constexpr std::uint16_t kRecordingBits = 16;

}  // namespace

// Asks the controller to send the message's sound to this client's wave sink from startPercent on.
// It does not set the play bits in m_dwState: the caller does that afterwards, because StopAudio
// here must still see what was running before.
void CVoiceMessagePage::PlaySelected(int startPercent) {
    StopAudio();
    if (m_nSelected < 0) return;
    // Cleared before asking, so a play that fails shows no progress: ProgressPosition answers 0
    // while the total length is not positive.
    m_nStartPercent = 0;
    m_nTotalLength = 0;
    const CVoiceMessage* message = m_pList->GetMessageAt(m_nSelected);
    if (!message) return;
    CQMQuery query;
    CQMMSG ask(0, kMsgPlay);
    ask.PutInt(WaveDeviceSink());
    ask.PutInt(message->GetMessageID());
    ask.PutInt(startPercent);
    if (!query.Send(&ask)) return;
    ShowPopup(CMessagePlayerPopup::kPlayback,
              {message->GetSecondText(), message->GetFirstText(), message->GetDateText(), message->GetTimeText()});
    CQMMSG* reply = nullptr;
    CVoiceMailAudio audio;
    // Without a playable answer the popup stays and the idle pass ends the play.
    if (!query.WaitReply(&reply) || !reply || !audio.ReadFormatFirst(*reply) || audio.value <= 0 || !audio.IsPcm())
        return;
    m_nStartPercent = startPercent;
    m_nTotalLength = audio.value;
    if (g_pWaveDevice) g_pWaveDevice->OpenOutput(audio.format, WaveDeviceVolume());
    ApplyVolume();
    m_dwStartTick = platform::TickCount();
}

// Meant for the gap between two messages, when the output has already run dry, so it stops nothing
// and shows no popup. The caller sets kPrompt, which holds the progress at 100 meanwhile.
void CVoiceMessagePage::PlayPrompt() {
    CQMQuery query;
    CQMMSG* reply = nullptr;
    CVoiceMailAudio audio;
    if (!query.AskReply(&reply, kMsgPrompt, {WaveDeviceSink()}) || !reply || !audio.ReadFormatFirst(*reply)) return;
    m_nStartPercent = 0;
    m_nTotalLength = audio.value;
    if (g_pWaveDevice) g_pWaveDevice->OpenOutput(audio.format, WaveDeviceVolume());
    m_dwStartTick = platform::TickCount();
}

// While recording, only the input is stopped and the state bit stays for the caller to clear.
// Otherwise the output stops, and live listening must also be ended at the controller; its bit is
// cleared here so that a second call does not send that request again.
void CVoiceMessagePage::StopAudio() {
    if (!g_pWaveDevice) return;
    if (m_dwState & kRecording) {
        g_pWaveDevice->StopInput();
        return;
    }
    g_pWaveDevice->StopOutput();
    if (!(m_dwState & kListening)) return;
    m_dwState &= ~kListening;
    CQMQuery query;
    query.Request(kMsgStopListening);
}

void CVoiceMessagePage::ApplyVolume() {
    if (g_pWaveDevice && m_pVolume) g_pWaveDevice->SetVolume(m_pVolume->GetLevel());
}

bool CVoiceMessagePage::StartListening() {
    if ((m_dwState & (kPlaying | kTimedClip)) || !g_pWaveDevice) return false;
    CQMQuery query;
    CQMMSG* reply = nullptr;
    CVoiceMailAudio audio;
    // The value serves as the accepted flag here: zero is a refusal, even with a format behind it.
    if (!query.AskReply(&reply, kMsgListen, {WaveDeviceSink()}) || !reply || !audio.ReadValueFirst(*reply) ||
        audio.value == 0 || !audio.IsPcm())
        return false;
    g_pWaveDevice->StopOutput();
    if (!g_pWaveDevice->OpenOutput(audio.format, WaveDeviceVolume())) return false;
    ApplyVolume();
    // The state is replaced, not added to, so listening excludes every other mode. The failing
    // paths above leave it as it was.
    m_dwState = kListening;
    m_dwStartTick = platform::TickCount();
    return true;
}

// The caller sets kRecording only after this returns. Set earlier, it would make StopAudio stop
// the input and leave the output running.
void CVoiceMessagePage::StartRecording() {
    StopAudio();
    if (!m_pRecordingStream) m_pRecordingStream = std::make_unique<CAudioStream>();
    *m_pRecordingStream->GetFormat() = platform::PcmFormat(kRecordingRate, kRecordingBits);
    // The stream is reused from one recording to the next; emptying it before the input opens
    // keeps old blocks out of the new message.
    m_pRecordingStream->DeleteAll();
    if (g_pWaveDevice) g_pWaveDevice->OpenInput(m_pRecordingStream.get());
    m_dwStartTick = platform::TickCount();
}

// Stops the input, then sends a start record with the mailbox and format, the blocks in chunks,
// and an end record. A recording no longer than kShortestRecording is discarded without a request.
// m_dwState is left to the caller.
void CVoiceMessagePage::SaveRecording() {
    StopAudio();
    if (!m_pRecordingStream) return;
    if (m_pRecordingStream->GetTotalDuration() > kShortestRecording) {
        CQMQuery query;
        CQMMSG start(0, kMsgRecordStart);
        start.PutInt(m_nMailbox);
        start.PutData(m_pRecordingStream->GetFormat(), sizeof(platform::WAVEFORMATEX));
        if (query.Ask(nullptr, &start)) {
            if (m_pPopup) m_pPopup->SetTexts({CQMString("Saving...", "Messaging"), {}, {}, {}});
            // A refused chunk leaves the message cut: it is not announced as whole.
            if (UploadBlocks()) query.Request(kMsgRecordEnd, {m_nMailbox});
        }
    }
    // Emptied whether or not the upload worked, so a later call finds no blocks to send twice.
    m_pRecordingStream->DeleteAll();
}

namespace {

int SendChunk(std::int32_t mailbox, const std::vector<std::uint8_t>& chunk) {
    return SendAudioBlock(CVoiceMessagePage::kMsgRecordChunk, mailbox, chunk.data(), static_cast<int>(chunk.size()));
}

}  // namespace

// Whole blocks per chunk, below 64000 bytes unless one block alone is larger.
int CVoiceMessagePage::UploadBlocks() {
    CAudioStream& stream = *m_pRecordingStream;
    // Held for the whole walk, sends included, so that the count and the position stay valid. The
    // mutex is recursive: idle work on this thread may take it again.
    std::lock_guard<std::recursive_mutex> lock(stream.Lock());
    const int n = stream.LockedCount();
    int k = 0;
    std::vector<std::uint8_t> chunk;
    // The loop names the base class's OnIdle on purpose. The page's own would run FollowRecording,
    // which past the time limit would call SaveRecording again from inside this upload.
    for (CQMPos pos = stream.LockedHeadPosition(); pos;) {
        const auto* block = static_cast<const CAudioBlock*>(stream.LockedGetNext(pos));
        // The popup keeps moving while the chunks go.
        CQMWindow::OnIdle(0);
        if (g_pMainWnd) g_pMainWnd->UpdateScreen();
        // Sends before adding: with 60000 bytes held and a limit of 64000, a block of 4000 makes
        // the 60000 go first.
        if (!chunk.empty() && chunk.size() + block->GetLength() >= static_cast<std::size_t>(kChunkLimit)) {
            if (!SendChunk(m_nMailbox, chunk)) return 0;
            chunk.clear();
        }
        chunk.insert(chunk.end(), block->GetData(), block->GetData() + block->GetLength());
        ++k;
        // Progress counts blocks gathered, not bytes sent: 3 of 12 gives 25. Inside the loop n is
        // at least 1.
        if (m_pPopup) m_pPopup->SetPosition(k * 100 / n);
    }
    // The last, unfilled chunk goes here; an empty stream counts as success.
    return chunk.empty() || SendChunk(m_nMailbox, chunk);
}

// Discards the recording without a request. StopAudio comes before the bit is cleared, since that
// bit is what makes it stop the input.
void CVoiceMessagePage::DropRecording() {
    StopAudio();
    m_dwState &= ~kRecording;
    if (m_pRecordingStream) m_pRecordingStream->DeleteAll();
    // Nothing was saved: the recording box goes with it, out of sight.
    if (m_pPopup) {
        RemoveChild(m_pPopup);
        delete m_pPopup;
        m_pPopup = nullptr;
    }
    m_pList->Enable(1, 0);
    UpdateAll(0);
}

// One command both enters and leaves the clip. Entering sends nothing: kClipEnding is set at once
// so that FollowClip's wait limit runs from this tick until clip audio arrives. Leaving reports
// the clip's token to the controller.
void CVoiceMessagePage::ToggleTimedClip() {
    if (!(m_dwState & kTimedClip)) {
        if (m_dwState != kIdle) StopAudio();
        m_dwState = kTimedClip | kClipEnding;
        ApplyVolume();
        m_dwStartTick = platform::TickCount();
        return;
    }
    StopAudio();
    m_dwState = kIdle;
    ApplyVolume();
    CQMQuery query;
    query.Request(kMsgClipEnd, {m_nClipToken});
}

void CVoiceMessagePage::OpenClipAudio(CQMMSG* record) {
    CVoiceMailAudio audio;
    if (!audio.ReadValueFirst(*record)) return;
    // Kept before the output opens, because kMsgClipEnd must name this clip even where there is no
    // wave device.
    m_nClipToken = audio.value;
    if (g_pWaveDevice) g_pWaveDevice->OpenOutput(audio.format, WaveDeviceVolume());
}

int CVoiceMessagePage::OnIdle(int busy) {
    const int result = CQMWindow::OnIdle(busy);
    // Recording passes through here too, for the level meter and the keep-awake tick. The state is
    // read afresh before each follower, since the one before may have ended a mode.
    if (m_dwState & (kPlaying | kRecording)) FollowPlayback();
    if (m_dwState & kRecording) FollowRecording();
    if (m_dwState & kTimedClip) FollowClip();
    return result;
}

void CVoiceMessagePage::FollowPlayback() {
    int level = 0;
    if (m_pPopup && g_pWaveDevice && g_pWaveDevice->GetLevel(&level)) m_pPopup->SetMeterLevel(level);
    if (TicksSince(m_dwKeepAwakeTick) >= kKeepAwakeMs) {
        m_dwKeepAwakeTick = platform::TickCount();
        NoteActivity();
    }
    // In these states the output is silent on purpose, and the silence must not be taken for the
    // end of the message.
    const bool waiting = (m_dwState & (kRewinding | kDeleting | kReloadPending)) != 0;
    if (!waiting && (m_dwState & kPlaying) && g_pWaveDevice && !g_pWaveDevice->IsOutputActive() &&
        g_pWaveDevice->GetPendingSeconds() < kEndedPendingSeconds) {
        OnSoundEnded();
        UpdateButtons(0);
    }
    UpdateProgress();
}

// Playing all runs up the list with the prompt in between. With messages of the kind at rows 1, 3
// and 4 it plays 4, prompt, 3, prompt, 1, and stops there because 1 is the first of its kind.
void CVoiceMessagePage::OnSoundEnded() {
    const int first = m_pList->IndexOfKind(m_nPlayKind, 0);
    if (m_nPlayKind == kKindSingle || m_nSelected == first) {
        OnCommand(kCmdStop, 0);
    } else if (!(m_dwState & kPrompt)) {
        PlayPrompt();
        // Set even when the prompt could not be played: the next idle pass then finds silence
        // again and moves on to the next message.
        m_dwState |= kPrompt;
    } else {
        m_dwState &= ~kPrompt;
        // PreviousOfKind answers 0 also when it finds nothing, so this makes sure that an earlier
        // message exists.
        if (first < m_nSelected) {
            m_nSelected = m_pList->PreviousOfKind(m_nPlayKind, m_nSelected);
            m_pList->SelectIndex(m_nSelected, 0);
            m_pList->EnsureVisible(m_nSelected, 0);
            m_pList->Invalidate();
            PlaySelected(0);
        } else {
            OnCommand(kCmdStop, 0);
        }
    }
}

void CVoiceMessagePage::FollowRecording() {
    const std::uint32_t elapsed = TicksSince(m_dwStartTick);
    if (m_pPopup) m_pPopup->SetPosition(static_cast<int>(static_cast<std::uint64_t>(elapsed) * 100 / kMaxRecordingMs));
    // The time limit ends a recording just as kCmdStopRecording does: saved, popup closed, state
    // idle.
    if (elapsed > kMaxRecordingMs) {
        SaveRecording();
        ClosePopup();
        m_dwState = kIdle;
        ApplyVolume();
        NoteActivity();
    }
    if (g_pWaveDevice && !g_pWaveDevice->IsOutputActive()) m_dwState &= ~kListening;
}

// Without clip audio the limit is kClipWaitMs, and only while kClipEnding is set; with it,
// kClipAudioMs. OnMessage restarts the tick when the audio arrives, so each limit has its own
// start.
void CVoiceMessagePage::FollowClip() {
    UpdateProgress();
    const std::uint32_t elapsed = TicksSince(m_dwStartTick);
    if (!(m_dwState & kClipAudio)) {
        if ((m_dwState & kClipEnding) && elapsed > kClipWaitMs) OnCommand(kCmdTimedClip, 0);
        return;
    }
    UpdateCounts(0);
    if (elapsed > kClipAudioMs) OnCommand(kCmdTimedClip, 0);
}
