#include "varkel/panels/messagingservice.h"

#include <algorithm>

#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "platform/rootfolder.h"
#include "platform/utf8.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/epochtime.h"
#include "varkel/panels/servicestate.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

namespace {

constexpr std::int16_t kMsgTab = 5040;
constexpr std::int16_t kMsgSubscribe = 5050;
constexpr std::int16_t kMsgStatus = 5051;
constexpr std::int16_t kMsgCallLogCount = 5096;
constexpr std::int16_t kMsgRings = 5116;
constexpr std::int16_t kMsgSetRings = 5118;

constexpr std::int32_t kAnswerSettingsFlags = 0x1000000;
constexpr std::int32_t kCallLogFlags = 0x2000000;
constexpr std::int32_t kIntercomFlags = 0x8000000;
constexpr std::int32_t kEmailFlags = 0x20;
constexpr const char* kEmailIcon = "MAIN\\96PT\\OVERVIEW\\EMAIL";
constexpr const char* kCallIcon = "MAIN\\96PT\\OVERVIEW\\CALL";
constexpr const char* kRingsKey = "messaging.rings";
constexpr const char* kNextMessageKey = "messaging.nextMessageId";

bool IsRingValue(std::int32_t rings) { return (rings >= 1 && rings <= 6) || rings == 24 || rings == 99; }

}  // namespace

void CMessagingService::Configure(const std::optional<CHouseMessaging>& messaging) {
    m_bConfigured = messaging.has_value();
    if (!messaging) return;
    m_bChime = messaging->chime;
    std::int32_t next = 1;
    for (const std::string& name : messaging->mailboxes) {
        auto mailbox = std::make_unique<CVoiceMailbox>(name);
        mailbox->Load();
        for (const auto& message : mailbox->Messages()) next = std::max(next, message.id + 1);
        m_mailboxes.push_back(std::move(mailbox));
    }
    // Ids are never used twice, also after the newest message was deleted.
    const auto kept = m_state.Get(kNextMessageKey);
    if (kept && kept->is_number_integer()) next = std::max(next, kept->get<std::int32_t>());
    m_nNextMessageId = next;
    m_intercom.Load();
    for (const CHouseMailAccount& account : messaging->email) {
        const std::filesystem::path path(account.maildir);
        m_accounts.push_back(std::make_unique<CMailAccount>(
            account.name, path.is_absolute() ? path : platform::MapPath(u"\\" + platform::FromUtf8(account.maildir))));
        m_accounts.back()->Changed();
    }
    m_prompt = std::make_shared<const CWaveClip>(MakeTones({{880, 300}}));
    m_chime = std::make_shared<const CWaveClip>(MakeTones({{1047, 180}, {0, 40}, {784, 260}}));
}

std::vector<PanelTab> CMessagingService::Tabs() const {
    if (!m_bConfigured) return {};
    return {{7, "Messages"}};
}

std::vector<std::int16_t> CMessagingService::Records() const {
    if (!m_bConfigured) return {};
    std::vector<std::int16_t> records{kMsgTab, kMsgSubscribe, kMsgCallLogCount, kMsgRings, kMsgSetRings,
            // voice messages
            5032, 5034, 5064, 5066, 5070, 5072, 5074, 5076, 5078, 5080, 5082, 5084, 5092, 5094, 5106, 5510,
            // greetings
            5100, 5102, 5108, 5110, 5112, 5114};
    for (std::int16_t id : CIntercom::Records()) records.push_back(id);
    for (std::int16_t id : {9962, 9964, 9966}) records.push_back(id);
    return records;
}

