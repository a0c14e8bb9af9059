// The messaging service's voice messages: the list, playing, marking and deleting, the recording a
// panel uploads, the prompt between messages and the chime of a new message.

#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "platform/clock.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/epochtime.h"
#include "varkel/panels/messagingservice.h"
#include "varkel/panels/panelname.h"
#include "varkel/panels/servicestate.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

namespace {

constexpr std::int16_t kMsgChime = 5500;
// A panel can fetch a chime only while its number is among the last 32 announced. The 33rd new
// message drops the oldest number, and ChimeStream then refuses a request for it.
constexpr std::size_t kChimeStreamsKept = 32;
constexpr const char* kNextMessageKey = "messaging.nextMessageId";

}  // namespace

// SaveMessage numbers messages from one counter for the whole service, so an id names a message
// without its mailbox and the search may stop at the first match. Both halves of the pair are null
// when no mailbox has the id. ChangeMessage takes only the mailbox half, so no message pointer is
// held while the mailbox is altered.
std::pair<CVoiceMailbox*, const CVoiceMailbox::Message*> CMessagingService::FindMessage(std::int32_t id) {
    for (auto& mailbox : m_mailboxes)
        if (const auto* message = mailbox->Find(id)) return {mailbox.get(), message};
    return {nullptr, nullptr};
}

// Newest first: the page shows them in this order and plays all from the oldest up.
void CMessagingService::MessageList(CClientLink& link, CQMMSG& record) {
    CVoiceMailbox* mailbox = ReadMailbox(link, record);
    CQMMSG answer(record.SenderID(), 5065);
    // A request without a usable mailbox still gets its 5065, with a count of 0, so the panel sees
    // an empty list instead of waiting.
    if (!mailbox) {
        answer.PutInt(0);
        return link.Send(answer);
    }
    const auto& messages = mailbox->Messages();
    answer.PutInt(static_cast<std::int32_t>(messages.size()));
    // Messages() runs oldest first, so the reverse walk gives the page its newest-first order. The
    // count above must match the entries written here, because nothing else marks the end of the
    // list.
    for (auto at = messages.rbegin(); at != messages.rend(); ++at) {
        answer.PutInt(at->id);
        answer.PutTime(CQMTime(platform::LocalTimeFromEpochMs(at->receivedMs)));
        answer.PutTimeSpan(TimeSpanOf(at->lengthMs));
        answer.PutString(CQMString("Voice message"));
        answer.PutString(CQMString(at->from.c_str()));
        answer.PutInt(0);
        answer.PutInt(at->isNew ? 1 : 0);
    }
    link.Send(answer);
}

// Answers a play request with the id one above its own, then starts the audio. The answer carries
// the format and the byte count of the whole clip, even when play starts at a later offset. A null
// clip is how callers refuse: the panel gets a zeroed format and size 0, and whatever the device
// was playing still stops.
void CMessagingService::Stream(CClientLink& link, CQMMSG& record, std::int16_t deviceSink, std::shared_ptr<const CWaveClip> clip,
                               std::size_t offset) {
    CQMMSG answer(record.SenderID(), static_cast<std::int16_t>(record.MessageID() + 1));
    const platform::WAVEFORMATEX format = clip ? clip->format : platform::WAVEFORMATEX{};
    answer.PutData(&format, sizeof format);
    answer.PutInt(clip ? static_cast<std::int32_t>(clip->pcm.size()) : 0);
    link.Send(answer);
    // A new play for the device replaces what it played.
    m_streams.Stop(&link.Client(), deviceSink);
    // An empty clip is announced with size 0 but never queued. The clip is moved as its last use
    // here; the stream then holds its own share of the audio.
    if (clip && !clip->pcm.empty()) m_streams.Play(&link.Client(), deviceSink, std::move(clip), offset, platform::TickCount());
}

