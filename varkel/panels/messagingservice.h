#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "varkel/house/house.h"
#include "varkel/panels/audiostreams.h"
#include "varkel/panels/audiouploads.h"
#include "varkel/panels/intercom.h"
#include "varkel/panels/mailaccount.h"
#include "varkel/panels/panelservice.h"
#include "varkel/panels/recordfaults.h"
#include "varkel/panels/voicemailbox.h"

class CServerClient;
class CServiceState;
class CWorkerPool;

// The messaging tab (kind 7) of a house with a "messaging" section: its items (each voice
// mailbox, then "Answer Settings", "Call Log" and "Intercom"), the mailboxes' status pushed to the
// tab's subscriptions, the voice messages recorded on the panels, played back to their wave devices
// and marked or deleted, the greetings, the ring value, the intercom and its call log. Every query
// is answered at once, a refusal too. There is no telephone line: the ring value is kept and shown,
// no call is answered, and no live audio (5010-5012) or timed clip (5018, 5019) is ever offered.
// Change notices go to every panel with the broadcast sender: 5000 when a mailbox's messages or the
// call log change, 5016 when the answer settings or a greeting change; the subscriptions outlive
// every change of the service's own, so 5001 is never needed.
class CMessagingService : public CPanelService {
public:
    // Item ids: stable while the house file keeps its order, never -1 and never 1.
    static constexpr std::int32_t kAnswerSettingsItem = 10;
    static constexpr std::int32_t kCallLogItem = 11;
    static constexpr std::int32_t kIntercomItem = 12;
    static constexpr std::int32_t kFirstMailboxItem = 100;
    static constexpr std::int32_t kFirstAccountItem = 200;
    static constexpr std::uint32_t kMailCheckMs = 10000;
    static constexpr std::size_t kMaxBodyBytes = 400 * 1024;
    static constexpr int kMaxMessages = 500;
    static constexpr int kDefaultRings = 4;
    static constexpr std::int16_t kMsgListsChanged = 5000;
    static constexpr std::int16_t kMsgSettingsChanged = 5016;

    CMessagingService(CServiceState& state, CWorkerPool& workers) : m_state(state), m_workers(workers) {}
    void Configure(const std::optional<CHouseMessaging>& messaging);

    std::vector<std::int16_t> Records() const override;
    void Answer(CClientLink& link, CQMMSG& record) override;
    void Tick(std::uint32_t now) override;
    bool Ticking() const override { return m_streams.Streaming(); }
    void ClientGone(CServerClient* client) override;
    std::vector<PanelTab> Tabs() const override;

private:
    enum UploadKind { kMessageUpload, kGreetingUpload };

    // The tab (messagingservice.cpp).
    void TabItems(CClientLink& link, CQMMSG& record);
    void Subscribe(CClientLink& link, CQMMSG& record);
    void AddSubscription(CServerClient* client, std::int16_t sink, std::int32_t item);
    void PushStatus(std::int32_t item);
    CQMMSG StatusRecord(std::int32_t item) const;
    void SetRings(CClientLink& link, CQMMSG& record);
    int Rings() const;
    void Reply(CClientLink& link, CQMMSG& record, std::initializer_list<std::int32_t> values = {});
    static void Notify(std::int16_t id);
    CVoiceMailbox* Mailbox(std::int32_t item);
    CVoiceMailbox* ReadMailbox(CClientLink& link, CQMMSG& record);
    std::int32_t ItemOf(const CVoiceMailbox& mailbox) const;

    void CallLog(CClientLink& link, CQMMSG& record);

    // Voice messages (voicemailrecords.cpp).
    void MessageList(CClientLink& link, CQMMSG& record);
    void PlayMessage(CClientLink& link, CQMMSG& record);
    void ChangeMessage(CClientLink& link, CQMMSG& record);
    void NoLiveAudio(CClientLink& link, CQMMSG& record);
    void Prompt(CClientLink& link, CQMMSG& record);
    void Upload(CClientLink& link, CQMMSG& record, UploadKind kind);
    void SaveMessage(CClientLink& link, CVoiceMailbox& mailbox, const CWaveClip& clip);
    void ChimeStream(CClientLink& link, CQMMSG& record);
    std::pair<CVoiceMailbox*, const CVoiceMailbox::Message*> FindMessage(std::int32_t id);
    // Sends the format and length (one record of the id) and plays the clip to the device's sink.
    void Stream(CClientLink& link, CQMMSG& record, std::int16_t deviceSink, std::shared_ptr<const CWaveClip> clip,
                std::size_t offset = 0);

    // E-mail (emailrecords.cpp).
    CMailAccount* Account(std::int32_t item);
    // Runs then on the server's thread once the account's messages are parsed: at once when they
    // are, else after a worker parsed them (not when the client, if any, went meanwhile).
    void WithSummaries(std::int32_t item, CServerClient* client, std::function<void()> then);
    void MailList(CClientLink& link, CQMMSG& record);
    void SendMailList(CServerClient* client, std::int16_t sink, std::int32_t item);
    void MailBody(CClientLink& link, CQMMSG& record);
    void MailAction(CClientLink& link, CQMMSG& record);
    // The message the panel names by its place in the list it last received (0 = the last record).
    const CMaildir::Mail* ListedMail(CClientLink& link, std::int32_t item, std::int32_t place);
    void MailChanged(std::int32_t item);
    void CheckMail(std::uint32_t now);

    // Greetings (greetingrecords.cpp).
    void GreetingState(CClientLink& link, CQMMSG& record);
    void PlayGreeting(CClientLink& link, CQMMSG& record);
    void DefaultGreeting(CClientLink& link, CQMMSG& record);

    CServiceState& m_state;
    CWorkerPool& m_workers;
    bool m_bConfigured = false;
    bool m_bChime = true;
    std::vector<std::unique_ptr<CVoiceMailbox>> m_mailboxes;  // item kFirstMailboxItem + index
    std::vector<std::unique_ptr<CMailAccount>> m_accounts;    // item kFirstAccountItem + index
    // The list each (client, account item) last received: its messages' unique names in order.
    std::map<std::pair<CServerClient*, std::int32_t>, std::vector<CMaildir::Mail>> m_sentLists;
    std::uint32_t m_dwLastMailCheck = 0;
    std::int32_t m_nNextMessageId = 1;
    // (client, sink, item) of each tab that subscribed.
    std::set<std::tuple<CServerClient*, std::int16_t, std::int32_t>> m_subscriptions;
    CIntercom m_intercom;
    CAudioStreams m_streams;
    CAudioUploads m_uploads;
    std::shared_ptr<const CWaveClip> m_prompt, m_chime;
    std::deque<std::int32_t> m_chimeStreams;  // the stream ids announced last
    std::int32_t m_nNextChimeStream = 1;
    CRecordFaults m_faults{"messaging"};
};
