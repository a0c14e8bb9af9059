// The messages of the touch player's requests: the handshake, connect, reconnect and subscribe
// messages, and the data requests with their subscriptions.
#include <strings.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "drivers/logitechdrv/jsonclient.h"
#include "drivers/logitechdrv/squeezeboxserver.h"
#include "platform/clock.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/timeserver.h"

namespace {

constexpr std::string_view kSubscribe = "SUBSCRIBE";
constexpr std::size_t kSubscribeDigits = 10;
constexpr std::string_view kSequence = "SEQ_NO";
constexpr std::size_t kSequenceDigits = 7;

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() && strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

// The number after the first skip characters; 0 when there is none.
int NumberAfter(const std::string& text, std::size_t skip) {
    int value = 0;
    if (text.size() > skip) std::from_chars(text.data() + skip, text.data() + text.size(), value);
    return value;
}

CJSONObject Text(const char* text) { return CJSONObject::Text(text); }

// "Mon, 28 Dec 2026 21:38:01 GMT": the controller's time moved back by its zone.
CJSONObject Timestamp() {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    CQMTime now = CTimeServer::LocalTime();
    now.AddMinutes(-CTimeServer::TimeZone() * 60);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %d %s %d %02d:%02d:%02d GMT", kDays[now.GetSystemTime().wDayOfWeek % 7], now.Day(), kMonths[(now.Month() + 11) % 12],
                  now.Year(), now.Hour(), now.Minute(), now.Second());
    return CJSONObject::Text(text);
}

}  // namespace

CJSONObject CJSONClient::ClientIdMember() const {
    if (m_clientId.IsEmpty()) return CJSONObject::Number(kNoClientId);
    return CJSONObject::Text(NarrowText(m_clientId));
}

void CJSONClient::AddClientId(CJSONObject& reply) const { reply.Add("clientId", ClientIdMember()); }

void CJSONClient::HandleBody(const char* body, std::size_t length) {
    CJSONObject messages;
    const bool parsed = messages.Parse(body, body + length);
    m_server.TraceJSONBlock(false, m_socket, std::string(body, length));
    if (!parsed) m_server.Trace("JSON CLIENT (%08X) a request body that is not JSON: answered with no replies", static_cast<unsigned>(m_socket));
    CJSONObject response = CJSONObject::Array();
    if (parsed && messages.ElementType() == CJSONObject::kArray)
        for (int i = 0; i < messages.Size() && !IsFinished(); ++i) HandleMessage(messages.KeyValue(i), response);
    if (!IsFinished()) SendResponse(response);
}

void CJSONClient::HandleMessage(const CJSONObject& message, CJSONObject& response) {
    if (message.ElementType() != CJSONObject::kObject || message.Size() == 0) return;
    const std::string first = message.Key(0);
    if (strcasecmp(first.c_str(), "id") == 0 && !message.KeyValue(0).IsNull()) {
        const CJSONObject id = message.KeyValue(0);
        HandleDataRequest(message, &id, response);
        return;
    }
    if (first == "data") {
        HandleDataRequest(message, nullptr, response);
        return;
    }
    const auto channelMember = message.Member("channel");
    if (!channelMember || channelMember->ElementType() != CJSONObject::kString) return;
    const std::string channel = channelMember->TextValue();
    const auto is = [&](const char* name) { return strcasecmp(channel.c_str(), name) == 0; };
    CJSONObject reply = CJSONObject::Object();
    if (is("/META/HANDSHAKE")) {
        const auto mac = message.Member("MAC");
        if (!mac || mac->ElementType() != CJSONObject::kString) return;
        m_clientId.Format("%d", static_cast<int>(platform::TickCount()));
        AddClientId(reply);
        reply.Add("supportedConnectionTypes", CJSONObject::Array().Append(Text("long-polling")).Append(Text("streaming")));
        reply.Add("version", Text("1.0"));
        reply.Add("channel", *channelMember);
        reply.Add("advice", CJSONObject::Object().Add("interval", CJSONObject::Number(5000)).Add("reconnect", Text("retry")));
        reply.Add("successful", CJSONObject::Boolean(true));
    } else if (is("/META/RECONNECT")) {
        reply.Add("timestamp", Timestamp());
        reply.Add("error", Text("invalid clientId"));
        reply.Add("channel", *channelMember);
        reply.Add("advice", CJSONObject::Object().Add("interval", CJSONObject::Number(0)).Add("reconnect", Text("handshake")));
        reply.Add("successful", CJSONObject::Boolean(false));
    } else if (is("/META/CONNECT")) {
        reply.Add("timestamp", Timestamp());
        AddClientId(reply);
        reply.Add("channel", *channelMember);
        reply.Add("successful", CJSONObject::Boolean(true));
        // The stream's header goes once: a second one inside the chunks would break the stream.
        if (!m_bStreaming) SendStreamHeader();
        m_bStreaming = true;
    } else if (is("/META/SUBSCRIBE")) {
        const auto subscription = message.Member("subscription");
        if (!subscription || subscription->ElementType() != CJSONObject::kString) return;
        AddClientId(reply);
        reply.Add("channel", *channelMember);
        reply.Add("subscription", *subscription);
        reply.Add("successful", CJSONObject::Boolean(true));
    } else {
        return;
    }
    response.Append(std::move(reply));
}

