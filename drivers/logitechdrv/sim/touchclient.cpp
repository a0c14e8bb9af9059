/*
 * Drives one TCP connection to the music server: the static builders make Bayeux messages, the
 * posting methods wrap them in HTTP and write them out, and the reading methods take the answers
 * apart. What arrives is appended to m_bytes, and the readers cut complete headers, bodies and
 * chunks off its front, so bytes received beyond one answer wait there for the next call. The
 * stream header has to be taken before the first chunk, since both come from that same front. A
 * builder returns a single message object and Post sends its argument as given, so the caller puts
 * messages into an array.
 */
#include "drivers/logitechdrv/sim/touchclient.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace qmtest {

namespace {

constexpr std::string_view kHeaderEnd = "\r\n\r\n";

}  // namespace

// Port 0 lets the system choose the local port, while the address tells the clients apart: index 1
// connects from 127.0.0.3. On failure m_socket stays kNoSocket, so IsOpen is false, sends do
// nothing and reads fail without waiting.
TouchClient::TouchClient(int index, std::uint16_t port) {
    platform::SocketHandle socket = platform::OpenStreamSocket();
    if (socket == platform::kNoSocket || !platform::BindSocket(socket, platform::MakeSocketAddress(127, 0, 0, static_cast<std::uint8_t>(2 + index), 0)) ||
        !platform::ConnectSocket(socket, platform::MakeSocketAddress(127, 0, 0, 1, port))) {
        platform::CloseSocketHandle(socket);
        return;
    }
    // Without this, small writes could be held back and merged, undoing the separate pieces of
    // Post.
    platform::SetSocketNoDelay(socket, true);
    m_socket = socket;
}

TouchClient::~TouchClient() {
    if (m_socket != platform::kNoSocket) platform::CloseSocketHandle(m_socket);
}

TouchClient::Json TouchClient::Handshake(const std::string& mac) {
    Json message = HandshakeWithoutMAC();
    message["MAC"] = mac;
    return message;
}

TouchClient::Json TouchClient::HandshakeWithoutMAC() {
    return Json{{"channel", "/meta/handshake"}, {"version", "1.0"}, {"supportedConnectionTypes", {"streaming"}}};
}

TouchClient::Json TouchClient::Connect(const std::string& clientId) {
    return Json{{"channel", "/meta/connect"}, {"clientId", clientId}, {"connectionType", "streaming"}};
}

TouchClient::Json TouchClient::Reconnect(const std::string& clientId) {
    return Json{{"channel", "/meta/reconnect"}, {"clientId", clientId}, {"connectionType", "streaming"}};
}

TouchClient::Json TouchClient::Subscribe(const std::string& clientId, const std::string& subscription) {
    return Json{{"channel", "/meta/subscribe"}, {"clientId", clientId}, {"subscription", subscription}};
}

TouchClient::Json TouchClient::Request(int id, const std::string& streamClientId, const std::string& playerId, const Json& commands) {
    // The first command names the response channel: ["status", "-"] for client "ab" gives
    // "/ab/slim/status". An empty array or a first element that isn't a string gives
    // "/ab/slim/request".
    const std::string what = commands.empty() || !commands[0].is_string() ? "request" : commands[0].get<std::string>();
    Json data{{"request", Json::array({playerId, commands})}, {"response", "/" + streamClientId + "/slim/" + what}};
    return Json{{"id", id}, {"data", data}, {"channel", "/slim/request"}};
}

std::string TouchClient::PostText(const std::string& body, const std::optional<std::string>& announcedLength) {
    std::string text = "POST /cometd HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/json\r\n";
    if (announcedLength) text += "Content-Length: " + *announcedLength + "\r\n";
    return text + "\r\n" + body;
}