void CMessagingService::PlayMessage(CClientLink& link, CQMMSG& record) {
    std::int32_t deviceSink = 0, id = 0, percent = 0;
    if (!record.GetInt(&deviceSink) || !record.GetInt(&id) || !record.GetInt(&percent)) {
        m_faults.Trace(link.Client().ID(), record.MessageID(), "is cut short");
        // The device is not known for certain when the record is cut short, so the refusal goes
        // out with sink 0.
        return Stream(link, record, 0, nullptr);
    }
    const auto [mailbox, message] = FindMessage(id);
    std::optional<CWaveClip> audio;
    if (mailbox) audio = mailbox->Audio(id);
    if (!audio) {
        m_faults.Trace(link.Client().ID(), record.MessageID(), "names an unknown message");
        return Stream(link, record, static_cast<std::int16_t>(deviceSink), nullptr);
    }
    percent = std::clamp(percent, 0, 100);
    // The clamp above keeps the offset between 0 and the clip's size: 60% of 44100 bytes starts at
    // byte 26460, and 100% starts at the very end. It has to be worked out before the next line
    // moves the audio away.
    const std::size_t offset = audio->pcm.size() * static_cast<std::size_t>(percent) / 100;
    Stream(link, record, static_cast<std::int16_t>(deviceSink), std::make_shared<const CWaveClip>(std::move(*audio)), offset);
}

// 5072 deletes the message, 5078 makes it new again.
void CMessagingService::ChangeMessage(CClientLink& link, CQMMSG& record) {
    // The reply goes out before anything is checked, so the panel gets the same answer whether or
    // not the change succeeds. It learns of a real change from the notification and status below.
    Reply(link, record);
    std::int32_t id = 0;
    if (!record.GetInt(&id)) return m_faults.Trace(link.Client().ID(), record.MessageID(), "names no message");
    CVoiceMailbox* mailbox = FindMessage(id).first;
    if (!mailbox) return m_faults.Trace(link.Client().ID(), record.MessageID(), "names an unknown message");
    const bool changed = record.MessageID() == 5072 ? mailbox->Remove(id) : mailbox->SetNew(id, true);
    // A change that could not be stored left the mailbox as it was, so no panel is told to read
    // its lists again.
    if (!changed) return;
    Notify(kMsgListsChanged);
    PushStatus(ItemOf(*mailbox));
}

// No telephone line: no live audio of a mailbox.
void CMessagingService::NoLiveAudio(CClientLink& link, CQMMSG& record) {
    CQMMSG answer(record.SenderID(), 5075);
    const platform::WAVEFORMATEX none{};
    // Here the size comes before the format, the reverse of the order Stream uses.
    answer.PutInt(0);
    answer.PutData(&none, sizeof none);
    link.Send(answer);
}

void CMessagingService::Prompt(CClientLink& link, CQMMSG& record) {
    std::int32_t deviceSink = 0;
    if (!record.GetInt(&deviceSink)) {
        m_faults.Trace(link.Client().ID(), record.MessageID(), "names no device");
        return Stream(link, record, 0, nullptr);
    }
    // The prompt is passed as a shared pointer, so devices playing it at the same time use one
    // copy of the audio.
    Stream(link, record, static_cast<std::int16_t>(deviceSink), m_prompt);
}

