#include <string_view>

#include "common/addresstext.h"
#include "common/connectstatus.h"
#include "common/httpreply.h"
#include "common/networkutilities.h"
#include "common/qmserver.h"
#include "common/servicehost.h"
#include "common/servicelink.h"
#include "platform/tcpsocket.h"

// The address server: an HTTP exchange that tells a remote client where its controller is.

namespace {
constexpr int kReplySize = 2000;
constexpr std::uint32_t kReplyTimeoutMs = 30000;
// The data line is the one after the last line break that starts this far before the end.
constexpr std::size_t kDataLineMargin = 10;
constexpr std::size_t kShownReplyLength = 40;
constexpr int kFieldCount = 8;

CQMString Text(std::string_view text) {
    CQMString result;
    result.CopyFrom(text.data(), text.data() + text.size());
    return result;
}

// The data line of the reply, without line feeds at either end; false when there is none.
bool FindDataLine(std::string_view reply, std::string_view& line) {
    if (reply.size() < kDataLineMargin) return false;
    std::size_t breakAt = reply.rfind("\r\n", reply.size() - kDataLineMargin);
    if (breakAt == std::string_view::npos) return false;
    line = reply.substr(breakAt + 2);
    line = line.substr(0, line.find("\r\n"));
    while (!line.empty() && line.front() == '\n') line.remove_prefix(1);
    while (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    return true;
}

std::string_view View(CQMString& text) {
    text.ConvertTochar();
    return std::string_view(static_cast<const char*>(text), static_cast<std::size_t>(text.GetLength()));
}
}  // namespace

CQMString CQMServer::ExtractField(char separator, CQMString& text) {
    int at = text.Find(separator);
    if (at < 0) return text;
    CQMString field = text.Left(at);
    text = text.Mid(at + 1, text.GetLength() - at - 1);
    return field;
}

int CQMServer::LookupAddress(CConnectStatus* status, const CQMString& systemName, int alternative,
                             platform::SocketAddress& address, CQMString& challenge) {
    Status(status, CQMString("Connecting to Address Server..."));
    platform::SocketHandle socket = m_pServiceLink->OpenServiceLink(AddressServerPort());
    if (socket == platform::kNoSocket) {
        Status(status, CQMString("ERROR: Cannot connect to Address Server"));
        return 0;
    }
    Status(status, CQMString("Connected to Address Server OK"));
    CQMString addressText;
    CQMString portText;
    std::uint8_t bytes[4] = {};
    std::uint16_t port = 0;
    // The texts were checked by the query; read again here, they cannot fail.
    if (!QueryAddressServer(socket, systemName, alternative, addressText, portText, challenge, status) ||
        !ParseDottedQuad(View(addressText), bytes) || !ParsePortText(View(portText), port)) {
        Status(status, CQMString("Done"));
        CloseSocket(socket);
        return 0;
    }
    CloseSocket(socket);
    challenge.ConvertTochar();
    CQMString found(CQMSTRING_CHAR);
    found.Format("Found system at: %s:%s Challenge: %s", static_cast<const char*>(addressText),
                 static_cast<const char*>(portText), static_cast<const char*>(challenge));
    Status(status, found);
    address = platform::MakeSocketAddress(bytes[0], bytes[1], bytes[2], bytes[3], port);
    Status(status, CQMString("Found system OK"));
    return 1;
}

int CQMServer::QueryAddressServer(platform::SocketHandle socket, const CQMString& systemName, int alternative,
                                  CQMString& address, CQMString& port, CQMString& challenge, CConnectStatus* status) {
    CQMString name(systemName);
    name.ConvertTochar();
    CQMString body(CQMSTRING_CHAR);
    body.Format("USERNAME=%s", static_cast<const char*>(name));
    CQMString host = ServiceHostName();
    CQMString header(CQMSTRING_CHAR);
    header.Format("POST /cgi-bin/getaddr.pl HTTP/1.0\r\nUser-Agent: Quillmont\r\nHost: %s\r\nContent-Length: %d\r\n"
                  "Cache-Control: no-cache\r\n\r\n",
                  static_cast<const char*>(host), body.GetLength());
    if (!m_pServiceLink->SendServiceText(socket, header) || !m_pServiceLink->SendServiceText(socket, body)) return 0;

    Status(status, CQMString("Waiting from response from Address Server..."));
    std::string received;
    if (ReceiveAddressReply(socket, &received, status) < 0) return 0;
    const std::string_view reply(received);
    if (reply.find("200 OK") == std::string_view::npos) {
        Status(status, CQMString("Error, Returned:"));
        Status(status, Text(reply.substr(0, kShownReplyLength)));
        return 0;
    }
    std::string_view line;
    if (!FindDataLine(reply, line)) {
        Status(status, CQMString("Error: Cant find data"));
        return 0;
    }

    CQMString fields[kFieldCount];
    int fieldCount = 0;
    for (CQMString rest = Text(line); fieldCount < kFieldCount;) {
        bool last = rest.Find('|') < 0;
        fields[fieldCount++] = ExtractField('|', rest);
        if (last) break;
    }
    if (fieldCount < 2 || fields[1] != name) {
        Status(status, CQMString("Public Port Closed"));
        return 0;
    }
    address = fields[alternative ? 5 : 3];
    port = fields[alternative ? 6 : 4];
    std::uint8_t bytes[4];
    std::uint16_t portNumber = 0;
    if (fieldCount < kFieldCount || !ParseDottedQuad(View(address), bytes) || !ParsePortText(View(port), portNumber)) {
        Status(status, CQMString("Error: Bad data from Address Server"));
        return 0;
    }
    challenge = fields[7];
    return 1;
}

// Reads until the reply has ended (its Content-Length) or the server closed the link, the reply
// is as large as it may be or no byte came for the time-out: the count of bytes, or -1 when the
// read failed or the caller stopped it.
int CQMServer::ReceiveAddressReply(platform::SocketHandle socket, std::string* reply, CConnectStatus* status) {
    bool stopped = false;
    const bool ended = ReadHTTPReply(socket, nullptr, kReplyTimeoutMs, kReplySize, reply,
                                     [&] { return stopped = status && !status->KeepGoing(); });
    if (stopped) return -1;
    if (!ended && platform::SocketBytesWaiting(socket) < 0) {
        Status(status, CQMString("Error: while recv()"));
        return -1;
    }
    if (!ended) {
        CQMString text;
        text.Format("TimeOut Got %d Bytes", static_cast<int>(reply->size()));
        Status(status, text);
    }
    return static_cast<int>(reply->size());
}
