// The messaging service's e-mail accounts: the message list (9962 → 9963), a message's body
// (9964 → 9965), its read, unread and delete actions (9966), and the folder check that tells the
// panels of a change (128 and the tab's status). Mail is parsed on the worker pool only: a first
// listing of a large folder holds up no other record.
#include <fstream>
#include <iterator>
#include <memory>

#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "platform/utf8.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/messagingservice.h"
#include "varkel/panels/workerpool.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kMsgMailChanged = 128;

CQMString Wide(const std::string& utf8) { return CQMString(platform::FromUtf8(utf8).c_str()); }

// The 9965 record's data: paragraphs and pictures, then the attachments' lines; cut at
// kMaxBodyBytes with a last line saying so.
CQMMSG BodyRecord(const std::vector<CMailPart>& parts) {
    CQMMSG body(0, 0);
    int count = 0;
    bool cut = false;
    for (const CMailPart& part : parts) {
        CQMMSG piece(0, 0);
        piece.PutInt(part.type);
        if (part.type == 3) {
            piece.PutInt(static_cast<std::int32_t>(part.jpeg.size()));
            piece.PutData(part.jpeg.data(), static_cast<int>(part.jpeg.size()));
        } else {
            piece.PutInt(static_cast<std::int32_t>(part.paragraphs.size()));
            for (const std::string& paragraph : part.paragraphs) piece.PutString(Wide(paragraph));
        }
        if (static_cast<std::size_t>(body.DataSize() + piece.DataSize()) > CMessagingService::kMaxBodyBytes) {
            cut = true;
            break;
        }
        body.PutData(piece.Data(), piece.DataSize());
        ++count;
    }
    if (cut) {
        body.PutInt(1);
        body.PutInt(1);
        body.PutString(CQMString("(The rest of this message is too long to show here.)"));
        ++count;
    }
    CQMMSG answer(0, 9965);
    answer.PutInt(count);
    answer.PutData(body.Data(), body.DataSize());
    return answer;
}

}  // namespace

CMailAccount* CMessagingService::Account(std::int32_t item) {
    const std::int32_t index = item - kFirstAccountItem;
    if (index < 0 || index >= static_cast<std::int32_t>(m_accounts.size())) return nullptr;
    return m_accounts[static_cast<std::size_t>(index)].get();
}

void CMessagingService::WithSummaries(std::int32_t item, CServerClient* client, std::function<void()> then) {
    std::vector<CMaildir::Mail> unparsed = Account(item)->Unparsed();
    if (unparsed.empty()) return then();
    m_workers.Post(client, [this, item, unparsed = std::move(unparsed), then = std::move(then)] {
        auto parsed = std::make_shared<const std::vector<CMailAccount::Parsed>>(CMailAccount::Parse(unparsed));
        return CWorkerPool::Done([this, item, parsed, then] {
            Account(item)->Keep(*parsed);
            then();
        });
    });
}

void CMessagingService::MailList(CClientLink& link, CQMMSG& record) {
    std::int32_t item = 0;
    CServerClient* client = &link.Client();
    const std::int16_t sink = record.SenderID();
    if (!record.GetInt(&item) || !Account(item)) {
        m_faults.Trace(client->ID(), record.MessageID(), "names an unknown e-mail account");
        CQMMSG empty(sink, 9963);
        empty.PutInt(0);
        return link.Send(empty);
    }
    WithSummaries(item, client, [this, client, sink, item] { SendMailList(client, sink, item); });
}

