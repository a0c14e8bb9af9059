// The TuneIn radio directory on loopback: it takes requests of the form
//   GET http://<its host>/<path>&partnerId=<id>&serial=<serial> HTTP/1.1  (with its Host line)
// and answers each path with the OPML document or the raw reply set for it; a path without one,
// or a request of another form, gets "404 Not Found". The outline helpers write the elements the
// directory's documents are made of. Its Tune links and the stations' web sites answer plain
// requests, "GET /<path> HTTP/1.1" with its Host line, with the text set for the path: a station's
// playlist URL or its playlist.
#pragma once
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/fakehttpserver.h"

namespace qmtest {

class FakeTuneInDirectory {
public:
    struct CRequest {
        std::string path;
        std::string partnerId;
        std::string serial;
        std::string hostLine;
    };

    explicit FakeTuneInDirectory(std::uint8_t lastByte = 1);
    bool Listening() const { return m_server.Listening(); }
    // "127.0.0.x:port", the host the requests must name.
    std::string Host() const { return m_server.Address(); }

    // The document answered to the path, with "200 OK" and its Content-Length.
    void Serve(const std::string& path, const std::string& opml);
    // Bytes as they stand (a failing status, no Content-Length, a cut answer, silence).
    void ServeReply(const std::string& path, FakeHttpServer::Reply reply);
    // The text answered to a plain request of the path, with "200 OK" and its Content-Length.
    void ServeFile(const std::string& path, const std::string& text);
    void ServeFileReply(const std::string& path, FakeHttpServer::Reply reply);
    // A URL of that path here.
    std::string Url(const std::string& path) const { return "http://" + Host() + "/" + path; }
    // The requests taken so far, in order.
    std::vector<CRequest> Requests();
    FakeHttpServer& Server() { return m_server; }

    // A whole OPML document with the title and the body's outlines.
    static std::string Document(const std::string& title, const std::string& body);
    static std::string Link(const std::string& text, const std::string& url, const std::string& key = "");
    // A station outline with the attributes given after its type (each ` name="value"`).
    static std::string Audio(const std::string& text, const std::string& url, const std::string& attributes);
    static std::string Text(const std::string& text);
    // A Describe answer: the object outline with its station and the station's properties.
    static std::string Station(const std::string& text, const std::vector<std::pair<std::string, std::string>>& properties);

private:
    std::optional<FakeHttpServer::Reply> Answer(const std::string& request);
    std::optional<FakeHttpServer::Reply> AnswerFile(const std::string& request);

    std::mutex m_mutex;  // guards the pages and the requests
    std::map<std::string, FakeHttpServer::Reply> m_pages;
    std::map<std::string, FakeHttpServer::Reply> m_files;
    std::vector<CRequest> m_requests;
    // Last, so that it goes first: its thread answers from the members above until it ends.
    FakeHttpServer m_server;
};

}  // namespace qmtest
