/*
 * Speaks the controller's record protocol over a loopback socket. Reads append raw bytes to one
 * input buffer, and whole records are cut off its front, so a record split over several reads is
 * put together there. Waiting for given ids uses up the records before them, while bytes of an
 * unfinished record stay for the next call. A login must follow the order greeting, challenge
 * request, challenge, response.
 */
#include "tests/support/rawclient.h"

#include <algorithm>
#include <cstring>

#include "common/qmmsg.h"
#include "tests/support/controllerlogin.h"
#include "tests/support/loopback.h"
#include "tests/support/waituntil.h"

namespace qmtest {

namespace {
constexpr char kGreeting[] = "CONNECTSERVERHOST\r\n\r\n";
}  // namespace

RawClient::RawClient(std::uint16_t port) {
    m_hSocket = platform::OpenStreamSocket();
    // A failed connect leaves kNoSocket behind, which is what Connected() tests and what keeps the
    // destructor from closing the handle twice.
    if (!platform::ConnectSocket(m_hSocket, platform::MakeSocketAddress(127, 0, 0, 1, port))) {
        platform::CloseSocketHandle(m_hSocket);
        m_hSocket = platform::kNoSocket;
    }
    if (m_hSocket != platform::kNoSocket) platform::SetSocketNonBlocking(m_hSocket, true);
}

RawClient::~RawClient() {
    if (m_hSocket != platform::kNoSocket) platform::CloseSocketHandle(m_hSocket);
}

void RawClient::SendBytes(const std::vector<std::uint8_t>& bytes) {
    platform::SendOnSocket(m_hSocket, bytes.data(), static_cast<int>(bytes.size()));
}

void RawClient::Send(std::int16_t sender, std::int16_t id, std::initializer_list<std::int32_t> values,
                     const std::vector<std::uint8_t>& bytes) {
    // The ints come first and the raw bytes last; an empty vector adds no item at all.
    CQMMSG record(sender, id);
    for (std::int32_t value : values) record.PutInt(value);
    if (!bytes.empty()) record.PutData(bytes.data(), static_cast<int>(bytes.size()));
    SendRecord(WireRecord::From(record));
}

CQMMSG RawClient::Items(const WireRecord& record) {
    const auto bytes = record.Bytes();
    const CQMMSG view(reinterpret_cast<const QMT_HEADER*>(bytes.data()));  // reads the bytes in place
    CQMMSG copy(view);
    return copy;
}

// The - 1 leaves out the literal's terminating zero, which is not sent.
void RawClient::Greet() { SendBytes(std::vector<std::uint8_t>(kGreeting, kGreeting + sizeof kGreeting - 1)); }

std::optional<WireRecord> RawClient::Next(std::vector<std::int16_t> messageIds, int waitMs) {
    std::optional<WireRecord> found;
    // Goes on past unwanted records until a wanted one is found or no whole record is left; the
    // unwanted ones are gone for later calls too.
    const auto take = [&] {
        while (!found && TakeOne(found, messageIds)) {}
        return found.has_value();
    };
    // What a read brings is taken at once, without a pause of the wait between.
    WaitUntil([&] { return take() || !Read() || take(); }, waitMs);
    return found;
}

std::vector<WireRecord> RawClient::Drain(int waitMs) {
    std::vector<WireRecord> records;
    // The condition is never met, so reading goes on for the whole wait, even after the link
    // closed; the records are split off only afterwards.
    WaitUntil([&] {
        Read();
        return false;
    }, waitMs);
    std::optional<WireRecord> one;
    while (TakeOne(one, {})) {
        records.push_back(*one);
        one.reset();
    }
    return records;
}

bool RawClient::Closed() {
    // Bytes read while waiting for the close stay in m_input, so Next() and Drain() can still
    // deliver them.
    return WaitUntil([&] { return !Read(); }, 5000);
}

bool RawClient::LogIn(const std::string& password, const std::string& user, int clientType, const std::string& machineName) {
    Greet();
    SendRecord({3, 14, {}});
    auto challenge = Next({15});
    if (!challenge) return false;
    const auto bytes = challenge->Bytes();
    CQMMSG reply(reinterpret_cast<const QMT_HEADER*>(bytes.data()));
    CQMString text;
    reply.GetString(text);
    text.ConvertTochar();
    SendRecord(Login(static_cast<const char*>(text), password, user, clientType, machineName));
    // Either id ends the wait; only 28 counts as logged in, and 13 or no answer gives false.
    auto answer = Next({28, 13});
    return answer && answer->messageId == 28;
}

WireRecord RawClient::Login(const std::string& challenge, const std::string& password, const std::string& user, int clientType,
                            const std::string& machineName) {
    CQMMSG login(4, 27);
    login.PutInt(369);
    login.PutInt(clientType);
    login.PutString(CQMString(user.c_str()));
    // The response's length goes ahead of its 16 bytes, so the two numbers must agree.
    login.PutInt(16);
    const auto response = ExpectedLoginResponse(challenge, password);
    login.PutData(response.data(), 16);
    login.PutInt(12);
    if (!machineName.empty()) login.PutString(CQMString(machineName.c_str()));
    return WireRecord::From(login);
}

bool RawClient::Read() { return ReadWithin(m_hSocket, m_input, 20000); }

// Takes one whole record off the input; found holds it when its id is wanted (any, when none is named).
bool RawClient::TakeOne(std::optional<WireRecord>& found, const std::vector<std::int16_t>& messageIds) {
    // The result tells whether a record was used up, not whether it was wanted; Next() and Drain()
    // loop on it. Fewer than 8 bytes do not make a header yet.
    if (m_input.size() < 8) return false;
    QMT_HEADER header;
    std::memcpy(&header, m_input.data(), 8);
    // A data size of 12 needs 20 bytes in the buffer; with 19 nothing is removed. The negative
    // test must come first: -1 cast to size_t would wrap the sum to 7 and pass the length check.
    if (header.nDataSize < 0 || m_input.size() < 8u + static_cast<std::size_t>(header.nDataSize)) return false;
    WireRecord record{header.nSenderID, header.nMessageID,
                      std::vector<std::uint8_t>(m_input.begin() + 8, m_input.begin() + 8 + header.nDataSize)};
    m_input.erase(m_input.begin(), m_input.begin() + 8 + header.nDataSize);
    if (messageIds.empty() || std::find(messageIds.begin(), messageIds.end(), record.messageId) != messageIds.end()) found = record;
    return true;
}

}  // namespace qmtest
