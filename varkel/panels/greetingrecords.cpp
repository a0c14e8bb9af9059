// The messaging service's greetings: a mailbox's custom greeting (greeting.wav in its folder) or
// the default one (messages/default-greeting.wav when there is one, else silence).
#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "platform/rootfolder.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/messagingservice.h"
#include "varkel/system/system.h"

namespace {

// Never returns null: without a playable file the caller gets a clip set to 11025 Hz, 16-bit PCM,
// the silent greeting.
std::shared_ptr<const CWaveClip> DefaultGreetingAudio() {
    const std::filesystem::path path = platform::MapPath(u"\\messages\\default-greeting.wav");
    // The error_code form of exists does not throw; a path that cannot be checked counts as having
    // no file.
    std::error_code error;
    CWaveClip clip;
    std::string why;
    if (std::filesystem::exists(path, error) && ReadWaveFile(path, clip, &why)) return std::make_shared<const CWaveClip>(std::move(clip));
    // A missing file leaves the reason empty, so silence is reported only when a file is there but
    // cannot be read.
    if (!why.empty()) CSystem::Report("%s cannot be played (%s): the default greeting is silent", path.string().c_str(), why.c_str());
    clip.format = platform::PcmFormat(11025, 16);
    return std::make_shared<const CWaveClip>(std::move(clip));
}

}  // namespace

// 5101 {1, now} for the default greeting, {0, the recording's time} for a custom one.
void CMessagingService::GreetingState(CClientLink& link, CQMMSG& record) {
    // A null mailbox is handled like one without a greeting: the answer is {1, now}.
    CVoiceMailbox* mailbox = ReadMailbox(link, record);
    const auto recorded = mailbox ? mailbox->GreetingMs() : std::nullopt;
    CQMMSG answer(record.SenderID(), 5101);
    answer.PutInt(recorded ? 0 : 1);
    answer.PutTime(recorded ? CQMTime(platform::LocalTimeFromEpochMs(*recorded)) : CQMTime());
    link.Send(answer);
}

void CMessagingService::PlayGreeting(CClientLink& link, CQMMSG& record) {
    std::int32_t deviceSink = 0;
    // Without a device there is no sink to play on, so Stream gets sink 0 and no clip.
    if (!record.GetInt(&deviceSink)) {
        m_faults.Trace(link.Client().ID(), record.MessageID(), "names no device");
        return Stream(link, record, 0, nullptr);
    }
    CVoiceMailbox* mailbox = ReadMailbox(link, record);
    // Empty both for a null mailbox and for one that yields no greeting; either way the default
    // audio is streamed.
    std::optional<CWaveClip> custom = mailbox ? mailbox->Greeting() : std::nullopt;
    Stream(link, record, static_cast<std::int16_t>(deviceSink),
           custom ? std::make_shared<const CWaveClip>(std::move(*custom)) : DefaultGreetingAudio());
}

// 5114: back to the default greeting.
void CMessagingService::DefaultGreeting(CClientLink& link, CQMMSG& record) {
    // The reply goes out before the mailbox is looked up, so the asker gets it even when there is
    // none.
    Reply(link, record);
    CVoiceMailbox* mailbox = ReadMailbox(link, record);
    // Listeners are told only when ClearGreeting reports true.
    if (mailbox && mailbox->ClearGreeting()) Notify(kMsgSettingsChanged);
}
