#include "tests/support/fakepingresponder.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "tests/support/loopback.h"
#include "tests/support/wirerecord.h"

namespace qmtest {
namespace {

constexpr std::int64_t kPollMicroseconds = 2000;
constexpr std::size_t kReplyLength = 40;
constexpr std::size_t kNameOffset = 12;
constexpr std::size_t kNameLength = 27;

}  // namespace

FakePingResponder::FakePingResponder() {
    m_hSocket = OpenLoopbackDatagram(m_address);
    if (m_hSocket == platform::kNoSocket) {
        m_failures.push_back("cannot bind a loopback datagram socket");
        return;
    }
    m_pThread = std::make_unique<PollingThread>([this] { Poll(); });
}

FakePingResponder::~FakePingResponder() {
    m_pThread.reset();
    platform::CloseSocketHandle(m_hSocket);
}

std::vector<std::uint8_t> FakePingResponder::Reply(const std::string& systemName, std::uint16_t tcpPort,
                                                   std::uint8_t kind, std::array<std::uint8_t, 4> address) {
    std::vector<std::uint8_t> reply;
    AppendInt32(reply, 2);
    reply.insert(reply.end(), address.begin(), address.end());
    AppendInt16(reply, static_cast<std::int16_t>(tcpPort));
    reply.push_back(kind);
    reply.push_back(0);
    reply.resize(kReplyLength, 0);
    std::memcpy(reply.data() + kNameOffset, systemName.data(), std::min(systemName.size(), kNameLength));
    return reply;
}

void FakePingResponder::SetAnswers(std::vector<std::vector<std::uint8_t>> datagrams) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers = std::move(datagrams);
}

bool FakePingResponder::WaitForPings(int count, int ms) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return m_nPings >= count; });
}

int FakePingResponder::Pings() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nPings;
}

std::vector<std::string> FakePingResponder::Failures() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failures;
}

void FakePingResponder::Poll() {
    if (platform::WaitForSocket(m_hSocket, platform::SocketReady::Readable, kPollMicroseconds) <= 0) return;
    std::uint8_t request[64];
    platform::SocketAddress from;
    int length = platform::ReceiveDatagram(m_hSocket, request, sizeof request, &from);
    if (length >= 0) Answer(request, length, from);
}

void FakePingResponder::Answer(const std::uint8_t* request, int length, const platform::SocketAddress& from) {
    static const std::uint8_t kRequest[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    std::vector<std::vector<std::uint8_t>> answers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (length != sizeof kRequest || std::memcmp(request, kRequest, sizeof kRequest) != 0) {
            m_failures.push_back("a datagram of " + std::to_string(length) + " bytes that is no ping request");
            return;
        }
        answers = m_answers;
    }
    for (const auto& answer : answers) platform::SendDatagram(m_hSocket, answer.data(), static_cast<int>(answer.size()), from);
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_nPings;
    m_changed.notify_all();
}

}  // namespace qmtest
