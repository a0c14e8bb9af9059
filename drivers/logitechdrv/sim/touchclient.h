// Simulated device: the user interface of the touch player, a client of the music server's JSON
// port, on one TCP connection from its own loopback address (127.0.0.2, .3, ...) to the server at
// 127.0.0.1. It POSTs HTTP requests whose bodies are JSON arrays of Bayeux messages: a handshake
// with its "MAC", connect, reconnect, subscribe, and data requests ({"id", "data": {"request":
// [player id, command array], "response": "/<client id>/slim/..."}, "channel"}) whose command
// arrays may hold "subscribe:<seconds>" and "seq_no:<n>" elements. Its answers come back as HTTP
// responses with a Content-Length, or, once a connect made the connection stream, as a chunked
// response: one header, then chunks of "<hex size>\r\n", the JSON and "\r\n". Every body and
// chunk it reads is parsed, the members kept in their order.
#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/socket.h"

namespace qmtest {

class TouchClient {
public:
    using Json = nlohmann::ordered_json;
    struct Response {
        std::string header;
        std::string body;
        Json json;  // discarded when the body did not parse
    };

    // The interface at 127.0.0.(2 + index), the server's JSON port at 127.0.0.1:port.
    TouchClient(int index, std::uint16_t port);
    ~TouchClient();
    TouchClient(const TouchClient&) = delete;
    TouchClient& operator=(const TouchClient&) = delete;
    bool IsOpen() const { return m_socket != platform::kNoSocket; }

    // The messages it sends.
    static Json Handshake(const std::string& mac);
    static Json HandshakeWithoutMAC();
    static Json Connect(const std::string& clientId);
    static Json Reconnect(const std::string& clientId);
    static Json Subscribe(const std::string& clientId, const std::string& subscription);
    // A data request for the player, its answer to stream on the connection of streamClientId.
    static Json Request(int id, const std::string& streamClientId, const std::string& playerId, const Json& commands);

    // One POST of the messages in pieces segments (1: whole).
    void Post(const Json& messages, int pieces = 1);
    // Two POSTs in one segment.
    void PostTwo(const Json& first, const Json& second);
    // A POST of any body, announcing the given Content-Length (none: no such header line).
    void PostRaw(const std::string& body, std::optional<std::string> announcedLength);
    // Bytes as they are, no request around them.
    void SendRaw(const std::string& bytes) { SendAll(bytes); }

    // The next HTTP response with a Content-Length, within ms of real time.
    std::optional<Response> ReadResponse(int ms = 5000);
    // The chunked response's header, then its chunks, each parsed.
    std::optional<std::string> ReadStreamHeader(int ms = 5000);
    std::optional<Json> ReadChunk(int ms = 5000);
    // Whether the server closed the connection within ms of real time.
    bool ClosedByServer(int ms = 5000);

private:
    static std::string PostText(const std::string& body, const std::optional<std::string>& announcedLength);
    void SendAll(const std::string& bytes);
    // Reads until done says so; false when the time ran out or the server closed first.
    bool ReadUntil(const std::function<bool()>& done, int ms);
    std::optional<std::string> TakeHeader(int ms);

    platform::SocketHandle m_socket = platform::kNoSocket;
    std::string m_bytes;
    bool m_bClosed = false;
};

}  // namespace qmtest
