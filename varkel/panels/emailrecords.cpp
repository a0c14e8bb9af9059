// The messaging service's e-mail accounts: the message list (9962 → 9963), a message's body
// (9964 → 9965), its read, unread and delete actions (9966), and the folder check that tells the
// panels of a change (128 and the tab's status).
#include <fstream>
#include <iterator>

#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "platform/utf8.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/messagingservice.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

namespace {

constexpr std::int16_t kMsgMailChanged = 128;

CQMString Wide(const std::string& utf8) { return CQMString(platform::FromUtf8(utf8).c_str()); }

}  // namespace

CMailAccount* CMessagingService::Account(std::int32_t item) {
    const std::int32_t index = item - kFirstAccountItem;
    if (index < 0 || index >= static_cast<std::int32_t>(m_accounts.size())) return nullptr;
    return m_accounts[static_cast<std::size_t>(index)].get();
}

// Oldest first (the panel shows the last record on top): read flag, date, sender, subject.
void CMessagingService::MailList(CClientLink& link, CQMMSG& record) {
    std::int32_t item = 0;
    CMailAccount* account = record.GetInt(&item) ? Account(item) : nullptr;
    CQMMSG answer(record.SenderID(), 9963);
    if (!account) {
        m_faults.Trace(link.Client().ID(), record.MessageID(), "names an unknown e-mail account");
        answer.PutInt(0);
        return link.Send(answer);
    }
    const std::vector<CMailAccount::Entry> entries = account->List();
    std::vector<CMaildir::Mail>& sent = m_sentLists[{&link.Client(), item}];
    sent.clear();
    answer.PutInt(static_cast<std::int32_t>(entries.size()));
    for (const CMailAccount::Entry& entry : entries) {
        answer.PutInt(entry.mail.Read() ? 1 : 0);
        answer.PutTime(CQMTime(platform::LocalTimeFromEpochMs(entry.timeMs)));
        answer.PutString(Wide(entry.summary.sender));
        answer.PutString(Wide(entry.summary.subject));
        sent.push_back(entry.mail);
    }
    link.Send(answer);
}

const CMaildir::Mail* CMessagingService::ListedMail(CClientLink& link, std::int32_t item, std::int32_t place) {
    const auto sent = m_sentLists.find({&link.Client(), item});
    if (sent == m_sentLists.end() || place < 0 || place >= static_cast<std::int32_t>(sent->second.size())) return nullptr;
    return &sent->second[sent->second.size() - 1 - static_cast<std::size_t>(place)];
}

// Paragraphs and pictures, then the attachments' lines; cut at kMaxBodyBytes with a last line
// saying so.
void CMessagingService::MailBody(CClientLink& link, CQMMSG& record) {
    std::int32_t item = 0, place = 0;
    CQMMSG answer(record.SenderID(), 9965);
    const CMaildir::Mail* mail = record.GetInt(&item) && record.GetInt(&place) ? ListedMail(link, item, place) : nullptr;
    std::optional<std::vector<CMailPart>> parts;
    if (mail) {
        // The file may have been renamed meanwhile: it is found again by its unique name.
        for (const CMaildir::Mail& now : Account(item)->Maildir().List())
            if (now.unique == mail->unique) {
                std::ifstream in(now.path, std::ios::binary);
                parts = ReadMailBody(std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
            }
    }
    if (!parts) {
        m_faults.Trace(link.Client().ID(), record.MessageID(), "names no message of the list it was sent");
        answer.PutInt(0);
        return link.Send(answer);
    }
    CQMMSG body(0, 0);
    int count = 0;
    bool cut = false;
    for (const CMailPart& part : *parts) {
        CQMMSG piece(0, 0);
        piece.PutInt(part.type);
        if (part.type == 3) {
            piece.PutInt(static_cast<std::int32_t>(part.jpeg.size()));
            piece.PutData(part.jpeg.data(), static_cast<int>(part.jpeg.size()));
        } else {
            piece.PutInt(static_cast<std::int32_t>(part.paragraphs.size()));
            for (const std::string& paragraph : part.paragraphs) piece.PutString(Wide(paragraph));
        }
        if (static_cast<std::size_t>(body.DataSize() + piece.DataSize()) > kMaxBodyBytes) {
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
    answer.PutInt(count);
    answer.PutData(body.Data(), body.DataSize());
    link.Send(answer);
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

void CMessagingService::MailChanged(std::int32_t item) {
    Account(item)->Changed();
    CQMMSG changed(0, kMsgMailChanged);
    changed.PutInt(item);
    CServerHost::Broadcast(changed);
    PushStatus(item);
}

void CMessagingService::CheckMail(std::uint32_t now) {
    if (now - m_dwLastMailCheck < kMailCheckMs) return;
    m_dwLastMailCheck = now;
    for (std::size_t i = 0; i < m_accounts.size(); ++i)
        if (m_accounts[i]->Changed()) MailChanged(kFirstAccountItem + static_cast<std::int32_t>(i));
}
