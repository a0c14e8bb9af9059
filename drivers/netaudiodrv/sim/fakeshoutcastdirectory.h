// The radio directory's web service on loopback, on a FakeHttpServer: the primary genres and a
// primary genre's secondary genres as JSON, a genre's stations as XML, each only for the
// directory's key. A request with another key gets "401 Unauthorized"; one that names no genre
// gets an empty list. A station search finds stations by a part of their name, and a station's
// playlist file names its stream servers. A failure can be scripted for the next requests.
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/fakehttpserver.h"

namespace qmtest {

class FakeShoutcastDirectory {
public:
    static constexpr const char* kKey = "Zt7qLm2XbR9pNw4e";

    explicit FakeShoutcastDirectory(std::string key = kKey);

    // A genre under the parent (0: a primary genre).
    void AddGenre(int id, const std::string& name, int parentId = 0);
    // A station of the genre of that name; the name as the directory writes it in XML.
    void AddStation(const std::string& genre, int id, const std::string& xmlName);
    // The stream addresses ("host:port/mount") of the station's playlist file.
    void SetStreams(int stationId, std::vector<std::string> addresses);
    // The next requests answered with "500 Internal Server Error".
    void FailNext(int requests);
    // The next requests answered with a JSON document without a genre list.
    void AnswerWithoutGenresNext(int requests);

    std::string Address() const { return m_server.Address(); }
    FakeHttpServer& Server() { return m_server; }
    // The request lines so far.
    std::vector<std::string> RequestLines();

    // The query value of the key in the request line, percent-decoded ("+" is a space); empty
    // when it is not there.
    static std::string QueryValue(const std::string& requestLine, const std::string& key);

private:
    struct CGenre {
        int id;
        std::string name;
        int parentId;
    };
    struct CStation {
        std::string genre;
        int id;
        std::string name;
    };
    FakeHttpServer::Reply Answer(const std::string& requestLine);
    std::string GenresJson(int parentId);
    // The stations of the genre, or those whose name holds the search text.
    std::string StationsXml(const std::string& genre, const std::string& search = {});
    std::string Playlist(int stationId);

    const std::string m_key;
    std::mutex m_mutex;  // guards the directory, which the server's thread reads
    std::vector<CGenre> m_genres;
    std::vector<CStation> m_stations;
    std::vector<std::pair<int, std::vector<std::string>>> m_streams;
    int m_nFailures = 0;
    int m_nWithoutGenres = 0;
    FakeHttpServer m_server;
};

}  // namespace qmtest