void CJSONClient::HandleDataRequest(const CJSONObject& message, const CJSONObject* requestId, CJSONObject& response) {
    const CJSONObject data = message.Member("data").value_or(CJSONObject());
    const auto holds = [&](const char* key) { return data.Member(key) ? data.Member(key) : message.Member(key); };
    const auto request = holds("request");
    const auto responseChannel = holds("response");
    if (!request || !responseChannel || responseChannel->ElementType() != CJSONObject::kString) return;
    CJSONObject reply = CJSONObject::Object();
    AddClientId(reply);
    if (requestId)
        reply.Add("id", requestId->ElementType() == CJSONObject::kNumber ? *requestId : CJSONObject::Number(std::strtoll(requestId->TextValue().c_str(), nullptr, 10)));
    reply.Add("channel", CJSONObject::Text(message.Member("channel").value_or(CJSONObject()).TextValue()));
    reply.Add("successful", CJSONObject::Boolean(true));
    response.Append(std::move(reply));
    // "/<client id>/slim/...": the client that streams the answer.
    const std::string channel = responseChannel->TextValue();
    const std::size_t first = channel.find('/');
    const std::size_t second = first == std::string::npos ? std::string::npos : channel.find('/', first + 1);
    if (second == std::string::npos) return;
    const std::string target = channel.substr(first + 1, second - first - 1);
    // Only a connection from the requester's own address is given the answer.
    CJSONClient* client = m_server.FindJSONClient(CQMString(target.c_str()));
    if (client && client->Peer().address == m_peer.address) client->AddRequest(message);
    else if (client) m_server.Trace("JSON CLIENT (%08X) a request for client %s from another address: not delivered", static_cast<unsigned>(m_socket), target.c_str());
}

void CJSONClient::AddRequest(const CJSONObject& message) {
    m_pending.push_back(message);
    const CJSONObject data = message.KeyValue(1);
    if (data.ElementType() != CJSONObject::kObject || data.Size() <= 1) return;
    const CJSONObject requestArray = data.KeyValue(0);
    const std::string playerId = requestArray.KeyValue(0).TextValue();
    const CJSONObject commands = requestArray.KeyValue(1);
    int interval = 0;
    for (int i = 1; i < commands.Size(); ++i) {
        const std::string element = commands.KeyValue(i).TextValue();
        if (StartsWithNoCase(element, kSubscribe)) interval = NumberAfter(element, kSubscribeDigits);
        else if (StartsWithNoCase(element, kSequence)) m_server.SetPlayerSequence(playerId, m_peer, NumberAfter(element, kSequenceDigits));
    }
    if (interval <= 0) return;
    m_repeats.remove_if([&](const CRepeatQuery& query) { return query.request.IsEqualTo(message); });
    m_repeats.emplace_back();
    m_repeats.back().interval = interval;
    m_repeats.back().request = message;
}
