#include "tests/support/fakehttpserver.h"

#include <cstdlib>

#include "platform/clock.h"
#include "tests/support/loopback.h"

namespace qmtest {
namespace {
constexpr std::int64_t kPollMicroseconds = 2000;
constexpr char kHeaderEnd[] = "\r\n\r\n";
constexpr char kLengthField[] = "Content-Length: ";
}  // namespace

std::string FormDecoded(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            plain += ' ';
        } else if (text[i] == '%' && i + 2 < text.size()) {
            plain += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

std::size_t HttpRequestLength(const std::string& text) {
    const std::size_t end = text.find(kHeaderEnd);
    if (end == std::string::npos) return 0;
    const std::size_t field = text.find(kLengthField);
    const std::size_t length = field < end ? std::strtoul(text.c_str() + field + sizeof kLengthField - 1, nullptr, 10) : 0;
    std::size_t whole = end + sizeof kHeaderEnd - 1 + length;
    if (text.size() < whole) return 0;
    if (text.size() > whole && text[whole] == '\0') ++whole;
    return whole;
}

FakeHttpServer::FakeHttpServer(std::uint8_t lastByte, std::uint16_t port) : m_nLastByte(lastByte) {
    m_hListener = OpenServerListener(lastByte, port, m_address);
    if (m_hListener == platform::kNoSocket) return;
    m_pThread = std::make_unique<PollingThread>([this] { Poll(); });
}

FakeHttpServer::~FakeHttpServer() {
    m_pThread.reset();
    for (CLink& link : m_links) platform::CloseSocketHandle(link.socket);
    platform::CloseSocketHandle(m_hListener);
}

std::string FakeHttpServer::Host() const { return "127.0.0." + std::to_string(m_nLastByte); }

void FakeHttpServer::On(const std::string& requestLine, Reply reply, bool prefix) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts.push_back({requestLine, prefix, std::move(reply)});
}

void FakeHttpServer::Answer(Responder responder) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responder = std::move(responder);
}

int FakeHttpServer::NLinks() { return m_nLinks.load(); }

bool FakeHttpServer::WaitForRequest(std::string* request, int ms) { return m_requests.WaitForNext(request, ms); }

std::vector<std::pair<int, std::string>> FakeHttpServer::RequestLinks() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requestLinks;
}

FakeHttpServer::Reply FakeHttpServer::ReplyTo(const std::string& request) {
    const std::string line = request.substr(0, request.find("\r\n"));
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_responder)
        if (std::optional<Reply> reply = m_responder(request)) return *reply;
    for (auto script = m_scripts.rbegin(); script != m_scripts.rend(); ++script)
        if (script->prefix ? line.rfind(script->line, 0) == 0 : line == script->line) return script->reply;
    Reply missing;
    missing.bytes = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
    return missing;
}

bool FakeHttpServer::Serve(CLink& link) {
    if (link.waiting) {
        if (platform::TickCount() - link.due >= 0x80000000u) return true;  // not yet due
        link.waiting = false;
        if (!link.pending.empty() && !SendAll(link.socket, link.pending)) return false;
        link.pending.clear();
        if (link.closeAfter) return false;
    }
    if (link.stream && !Stream(link)) return false;
    if (!ReadWithin(link.socket, link.input, 0)) return false;
    std::string text(link.input.begin(), link.input.end());
    const std::size_t length = HttpRequestLength(text);
    if (length == 0) return true;
    const std::string request = text.substr(0, length);
    link.input.erase(link.input.begin(), link.input.begin() + static_cast<std::ptrdiff_t>(length));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requestLinks.emplace_back(link.number, request.substr(0, request.find("\r\n")));
    }
    m_requests.Add(request);
    const Reply reply = ReplyTo(request);
    if (reply.closeWithoutReply) return false;
    if (reply.silent) {
        link.waiting = true;
        link.due = platform::TickCount() + 0x7FFFFFFFu;
        return true;
    }
    link.pending = reply.cutAfter >= 0 ? reply.bytes.substr(0, static_cast<std::size_t>(reply.cutAfter)) : reply.bytes;
    link.closeAfter = reply.close || reply.cutAfter >= 0;
    link.stream = reply.stream;
    link.due = platform::TickCount() + reply.delayMs;
    link.waiting = true;
    return Serve(link);
}

bool FakeHttpServer::Stream(CLink& link) {
    if (link.streamed.empty() && !link.stream(&link.streamed)) return false;
    if (link.streamed.empty()) return true;
    const int count = platform::SendOnSocket(link.socket, link.streamed.data(), static_cast<int>(link.streamed.size()));
    if (count < 0) return platform::LastSocketError() == platform::kSocketWouldBlock;
    link.streamed.erase(0, static_cast<std::size_t>(count));
    return true;
}

void FakeHttpServer::Poll() {
    const platform::SocketHandle accepted = AcceptWithin(m_hListener, m_links.empty() ? kPollMicroseconds : 0);
    if (accepted != platform::kNoSocket) m_links.push_back(CLink{accepted, ++m_nTaken, {}, {}, 0, false, false, {}, {}});
    for (auto link = m_links.begin(); link != m_links.end();) {
        if (Serve(*link)) {
            ++link;
            continue;
        }
        platform::CloseSocketHandle(link->socket);
        link = m_links.erase(link);
    }
    m_nLinks.store(static_cast<int>(m_links.size()));
    if (!m_links.empty()) platform::WaitForSocket(m_hListener, platform::SocketReady::Readable, kPollMicroseconds);
}

}  // namespace qmtest