void CMessagingService::Answer(CClientLink& link, CQMMSG& record) {
    record.ResetRead();
    switch (record.MessageID()) {
    case kMsgTab:
        return TabItems(link, record);
    case kMsgSubscribe:
        return Subscribe(link, record);
    case kMsgCallLogCount:
        return Reply(link, record, {static_cast<std::int32_t>(m_intercom.Log().Calls().size())});
    case kMsgRings:
        return Reply(link, record, {Rings()});
    case kMsgSetRings:
        return SetRings(link, record);
    case 5032:
    case 5034: {
        // The two texts the page keeps and shows nowhere.
        CQMMSG answer(record.SenderID(), static_cast<std::int16_t>(record.MessageID() + 1));
        answer.PutString(CQMString(""));
        return link.Send(answer);
    }
    case 5064:
        return MessageList(link, record);
    case 5066:
        return PlayMessage(link, record);
    case 5070:
        return m_streams.Stop(&link.Client(), record.SenderID());
    case 5072:
    case 5078:
        return ChangeMessage(link, record);
    case 5074:
        return NoLiveAudio(link, record);
    case 5076:
    case 5092:
        return Reply(link, record);
    case 5080:
    case 5082:
    case 5084:
        return Upload(link, record, kMessageUpload);
    case 5094:
        return CallLog(link, record);
    case 5106:
        return Prompt(link, record);
    case 5510:
        return ChimeStream(link, record);
    case 5100:
        return GreetingState(link, record);
    case 5102:
        return PlayGreeting(link, record);
    case 5108:
    case 5110:
    case 5112:
        return Upload(link, record, kGreetingUpload);
    case 5114:
        return DefaultGreeting(link, record);
    case 9962:
        return MailList(link, record);
    case 9964:
        return MailBody(link, record);
    case 9966:
        return MailAction(link, record);
    default:
        if (m_intercom.Answer(link, record)) Notify(kMsgListsChanged);
    }
}

void CMessagingService::Reply(CClientLink& link, CQMMSG& record, std::initializer_list<std::int32_t> values) {
    CQMMSG answer(record.SenderID(), static_cast<std::int16_t>(record.MessageID() + 1));
    for (std::int32_t value : values) answer.PutInt(value);
    link.Send(answer);
}

void CMessagingService::Notify(std::int16_t id) {
    CQMMSG notice(0, id);
    CServerHost::Broadcast(notice);
}

void CMessagingService::TabItems(CClientLink& link, CQMMSG& record) {
    struct Item {
        std::int32_t id;
        std::string name;
        std::int32_t flags;
    };
    std::vector<Item> items;
    for (std::size_t i = 0; i < m_mailboxes.size(); ++i)
        items.push_back({kFirstMailboxItem + static_cast<std::int32_t>(i), m_mailboxes[i]->Name(), 0});
    for (std::size_t i = 0; i < m_accounts.size(); ++i)
        items.push_back({kFirstAccountItem + static_cast<std::int32_t>(i), m_accounts[i]->Name(), kEmailFlags});
    items.push_back({kAnswerSettingsItem, "Answer Settings", kAnswerSettingsFlags});
    items.push_back({kCallLogItem, "Call Log", kCallLogFlags});
    items.push_back({kIntercomItem, "Intercom", kIntercomFlags});
    CQMMSG answer(record.SenderID(), kMsgTab + 1);
    answer.PutInt(0);
    answer.PutInt(0x7fff);
    answer.PutInt(static_cast<std::int32_t>(items.size()));
    for (const Item& item : items) {
        answer.PutInt(item.id);
        answer.PutString(CQMString(item.name.c_str()));
        answer.PutInt(item.flags);
        answer.PutInt(0);
    }
    link.Send(answer);
}

CVoiceMailbox* CMessagingService::Mailbox(std::int32_t item) {
    if (item < kFirstMailboxItem || item - kFirstMailboxItem >= static_cast<std::int32_t>(m_mailboxes.size())) return nullptr;
    const std::int32_t index = item - kFirstMailboxItem;
    return m_mailboxes[static_cast<std::size_t>(index)].get();
}

std::int32_t CMessagingService::ItemOf(const CVoiceMailbox& mailbox) const {
    for (std::size_t i = 0; i < m_mailboxes.size(); ++i)
        if (m_mailboxes[i].get() == &mailbox) return kFirstMailboxItem + static_cast<std::int32_t>(i);
    return -1;
}

CVoiceMailbox* CMessagingService::ReadMailbox(CClientLink& link, CQMMSG& record) {
    std::int32_t item = 0;
    if (!record.GetInt(&item)) {
        m_faults.Trace(link.Client().ID(), record.MessageID(), "names no mailbox");
        return nullptr;
    }
    CVoiceMailbox* mailbox = Mailbox(item);
    if (!mailbox) m_faults.Trace(link.Client().ID(), record.MessageID(), "names an unknown mailbox");
    return mailbox;
}

