#include "drivers/netaudiodrv/sim/fakecontentgateway.h"

#include <cstring>

#include "tests/support/loopback.h"

namespace qmtest {
namespace {
constexpr std::int64_t kPollMicroseconds = 2000;
constexpr std::size_t kHeaderSize = sizeof(QMT_HEADER);

// The record's header and data as they go on the link.
std::string Framed(const CQMMSG& record, std::int16_t senderId) {
    QMT_HEADER header{senderId, record.MessageID(), record.DataSize()};
    std::string bytes(reinterpret_cast<const char*>(&header), kHeaderSize);
    if (record.DataSize() > 0) bytes.append(reinterpret_cast<const char*>(record.Data()), static_cast<std::size_t>(record.DataSize()));
    return bytes;
}
}  // namespace

FakeContentGateway::FakeContentGateway(std::uint8_t lastByte, std::uint16_t port) : m_nLastByte(lastByte) {
    m_hListener = OpenServerListener(lastByte, port, m_address);
    if (m_hListener == platform::kNoSocket) return;
    m_pThread = std::make_unique<PollingThread>([this] { Poll(); });
}

FakeContentGateway::~FakeContentGateway() {
    m_pThread.reset();
    for (CLink& link : m_links) platform::CloseSocketHandle(link.socket);
    platform::CloseSocketHandle(m_hListener);
}

std::string FakeContentGateway::Address() const {
    return "127.0.0." + std::to_string(m_nLastByte) + ":" + std::to_string(platform::HostPort(m_address));
}

void FakeContentGateway::On(std::int16_t messageId, const CQMMSG& reply) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts[messageId].push_back(Framed(reply, reply.SenderID()));
}

bool FakeContentGateway::WaitForRequest(std::unique_ptr<CQMMSG>* request, int ms) {
    std::shared_ptr<CQMMSG> next;
    if (!m_requests.WaitForNext(&next, ms)) return false;
    if (request) request->reset(next->CreateCopy());
    return true;
}

int FakeContentGateway::NLinks() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nLinks;
}

void FakeContentGateway::Answer(Responder responder) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responder = std::move(responder);
}

// The responder's or the scripted answer, with the request's sender id in each record.
std::string FakeContentGateway::AnswerTo(CQMMSG& request) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string answer;
    if (m_responder) {
        request.ResetRead();
        std::optional<std::vector<CQMMSG>> replies = m_responder(request);
        if (replies) {
            for (const CQMMSG& reply : *replies) answer += Framed(reply, request.SenderID());
            return answer;
        }
    }
    const auto script = m_scripts.find(request.MessageID());
    if (script == m_scripts.end()) return answer;
    for (std::string reply : script->second) {
        const std::int16_t sender = request.SenderID();
        std::memcpy(reply.data(), &sender, sizeof sender);
        answer += reply;
    }
    return answer;
}

bool FakeContentGateway::Serve(CLink& link) {
    if (!ReadWithin(link.socket, link.input, 0)) return false;
    while (link.input.size() >= kHeaderSize) {
        QMT_HEADER header;
        std::memcpy(&header, link.input.data(), kHeaderSize);
        if (header.nDataSize < 0) return false;
        const std::size_t size = kHeaderSize + static_cast<std::size_t>(header.nDataSize);
        if (link.input.size() < size) break;
        // The record's view needs its bytes aligned for the header.
        std::vector<std::uint32_t> aligned((size + 3) / 4);
        std::memcpy(aligned.data(), link.input.data(), size);
        link.input.erase(link.input.begin(), link.input.begin() + static_cast<std::ptrdiff_t>(size));
        std::shared_ptr<CQMMSG> request(CQMMSG(reinterpret_cast<const QMT_HEADER*>(aligned.data())).CreateCopy());
        m_requests.Add(request);
        CQMMSG asked(*request);
        const std::string answer = AnswerTo(asked);
        if (!answer.empty() && !SendAll(link.socket, answer)) return false;
    }
    return true;
}

void FakeContentGateway::Poll() {
    const platform::SocketHandle accepted = AcceptWithin(m_hListener, m_links.empty() ? kPollMicroseconds : 0);
    if (accepted != platform::kNoSocket) m_links.push_back(CLink{accepted, {}});
    for (auto link = m_links.begin(); link != m_links.end();) {
        if (Serve(*link)) {
            ++link;
            continue;
        }
        platform::CloseSocketHandle(link->socket);
        link = m_links.erase(link);
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_nLinks = static_cast<int>(m_links.size());
    }
    if (!m_links.empty()) platform::WaitForSocket(m_hListener, platform::SocketReady::Readable, kPollMicroseconds);
}

}  // namespace qmtest