// Start (format), chunks (n, PCM) and end, each answered at once, also when refused.
void CMessagingService::Upload(CClientLink& link, CQMMSG& record, UploadKind kind) {
    Reply(link, record);
    CVoiceMailbox* mailbox = ReadMailbox(link, record);
    if (!mailbox) return;
    // The recording in progress is found by panel, mailbox and kind together, so one panel's
    // message and greeting, or two panels recording into one mailbox, do not mix. Each of the
    // three records must therefore name the same mailbox.
    const CAudioUploads::Key key{&link.Client(), ItemOf(*mailbox), kind};
    // Message uploads use 5080, 5082 and 5084, greetings 5108, 5110 and 5112; both map to steps 0,
    // 1 and 2. For example, 5110 gives (5110 - 5108) / 2 = 1, a chunk.
    const int step = (record.MessageID() - (kind == kMessageUpload ? 5080 : 5108)) / 2;
    if (step == 0) {
        platform::WAVEFORMATEX format{};
        if (!record.GetData(&format, sizeof format) || !m_uploads.Start(key, format))
            m_faults.Trace(link.Client().ID(), record.MessageID(), "has no PCM format of 1-2 channels, 8 or 16 bits, 8000-48000 Hz");
        return;
    }
    if (step == 1) {
        std::int32_t count = 0;
        std::string why;
        // The count comes from the panel, and Add reads that many bytes straight from the record,
        // so it is held to the bytes left after the count itself.
        if (!record.GetInt(&count) || count < 0 || count > record.DataSize() - record.Position())
            return m_faults.Trace(link.Client().ID(), record.MessageID(), "has a count past its bytes");
        if (!m_uploads.Add(key, record.DataAtPosition(), static_cast<std::size_t>(count), &why))
            m_faults.Trace(link.Client().ID(), record.MessageID(), why);
        return;
    }
    // From here the record is the end step. A missing clip means no start was accepted for this
    // key; a started recording without audio is dropped too, so neither replaces a greeting nor
    // makes a message.
    std::optional<CWaveClip> clip = m_uploads.Finish(key);
    if (!clip) return m_faults.Trace(link.Client().ID(), record.MessageID(), "ends a recording never started");
    if (clip->pcm.empty()) return m_faults.Trace(link.Client().ID(), record.MessageID(), "ends an empty recording (not kept)");
    if (kind == kMessageUpload) return SaveMessage(link, *mailbox, *clip);
    if (mailbox->SetGreeting(*clip)) Notify(kMsgSettingsChanged);
}

// Runs at the end of a message upload, which is why the trace names 5084. The order matters: the
// message is stored first, then the counter moves on, then panels are told, so they are never sent
// to look for a message that is not there.
void CMessagingService::SaveMessage(CClientLink& link, CVoiceMailbox& mailbox, const CWaveClip& clip) {
    if (static_cast<int>(mailbox.Messages().size()) >= kMaxMessages)
        return m_faults.Trace(link.Client().ID(), 5084, "would make a mailbox of more than 500 messages");
    const std::int32_t id = m_nNextMessageId;
    if (!mailbox.Add(id, clip, EpochNowMs(), PanelName(link.Client()))) return;
    // The counter moves only after Add succeeds, so a failed save uses up no id. Storing it in the
    // service state lets numbering continue after a restart rather than reuse ids.
    m_nNextMessageId = id + 1;
    m_state.Set(kNextMessageKey, m_nNextMessageId);
    Notify(kMsgListsChanged);
    PushStatus(ItemOf(mailbox));
    if (!m_bChime) return;
    const std::int32_t stream = m_nNextChimeStream++;
    m_chimeStreams.push_back(stream);
    if (m_chimeStreams.size() > kChimeStreamsKept) m_chimeStreams.pop_front();
    for (CServerClient* client : CServerHost::Clients()) {
        // The panel that recorded the message gets no chime; the others receive only the stream
        // number and ask for the audio with 5510.
        if (client == &link.Client()) continue;
        CQMMSG chime(0, kMsgChime);
        chime.PutInt(stream);
        CServerHost::SendToClient(client, CServerHost::kBroadcastSink, chime);
    }
}

// 5510 {stream, device sink} → 5511 {format}, then the chime to the device.
void CMessagingService::ChimeStream(CClientLink& link, CQMMSG& record) {
    std::int32_t stream = 0, deviceSink = 0;
    // The number stays in the list after use, since several panels answer the same chime.
    if (!record.GetInt(&stream) || !record.GetInt(&deviceSink) ||
        std::find(m_chimeStreams.begin(), m_chimeStreams.end(), stream) == m_chimeStreams.end()) {
        m_faults.Trace(link.Client().ID(), record.MessageID(), "names an unknown stream");
        CQMMSG refused(record.SenderID(), CClientLink::kMsgRefused);
        return link.Send(refused);
    }
    CQMMSG answer(record.SenderID(), 5511);
    answer.PutData(&m_chime->format, sizeof m_chime->format);
    link.Send(answer);
    m_streams.Stop(&link.Client(), static_cast<std::int16_t>(deviceSink));
    m_streams.Play(&link.Client(), static_cast<std::int16_t>(deviceSink), m_chime, 0, platform::TickCount());
}
