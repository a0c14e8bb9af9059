/*
 * Turns the bytes of one client connection into records and collects the answers, without touching
 * a socket. Feed appends to m_input; the greeting must match once, then complete frames are cut
 * off and passed to HandleRecord. Keep-alive, challenge and login are dealt with here, and other
 * records need a login before they reach the handler. Ending is only a state: Close stores a
 * reason, after which Feed and KeepAlive return false and the owner has to drop the link.
 */
#include "varkel/panels/clientlink.h"

#include <algorithm>
#include <cstring>
#include <random>

#include "common/qmmsg.h"
#include "common/rijndael.h"
#include "common/tickdifference.h"
#include "varkel/runtime/narrowtext.h"

namespace {

constexpr int kHeaderBytes = sizeof(QMT_HEADER);
constexpr std::int32_t kLoginProtocol = 369;
constexpr int kChallengeLength = 16;

// A fresh challenge per link, from the system's random source, in printable characters.
std::string MakeChallenge() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    // Both bounds are inclusive: 62 characters and the terminating zero make sizeof 63, so the
    // last index is 61 and the zero is never picked.
    std::uniform_int_distribution<int> pick(0, sizeof kAlphabet - 2);
    std::string challenge;
    for (int i = 0; i < kChallengeLength; ++i) challenge += kAlphabet[pick(source)];
    return challenge;
}

}  // namespace

CClientLink::CClientLink(int id, const CLoginAccounts& accounts, Handler handler, std::uint32_t now,
                         CLinkClient::Wake wake)
    : m_client(id, std::move(wake)), m_accounts(accounts), m_handler(std::move(handler)), m_dwLastReceive(now), m_dwLastSend(now) {}

bool CClientLink::Feed(const std::uint8_t* bytes, int count, std::uint32_t now) {
    if (!m_strCloseReason.empty()) return false;
    m_dwLastReceive = now;
    m_input.insert(m_input.end(), bytes, bytes + count);
    // TakeGreeting returns false both for an incomplete greeting and for a wrong one; the close
    // reason tells them apart. Records that came with the greeting are cut at once.
    if (!m_bGreeted && !TakeGreeting()) return m_strCloseReason.empty();
    return TakeRecords();
}

bool CClientLink::TakeGreeting() {
    // Only the part that has arrived is compared: CONN waits for more, while GET ends the link at
    // its first letter.
    const std::size_t have = std::min<std::size_t>(m_input.size(), kGreetingLength);
    if (!std::equal(kGreeting, kGreeting + have, m_input.begin())) return Close("no greeting");
    if (have < kGreetingLength) return false;
    m_input.erase(m_input.begin(), m_input.begin() + kGreetingLength);
    m_bGreeted = true;
    return true;
}

bool CClientLink::TakeRecords() {
    std::size_t offset = 0;
    bool open = true;
    while (open && m_input.size() - offset >= kHeaderBytes) {
        QMT_HEADER header;
        std::memcpy(&header, m_input.data() + offset, kHeaderBytes);
        // Tested before the conversion to size_t, where a negative size would turn huge. Header
        // and data together come to 499999 bytes at most.
        if (header.nDataSize < 0 || header.nDataSize > kMaxFrameBytes - 1 - kHeaderBytes) {
            open = Close("record too long");
            break;
        }
        const std::size_t frame = kHeaderBytes + static_cast<std::size_t>(header.nDataSize);
        if (m_input.size() - offset < frame) break;
        CQMMSG record(reinterpret_cast<const QMT_HEADER*>(m_input.data() + offset));
        open = HandleRecord(record);
        offset += frame;
    }
    if (!open) return false;
    // Erased once for the whole batch; an incomplete frame moves to the front, where a later Feed
    // completes it.
    m_input.erase(m_input.begin(), m_input.begin() + offset);
    return true;
}