// One send may accept just part of the bytes, hence the loop. A failed send ends it silently, so
// callers learn nothing of it here.
void TouchClient::SendAll(const std::string& bytes) {
    std::size_t sent = 0;
    while (IsOpen() && sent < bytes.size()) {
        const int n = platform::SendOnSocket(m_socket, bytes.data() + sent, static_cast<int>(bytes.size() - sent));
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

void TouchClient::Post(const Json& messages, int pieces) {
    const std::string body = messages.dump();
    const std::string text = PostText(body, std::to_string(body.size()));
    // The added 1 covers the division's remainder and keeps the step above zero: 100 bytes in 3
    // pieces go out as 34, 34 and 32. Very short texts may need fewer pieces than asked for.
    const std::size_t step = text.size() / static_cast<std::size_t>(pieces < 1 ? 1 : pieces) + 1;
    for (std::size_t at = 0; at < text.size(); at += step) {
        SendAll(text.substr(at, step));
        // Each piece its own segment: the server reads what arrived before the next is sent.
        if (at + step < text.size()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void TouchClient::PostTwo(const Json& first, const Json& second) {
    const std::string a = first.dump(), b = second.dump();
    SendAll(PostText(a, std::to_string(a.size())) + PostText(b, std::to_string(b.size())));
}

void TouchClient::PostRaw(const std::string& body, std::optional<std::string> announcedLength) { SendAll(PostText(body, announcedLength)); }

// The condition is tested before the socket is touched, so buffered bytes can satisfy it even
// after a close or with no time left.
bool TouchClient::ReadUntil(const std::function<bool()>& done, int ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (!IsOpen() || m_bClosed || std::chrono::steady_clock::now() >= deadline) return false;
        if (platform::WaitForSocket(m_socket, platform::SocketReady::Readable, 10000) <= 0) continue;
        char bytes[4096];
        const int n = platform::ReceiveOnSocket(m_socket, bytes, sizeof bytes);
        // An error counts as a close too, and the flag is never reset.
        if (n <= 0) {
            m_bClosed = true;
            return done();
        }
        m_bytes.append(bytes, static_cast<std::size_t>(n));
    }
    return true;
}

std::optional<std::string> TouchClient::TakeHeader(int ms) {
    if (!ReadUntil([&] { return m_bytes.find(kHeaderEnd) != std::string::npos; }, ms)) return std::nullopt;
    const std::size_t end = m_bytes.find(kHeaderEnd) + kHeaderEnd.size();
    std::string header = m_bytes.substr(0, end);
    m_bytes.erase(0, end);
    return header;
}

std::optional<TouchClient::Response> TouchClient::ReadResponse(int ms) {
    std::optional<std::string> header = TakeHeader(ms);
    if (!header) return std::nullopt;
    const std::size_t field = header->find("Content-Length: ");
    if (field == std::string::npos) return std::nullopt;
    // 16 is the length of "Content-Length: "; the number's parsing stops at the line end.
    const std::size_t length = std::strtoul(header->c_str() + field + 16, nullptr, 10);
    // The body gets a fresh ms after the header, so a call can take about twice that time.
    if (!ReadUntil([&] { return m_bytes.size() >= length; }, ms)) return std::nullopt;
    Response response{*header, m_bytes.substr(0, length), {}};
    m_bytes.erase(0, length);
    // With exceptions off, a bad body yields a discarded value, and the response is still
    // returned.
    response.json = Json::parse(response.body, nullptr, false);
    return response;
}

std::optional<std::string> TouchClient::ReadStreamHeader(int ms) { return TakeHeader(ms); }

std::optional<TouchClient::Json> TouchClient::ReadChunk(int ms) {
    if (!ReadUntil([&] { return m_bytes.find("\r\n") != std::string::npos; }, ms)) return std::nullopt;
    const std::size_t line = m_bytes.find("\r\n");
    char* end = nullptr;
    const std::size_t size = std::strtoul(m_bytes.c_str(), &end, 16);
    // The hex digits must reach right up to the line end, so a size followed by anything else is
    // refused.
    if (end != m_bytes.c_str() + line) return std::nullopt;
    // Size line, its line end, data and closing line end: "1a" gives 2 + 2 + 26 + 2 = 32 bytes.
    // Nothing is erased before all of them are there, so a call that timed out can be repeated.
    const std::size_t whole = line + 2 + size + 2;
    if (!ReadUntil([&] { return m_bytes.size() >= whole; }, ms)) return std::nullopt;
    if (m_bytes.compare(whole - 2, 2, "\r\n") != 0) return std::nullopt;
    Json chunk = Json::parse(m_bytes.substr(line + 2, size), nullptr, false);
    // Erased before the parse result is checked, so a chunk that isn't JSON, such as the empty
    // last one, is consumed although nullopt is returned.
    m_bytes.erase(0, whole);
    if (chunk.is_discarded()) return std::nullopt;
    return chunk;
}

bool TouchClient::ClosedByServer(int ms) {
    // A condition that is never true keeps reading until the close or the deadline; data arriving
    // meanwhile stays buffered for later reads.
    ReadUntil([] { return false; }, ms);
    return m_bClosed;
}

}  // namespace qmtest
