// The touch player's JSON connection: its requests cut by their Content-Length, and its replies
// sent as HTTP responses or, once it streams, as chunks.
#include "drivers/logitechdrv/jsonclient.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "drivers/logitechdrv/squeezeboxserver.h"

namespace {

constexpr std::string_view kLengthField = "Content-Length:";
constexpr std::string_view kHeaderEnd = "\r\n\r\n";

const char* const kCommonHeader =
    "HTTP/1.1 200 OK\r\n"
    "Server: KEVA Controller\r\n"
    "Cache-Control: no-cache\r\n"
    "Pragma: no-cache\r\n";

}  // namespace

CJSONClient::Cut CJSONClient::CutRequest(std::string_view held, std::size_t capacity, Request* request) {
    const std::size_t end = held.find(kHeaderEnd);
    if (end == std::string_view::npos) return Cut::kIncomplete;
    const std::string_view header = held.substr(0, end + kHeaderEnd.size());
    const std::size_t field = header.find(kLengthField);
    if (field == std::string_view::npos) return Cut::kBad;
    // An unsigned decimal, spaces around it, and the end of its line.
    std::size_t at = field + kLengthField.size();
    while (at < header.size() && header[at] == ' ') ++at;
    std::size_t length = 0;
    const auto [stop, error] = std::from_chars(header.data() + at, header.data() + header.size(), length);
    if (error != std::errc() || stop == header.data() + at) return Cut::kBad;
    std::size_t after = static_cast<std::size_t>(stop - header.data());
    while (after < header.size() && header[after] == ' ') ++after;
    if (header.compare(after, 2, "\r\n") != 0) return Cut::kBad;
    if (length > capacity || header.size() > capacity - length) return Cut::kBad;
    request->headerBytes = header.size();
    request->bodyBytes = length;
    return held.size() < header.size() + length ? Cut::kIncomplete : Cut::kWhole;
}

CJSONClient::CJSONClient(CSqueezeBoxServer& server, platform::SocketHandle socket, const platform::SocketAddress& peer)
    : m_server(server), m_socket(socket), m_peer(peer), m_buffer(new char[kBufferBytes]()) {
    platform::SetSocketNonBlocking(m_socket, true);
}

CJSONClient::~CJSONClient() {
    if (m_socket != platform::kNoSocket) platform::CloseSocketHandle(m_socket);
}

int CJSONClient::Poll() {
    if (IsFinished()) return 1;
    if (m_poll.Elapsed() > kPollMs) {
        for (CRepeatQuery& query : m_repeats)
            if (query.IsDue() && !IsFinished()) {
                Answer(query.request);
                query.timer.Restart();
            }
        m_poll.Restart();
        if (m_send.Elapsed() > kIdleMs && m_receive.Elapsed() > kIdleMs) {
            Close("No Activity");
            return 1;
        }
    }
    std::vector<CJSONObject> pending;
    pending.swap(m_pending);
    for (const CJSONObject& message : pending)
        if (!IsFinished()) Answer(message);
    if (IsFinished()) return 1;
    if (platform::WaitForSocket(m_socket, platform::SocketReady::Readable, 1000) <= 0) return 0;
    if (Receive()) TakeRequests();
    return 1;
}

bool CJSONClient::Receive() {
    // The buffer keeps room for a terminating zero.
    const std::size_t room = kBufferBytes - 1 - m_nReceived;
    const int n = room == 0 ? 0 : platform::ReceiveOnSocket(m_socket, m_buffer.get() + m_nReceived, static_cast<int>(room));
    if (n < 0 && platform::LastSocketError() == platform::kSocketWouldBlock) return false;
    if (n <= 0) {
        Close(room == 0 ? "the receive buffer is full without a whole request" : "closed by the peer");
        return false;
    }
    m_nReceived += static_cast<std::size_t>(n);
    m_buffer[m_nReceived] = 0;
    m_receive.Restart();
    return true;
}

void CJSONClient::TakeRequests() {
    while (!IsFinished()) {
        Request request;
        switch (CutRequest(std::string_view(m_buffer.get(), m_nReceived), kBufferBytes - 1, &request)) {
        case Cut::kBad:
            Close("a request without a usable Content-Length");
            return;
        case Cut::kIncomplete:
            if (m_nReceived == kBufferBytes - 1) Close("the receive buffer is full without a whole request");
            return;
        case Cut::kWhole:
            break;
        }
        HandleBody(m_buffer.get() + request.headerBytes, request.bodyBytes);
        const std::size_t taken = request.headerBytes + request.bodyBytes;
        std::memmove(m_buffer.get(), m_buffer.get() + taken, m_nReceived - taken);
        m_nReceived -= taken;
        m_buffer[m_nReceived] = 0;
    }
}

void CJSONClient::Close(const char* why) {
    if (m_socket == platform::kNoSocket) return;
    m_server.Trace("JSON CLIENT (%08X) %s", static_cast<unsigned>(m_socket), why);
    platform::CloseSocketHandle(m_socket);
    m_socket = platform::kNoSocket;
}

bool CJSONClient::SendBytes(const std::string& bytes) {
    std::size_t sent = 0;
    while (!IsFinished() && sent < bytes.size()) {
        const int n = platform::SendOnSocket(m_socket, bytes.data() + sent, static_cast<int>(bytes.size() - sent));
        if (n < 0 && platform::LastSocketError() == platform::kSocketWouldBlock) {
            // A full send buffer on the non-blocking socket: wait for room rather than lose the rest.
            if (platform::WaitForSocket(m_socket, platform::SocketReady::Writable, 1000000) > 0) continue;
        }
        if (n <= 0) {
            Close("send failed");
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    m_send.Restart();
    return !IsFinished();
}

std::string CJSONClient::TimeToServe() const {
    char text[64];
    std::snprintf(text, sizeof text, "X-Time-To-Serv: %0.16f", m_poll.Elapsed() / 1000.0);
    return text;
}

void CJSONClient::SendResponse(const CJSONObject& response) {
    const std::string json = response.Write();
    if (m_bStreaming) SendChunk(json);
    else SendHTTP(json);
}

void CJSONClient::SendHTTP(const std::string& json) {
    char length[48];
    std::snprintf(length, sizeof length, "Content-Length: %d\r\n", static_cast<int>(json.size()));
    const std::string header = std::string(kCommonHeader) + length + "Content-Type: application/json\r\nExpires: -1\r\n" + TimeToServe() + "\r\n\r\n";
    m_server.TraceJSONBlock(true, m_socket, json);
    if (SendBytes(header)) SendBytes(json);
}

void CJSONClient::SendStreamHeader() {
    m_server.TraceJSONBlock(true, m_socket, "");
    SendBytes(std::string(kCommonHeader) + "Transfer-Encoding: chunked\r\nContent-Type: application/json\r\nExpires: -1\r\n" + TimeToServe() + "\r\n\r\n");
}

void CJSONClient::SendChunk(const std::string& json) {
    char size[16];
    std::snprintf(size, sizeof size, "%X\r\n", static_cast<unsigned>(json.size()));
    m_server.TraceJSONBlock(true, m_socket, json);
    SendBytes(size + json + "\r\n");
}