bool CClientLink::HandleRecord(CQMMSG& record) {
    switch (record.MessageID()) {
    case kMsgKeepAlive: {
        CQMMSG answer(0, kMsgKeepAlive);
        Send(answer);
        return true;
    }
    case kMsgChallenge:
        AnswerChallenge(record.SenderID());
        return true;
    case kMsgLogin:
        return CheckLogin(record);
    default:
        if (!m_bLoggedIn) return Close("record before login");
        // The handler runs while TakeRecords still walks m_input, so it must not call Feed on this
        // link. If it calls Close, the rest of the batch is still handled, and the next Feed or
        // KeepAlive returns false.
        m_handler(*this, record);
        return true;
    }
}

void CClientLink::AnswerChallenge(std::int16_t senderId) {
    m_strChallenge = MakeChallenge();
    CQMMSG reply(senderId, kMsgChallengeReply);
    reply.PutString(CQMString(m_strChallenge.c_str()));
    Send(reply);
}

bool CClientLink::CheckLogin(CQMMSG& record) {
    std::int32_t protocol = 0, clientType = 0, responseLength = 0, platformCode = 0;
    std::uint8_t response[16] = {};
    CQMString name;
    // The reads follow the field order of the record, and the length is tested before 16 bytes go
    // into the buffer.
    if (!record.GetInt(&protocol) || !record.GetInt(&clientType) || !record.GetString(name) ||
        !record.GetInt(&responseLength) || responseLength != 16 || !record.GetData(response, 16) ||
        !record.GetInt(&platformCode) || protocol != kLoginProtocol)
        return Close("malformed login");
    const std::string userName = NarrowText(name);
    static constexpr std::uint8_t kNoResponse[16] = {};
    // The anonymous login of a panel found by its ping, or of a tablet monitor, awaits no answer.
    if (userName == kAnonymousName && std::memcmp(response, kNoResponse, 16) == 0) {
        if (!m_accounts.AnonymousLoginAllowed()) return Close("anonymous login refused");
        m_bLoggedIn = true;
    } else {
        std::uint8_t expected[16];
        const std::string password = m_accounts.PasswordFor(clientType, userName);
        MakeLoginResponse(CQMString(m_strChallenge.c_str()), CQMString(password.c_str()), expected);
        // Without a pending challenge the login counts as wrong, so a client must ask for a new
        // one before each try. The count runs for the life of the link: two refusals leave it
        // open, the third ends it.
        const bool right = !m_strChallenge.empty() && std::memcmp(response, expected, 16) == 0;
        m_strChallenge.clear();  // each challenge answers one login
        CQMMSG answer(record.SenderID(), right ? kMsgLoginAccepted : kMsgRefused);
        Send(answer);
        if (!right) {
            if (++m_nWrongAnswers >= kWrongAnswersAllowed) return Close("three wrong logins");
            return true;
        }
        m_bLoggedIn = true;
    }
    m_client.m_strUserName = userName;
    m_client.m_nClientType = clientType;
    m_client.m_nPlatformCode = platformCode;
    CQMString machineName;
    if (record.GetString(machineName)) m_client.m_strMachineName = NarrowText(machineName);
    return true;
}

bool CClientLink::KeepAlive(std::uint32_t now) {
    if (!m_strCloseReason.empty()) return false;
    const std::uint32_t silence = TickDifference(now, m_dwLastReceive);
    if (silence > kLoginSilenceMs) {
        if (!m_bLoggedIn) return Close("silent before its login");
        if (!m_input.empty()) return Close("stopped in the middle of a record");  // no client waits there
    }
    if (silence > kKeepAliveSilenceMs && TickDifference(now, m_dwLastSend) > kKeepAliveRepeatMs) {
        CQMMSG keepAlive(0, kMsgKeepAlive);
        Send(keepAlive);
        // Set when queued, not only when sent, so a socket that takes nothing does not collect one
        // keep-alive per call. After a last exchange at 0 ms, one is queued from 7501 ms and the
        // next from 15002 ms.
        m_dwLastSend = now;
    }
    return true;
}

void CClientLink::Send(CQMMSG& record) { m_client.Queue(record); }

std::vector<std::uint8_t> CClientLink::TakeOutput() { return m_client.TakeOutput(); }

bool CClientLink::Close(std::string reason) {
    if (m_strCloseReason.empty()) m_strCloseReason = std::move(reason);
    return false;
}
