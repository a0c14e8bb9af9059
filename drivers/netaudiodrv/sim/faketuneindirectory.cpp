/*
 * Answers a radio directory's requests from two tables its user fills: pages, asked for by
 * absolute URL with a partner and serial, and files, asked for by plain path. The server's
 * callback gives every request to Answer, which hands plain ones to AnswerFile and takes the
 * others apart, records them and looks up their page. One mutex guards both tables and the record.
 * The static helpers only build strings and touch no shared state.
 */
#include "drivers/netaudiodrv/sim/faketuneindirectory.h"

namespace qmtest {

FakeTuneInDirectory::FakeTuneInDirectory(std::uint8_t lastByte) : m_server(lastByte) {
    m_server.Answer([this](const std::string& request) { return Answer(request); });
}

void FakeTuneInDirectory::Serve(const std::string& path, const std::string& opml) {
    FakeHttpServer::Reply reply;
    reply.bytes = "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                  std::to_string(opml.size()) + "\r\n\r\n" + opml;
    ServeReply(path, reply);
}

// The path is the key Answer cuts out of a request: no leading slash, any query included. Serving
// a path again replaces its reply.
void FakeTuneInDirectory::ServeReply(const std::string& path, FakeHttpServer::Reply reply) {
    std::lock_guard lock(m_mutex);
    m_pages[path] = std::move(reply);
}

void FakeTuneInDirectory::ServeFile(const std::string& path, const std::string& text) {
    FakeHttpServer::Reply reply;
    reply.bytes = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(text.size()) + "\r\n\r\n" + text;
    ServeFileReply(path, reply);
}

// Files have their own table, so the same path can be both a page and a file with different
// replies.
void FakeTuneInDirectory::ServeFileReply(const std::string& path, FakeHttpServer::Reply reply) {
    std::lock_guard lock(m_mutex);
    m_files[path] = std::move(reply);
}

std::optional<FakeHttpServer::Reply> FakeTuneInDirectory::AnswerFile(const std::string& request) {
    const std::size_t lineEnd = request.find("\r\n");
    const std::size_t version = request.rfind(" HTTP/1.1", lineEnd);
    // The path starts at 5, behind "GET /"; a version found before that would make the length
    // below wrap around.
    if (lineEnd == std::string::npos || version == std::string::npos || version < 5) return std::nullopt;
    const std::string path = request.substr(5, version - 5);
    // The CR LF on both sides makes the whole line match, so a host that merely begins with this
    // one is turned down.
    if (request.find("\r\nHost: " + Host() + "\r\n") == std::string::npos) return std::nullopt;
    std::lock_guard lock(m_mutex);
    const auto file = m_files.find(path);
    if (file == m_files.end()) return std::nullopt;
    return file->second;
}

std::vector<FakeTuneInDirectory::CRequest> FakeTuneInDirectory::Requests() {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

// Nothing for a request of another form: the server's "404 Not Found".
std::optional<FakeHttpServer::Reply> FakeTuneInDirectory::Answer(const std::string& request) {
    // This has to come before the lock below: AnswerFile takes the same mutex, which is not
    // recursive.
    if (request.compare(0, 5, "GET /") == 0) return AnswerFile(request);
    const std::string prefix = "GET http://" + Host() + "/";
    const std::size_t lineEnd = request.find("\r\n");
    if (request.compare(0, prefix.size(), prefix) != 0 || lineEnd == std::string::npos) return std::nullopt;
    const std::string line = request.substr(0, lineEnd);
    constexpr std::string_view kVersion = " HTTP/1.1";
    // The size check keeps prefix and version from overlapping, which would make the target's
    // length wrap around.
    if (line.size() < prefix.size() + kVersion.size() || line.compare(line.size() - kVersion.size(), kVersion.size(), kVersion) != 0)
        return std::nullopt;
    const std::string target = line.substr(prefix.size(), line.size() - prefix.size() - kVersion.size());
    // "Browse.ashx?c=music&partnerId=ab&serial=cd" gives the path "Browse.ashx?c=music", the
    // partner "ab" and the serial "cd"; 11 and 8 are the lengths of the two markers.
    const std::size_t partner = target.rfind("&partnerId=");
    const std::size_t serial = target.rfind("&serial=");
    if (partner == std::string::npos || serial == std::string::npos || serial < partner) return std::nullopt;
    CRequest taken;
    taken.path = target.substr(0, partner);
    taken.partnerId = target.substr(partner + 11, serial - partner - 11);
    taken.serial = target.substr(serial + 8);
    const std::size_t host = request.find("\r\nHost: ");
    if (host != std::string::npos) taken.hostLine = request.substr(host + 8, request.find("\r\n", host + 2) - host - 8);
    std::lock_guard lock(m_mutex);
    // Recorded before the host is compared, so a request with another Host line, or none, gets no
    // page but still shows in Requests(). Plain requests are not recorded.
    m_requests.push_back(taken);
    if (taken.hostLine != Host()) return std::nullopt;
    const auto page = m_pages.find(taken.path);
    if (page == m_pages.end()) return std::nullopt;
    return page->second;
}

std::string FakeTuneInDirectory::Document(const std::string& title, const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<opml version=\"1\">\r\n<head>\r\n<title>" + title +
           "</title>\r\n<status>200</status>\r\n</head>\r\n<body>\r\n" + body + "</body>\r\n</opml>\r\n";
}

// The texts go in as they stand, so the caller writes "&" and quotes as XML entities. An empty key
// leaves the attribute out.
std::string FakeTuneInDirectory::Link(const std::string& text, const std::string& url, const std::string& key) {
    return "<outline type=\"link\" text=\"" + text + "\" URL=\"" + url + "\"" + (key.empty() ? "" : " key=\"" + key + "\"") + "/>\r\n";
}

std::string FakeTuneInDirectory::Audio(const std::string& text, const std::string& url, const std::string& attributes) {
    return "<outline type=\"audio\" text=\"" + text + "\" URL=\"" + url + "\"" + attributes + "/>\r\n";
}

std::string FakeTuneInDirectory::Text(const std::string& text) { return "<outline text=\"" + text + "\"/>\r\n"; }

std::string FakeTuneInDirectory::Station(const std::string& text,
                                         const std::vector<std::pair<std::string, std::string>>& properties) {
    std::string body = "<outline type=\"object\" text=\"" + text + "\">\r\n<station>\r\n";
    for (const auto& [name, value] : properties) body += "<" + name + ">" + value + "</" + name + ">\r\n";
    return body + "</station>\r\n</outline>\r\n";
}

}  // namespace qmtest