// Oldest first (the panel shows the last record on top): read flag, date, sender, subject.
void CMessagingService::SendMailList(CServerClient* client, std::int16_t sink, std::int32_t item) {
    const std::vector<CMailAccount::Entry> entries = Account(item)->List();
    std::vector<CMaildir::Mail>& sent = m_sentLists[{client, item}];
    sent.clear();
    CQMMSG answer(sink, 9963);
    answer.PutInt(static_cast<std::int32_t>(entries.size()));
    for (const CMailAccount::Entry& entry : entries) {
        answer.PutInt(entry.mail.Read() ? 1 : 0);
        answer.PutTime(CQMTime(platform::LocalTimeFromEpochMs(entry.timeMs)));
        answer.PutString(Wide(entry.summary.sender));
        answer.PutString(Wide(entry.summary.subject));
        sent.push_back(entry.mail);
    }
    CServerHost::SendToClient(client, sink, answer);
}

const CMaildir::Mail* CMessagingService::ListedMail(CClientLink& link, std::int32_t item, std::int32_t place) {
    const auto sent = m_sentLists.find({&link.Client(), item});
    if (sent == m_sentLists.end() || place < 0 || place >= static_cast<std::int32_t>(sent->second.size())) return nullptr;
    return &sent->second[sent->second.size() - 1 - static_cast<std::size_t>(place)];
}

// The body is read and its pictures made again on a worker.
void CMessagingService::MailBody(CClientLink& link, CQMMSG& record) {
    std::int32_t item = 0, place = 0;
    CServerClient* client = &link.Client();
    const std::int16_t sink = record.SenderID();
    const CMaildir::Mail* mail = record.GetInt(&item) && record.GetInt(&place) ? ListedMail(link, item, place) : nullptr;
    std::optional<std::filesystem::path> path;
    // The file may have been renamed meanwhile: it is found again by its unique name.
    if (mail)
        for (const CMaildir::Mail& now : Account(item)->Maildir().List())
            if (now.unique == mail->unique) path = now.path;
    if (!path) {
        m_faults.Trace(client->ID(), record.MessageID(), "names no message of the list it was sent");
        CQMMSG none(sink, 9965);
        none.PutInt(0);
        return link.Send(none);
    }
    m_workers.Post(client, [client, sink, path = *path] {
        std::ifstream in(path, std::ios::binary);
        const auto parts = ReadMailBody(std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        auto answer = std::make_shared<CQMMSG>(parts ? BodyRecord(*parts) : CQMMSG(0, 9965));
        if (!parts) {
            CSystem::Report("e-mail: %s is not a mail message", path.string().c_str());
            answer->PutInt(0);
        }
        return CWorkerPool::Done([client, sink, answer] { CServerHost::SendToClient(client, sink, *answer); });
    });
}

// 1 read (S, out of new/), 0 unread, 2 delete (T: no longer listed).
void CMessagingService::MailAction(CClientLink& link, CQMMSG& record) {
    std::int32_t item = 0, place = 0, action = 0;
    const CMaildir::Mail* mail =
        record.GetInt(&item) && record.GetInt(&place) && record.GetInt(&action) ? ListedMail(link, item, place) : nullptr;
    if (!mail || action < 0 || action > 2)
        return m_faults.Trace(link.Client().ID(), record.MessageID(), "names no message of the list it was sent, or no action");
    const bool done = action == 2 ? Account(item)->Maildir().SetFlag(mail->unique, 'T', true)
                                  : Account(item)->Maildir().SetFlag(mail->unique, 'S', action == 1);
    if (done) MailChanged(item);
}

// The new messages are parsed first, so that the count pushed and the list asked next hold them.
void CMessagingService::MailChanged(std::int32_t item) {
    Account(item)->Changed();
    WithSummaries(item, nullptr, [this, item] {
        CQMMSG changed(0, kMsgMailChanged);
        changed.PutInt(item);
        CServerHost::Broadcast(changed);
        PushStatus(item);
    });
}

void CMessagingService::CheckMail(std::uint32_t now) {
    if (now - m_dwLastMailCheck < kMailCheckMs) return;
    m_dwLastMailCheck = now;
    for (std::size_t i = 0; i < m_accounts.size(); ++i)
        if (m_accounts[i]->Changed()) MailChanged(kFirstAccountItem + static_cast<std::int32_t>(i));
}