CQMMSG CMessagingService::StatusRecord(std::int32_t item) const {
    CQMMSG status(0, kMsgStatus);
    if (item >= kFirstAccountItem) {
        CMailAccount& account = *m_accounts[static_cast<std::size_t>(item - kFirstAccountItem)];
        const std::int64_t newest = account.NewestUnreadMs();
        status.PutInt(item);
        status.PutInt(account.UnreadCount());
        status.PutString(CQMString(kEmailIcon));
        status.PutTime(newest ? CQMTime(platform::LocalTimeFromEpochMs(newest)) : CQMTime());
        return status;
    }
    const CVoiceMailbox& mailbox = *m_mailboxes[static_cast<std::size_t>(item - kFirstMailboxItem)];
    status.PutInt(item);
    status.PutInt(mailbox.NewCount());
    status.PutString(CQMString(kCallIcon));
    const auto newest = mailbox.NewestNewMs();
    status.PutTime(newest ? CQMTime(platform::LocalTimeFromEpochMs(*newest)) : CQMTime());
    return status;
}

// Every item is subscribed by its tile; only a mailbox has a status.
void CMessagingService::Subscribe(CClientLink& link, CQMMSG& record) {
    std::int32_t item = 0;
    if (!record.GetInt(&item)) return m_faults.Trace(link.Client().ID(), record.MessageID(), "names no item");
    if (Mailbox(item)) return AddSubscription(&link.Client(), record.SenderID(), item);
    // An account's count holds its messages once they are parsed.
    if (Account(item))
        WithSummaries(item, &link.Client(), [this, client = &link.Client(), sink = record.SenderID(), item] {
            AddSubscription(client, sink, item);
        });
}

void CMessagingService::AddSubscription(CServerClient* client, std::int16_t sink, std::int32_t item) {
    m_subscriptions.insert({client, sink, item});
    CQMMSG status = StatusRecord(item);
    CServerHost::SendToClient(client, sink, status);
}

void CMessagingService::PushStatus(std::int32_t item) {
    for (const auto& [client, sink, subscribed] : m_subscriptions) {
        if (subscribed != item) continue;
        CQMMSG status = StatusRecord(item);
        CServerHost::SendToClient(client, sink, status);
    }
}

int CMessagingService::Rings() const {
    const auto kept = m_state.Get(kRingsKey);
    if (kept && kept->is_number_integer() && IsRingValue(kept->get<std::int32_t>())) return kept->get<std::int32_t>();
    return kDefaultRings;
}

void CMessagingService::SetRings(CClientLink& link, CQMMSG& record) {
    std::int32_t rings = 0;
    if (!record.GetInt(&rings) || !IsRingValue(rings))
        return m_faults.Trace(link.Client().ID(), record.MessageID(), "has no ring value of 1-6, 24 or 99");
    m_state.Set(kRingsKey, rings);
    Notify(kMsgSettingsChanged);
}

void CMessagingService::Tick(std::uint32_t now) {
    m_streams.Tick(now);
    m_intercom.Tick();
    CheckMail(now);
}

// Oldest first: id, start, length, "Intercom", "<caller> to <callee>", 0, 0.
void CMessagingService::CallLog(CClientLink& link, CQMMSG& record) {
    const auto& calls = m_intercom.Log().Calls();
    CQMMSG answer(record.SenderID(), 5095);
    answer.PutInt(static_cast<std::int32_t>(calls.size()));
    for (const CIntercomLog::Call& call : calls) {
        answer.PutInt(call.id);
        answer.PutTime(CQMTime(platform::LocalTimeFromEpochMs(call.startMs)));
        answer.PutTimeSpan(TimeSpanOf(call.lengthMs));
        answer.PutString(CQMString("Intercom"));
        answer.PutString(CQMString((call.caller + " to " + call.callee).c_str()));
        answer.PutInt(0);
        answer.PutInt(0);
    }
    link.Send(answer);
}

void CMessagingService::ClientGone(CServerClient* client) {
    std::erase_if(m_subscriptions, [client](const auto& entry) { return std::get<0>(entry) == client; });
    m_streams.ClientGone(client);
    m_uploads.ClientGone(client);
    if (m_intercom.ClientGone(client)) Notify(kMsgListsChanged);
    std::erase_if(m_sentLists, [client](const auto& entry) { return entry.first.first == client; });
}
