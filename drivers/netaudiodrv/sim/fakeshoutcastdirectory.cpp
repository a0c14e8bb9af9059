#include "drivers/netaudiodrv/sim/fakeshoutcastdirectory.h"

#include <cstdlib>
#include <optional>

namespace qmtest {
namespace {

FakeHttpServer::Reply Http(const std::string& status, const std::string& type, const std::string& body) {
    FakeHttpServer::Reply reply;
    reply.bytes = "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
                  "\r\nConnection: close\r\n\r\n" + body;
    reply.close = true;
    return reply;
}

std::string JsonText(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

FakeShoutcastDirectory::FakeShoutcastDirectory(std::string key) : m_key(std::move(key)) {
    m_server.Answer([this](const std::string& request) -> std::optional<FakeHttpServer::Reply> {
        return Answer(request.substr(0, request.find("\r\n")));
    });
}

void FakeShoutcastDirectory::AddGenre(int id, const std::string& name, int parentId) {
    std::lock_guard lock(m_mutex);
    m_genres.push_back({id, name, parentId});
}

void FakeShoutcastDirectory::AddStation(const std::string& genre, int id, const std::string& xmlName) {
    std::lock_guard lock(m_mutex);
    m_stations.push_back({genre, id, xmlName});
}

void FakeShoutcastDirectory::SetStreams(int stationId, std::vector<std::string> addresses) {
    std::lock_guard lock(m_mutex);
    m_streams.emplace_back(stationId, std::move(addresses));
}

void FakeShoutcastDirectory::FailNext(int requests) {
    std::lock_guard lock(m_mutex);
    m_nFailures = requests;
}

void FakeShoutcastDirectory::AnswerWithoutGenresNext(int requests) {
    std::lock_guard lock(m_mutex);
    m_nWithoutGenres = requests;
}

std::vector<std::string> FakeShoutcastDirectory::RequestLines() {
    std::vector<std::string> lines;
    for (const auto& [link, line] : m_server.RequestLinks()) lines.push_back(line);
    return lines;
}

std::string FakeShoutcastDirectory::QueryValue(const std::string& requestLine, const std::string& key) {
    const std::size_t query = requestLine.find('?');
    if (query == std::string::npos) return {};
    const std::size_t end = requestLine.find(' ', query);
    const std::string text = requestLine.substr(query + 1, end == std::string::npos ? std::string::npos : end - query - 1);
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t next = text.find('&', at);
        if (next == std::string::npos) next = text.size();
        const std::string pair = text.substr(at, next - at);
        if (pair.compare(0, key.size() + 1, key + "=") == 0) return FormDecoded(pair.substr(key.size() + 1));
        at = next + 1;
    }
    return {};
}

FakeHttpServer::Reply FakeShoutcastDirectory::Answer(const std::string& requestLine) {
    std::lock_guard lock(m_mutex);
    if (m_nFailures > 0) {
        --m_nFailures;
        return Http("500 Internal Server Error", "text/plain", "busy");
    }
    if (QueryValue(requestLine, "k") != m_key)
        return Http("401 Unauthorized", "application/json", R"({"response":{"statusCode":401,"statusText":"Invalid key"}})");
    const bool withoutGenres = m_nWithoutGenres > 0;
    if (withoutGenres) --m_nWithoutGenres;
    if (requestLine.starts_with("GET /genre/primary?"))
        return Http("200 OK", "application/json", withoutGenres ? R"({"response":{"statusCode":200}})" : GenresJson(0));
    if (requestLine.starts_with("GET /genre/secondary?"))
        return Http("200 OK", "application/json",
                    withoutGenres ? R"({"response":{"statusCode":200}})" : GenresJson(std::atoi(QueryValue(requestLine, "parentid").c_str())));
    if (requestLine.starts_with("GET /legacy/genresearch?"))
        return Http("200 OK", "text/xml", StationsXml(QueryValue(requestLine, "genre")));
    if (requestLine.starts_with("GET /legacy/stationsearch?"))
        return Http("200 OK", "text/xml", StationsXml({}, QueryValue(requestLine, "search")));
    if (requestLine.starts_with("GET /sbin/tunein-station.pls?"))
        return Http("200 OK", "audio/x-scpls", Playlist(std::atoi(QueryValue(requestLine, "id").c_str())));
    return Http("404 Not Found", "text/plain", "no such page");
}

std::string FakeShoutcastDirectory::GenresJson(int parentId) {
    std::string list;
    for (const CGenre& genre : m_genres) {
        if (genre.parentId != parentId) continue;
        if (!list.empty()) list += ",";
        list += R"({"id":)" + std::to_string(genre.id) + R"(,"name":)" + JsonText(genre.name) + R"(,"parentid":)" +
                std::to_string(parentId) + "}";
    }
    return R"({"response":{"statusCode":200,"statusText":"Ok","data":{"genrelist":{"genre":[)" + list + "]}}}}";
}

std::string FakeShoutcastDirectory::StationsXml(const std::string& genre, const std::string& search) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<stationlist>\n"
                      "<tunein base=\"/sbin/tunein-station.pls\"></tunein>\n";
    for (const CStation& station : m_stations)
        if (search.empty() ? station.genre == genre : station.name.find(search) != std::string::npos)
            xml += "<station name=\"" + station.name + "\" mt=\"audio/mpeg\" id=\"" + std::to_string(station.id) +
                   "\" br=\"128\" genre=\"" + genre + "\" lc=\"12\"/>\n";
    return xml + "</stationlist>\n";
}

std::string FakeShoutcastDirectory::Playlist(int stationId) {
    std::vector<std::string> addresses;
    for (const auto& [id, streams] : m_streams)
        if (id == stationId) addresses = streams;
    std::string pls = "[playlist]\r\nnumberofentries=" + std::to_string(addresses.size()) + "\r\n";
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        pls += "File" + n + "=http://" + addresses[i] + "\r\nTitle" + n + "=(#" + n + ") Loopback Radio\r\nLength" + n + "=-1\r\n";
    }
    return pls + "Version=2\r\n";
}

}  // namespace qmtest
