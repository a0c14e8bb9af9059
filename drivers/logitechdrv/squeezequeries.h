#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class CHTTPHandler;
class COPML;
class CServerClient;
class CSqueezeNetwork;

// A request of the network music service, run on one of its runners' threads; its completion
// runs on the core's idle thread. A node request holds its menu node without owning it: the
// node may be gone by the time it runs, which the service's tree tells.
class CSqueezeQuery {
public:
    explicit CSqueezeQuery(CSqueezeNetwork& service, COPML* node = nullptr) : m_service(service), m_pNode(node) {}
    virtual ~CSqueezeQuery() = default;
    CSqueezeQuery(const CSqueezeQuery&) = delete;
    CSqueezeQuery& operator=(const CSqueezeQuery&) = delete;

    // Nonzero on success; the socket is the runner's connection (-1: the request opens its own).
    virtual int Execute(CHTTPHandler&, int, std::uint32_t) { return 1; }
    virtual void Complete() {}

    int m_nAttempts = 0;

protected:
    // The node while the tree still holds it, else null (and forgotten). Under the service's lock.
    COPML* LiveNode();

    CSqueezeNetwork& m_service;
    COPML* m_pNode;
};

// Logs in with the account's e-mail and password; the cookie of the answer becomes the service's.
class CLoginQuery : public CSqueezeQuery {
public:
    using CSqueezeQuery::CSqueezeQuery;
    int Execute(CHTTPHandler& runner, int socket, std::uint32_t time) override;
    void Complete() override;

private:
    std::string m_cookie;
};

// A page of the menus into the node's children; the clients waiting for it get the listing.
class CLoadOPML : public CSqueezeQuery {
public:
    struct CWaiting {
        CServerClient* client;
        std::int16_t sink;
    };
    using CSqueezeQuery::CSqueezeQuery;
    void Attach(CServerClient* client, std::int16_t sink) { m_waiting.push_back({client, sink}); }
    int Execute(CHTTPHandler& runner, int socket, std::uint32_t time) override;
    void Complete() override;

private:
    std::vector<CWaiting> m_waiting;
};

// Plays (1) or adds (2) an entry: a track or station into the playlist, a playlist's entries
// each as a request of their own.
class CExecuteOPML : public CSqueezeQuery {
public:
    static constexpr int kPlayNow = 1;
    static constexpr int kAdd = 2;
    CExecuteOPML(CSqueezeNetwork& service, COPML* node, int action) : CSqueezeQuery(service, node), m_nAction(action) {}
    int Execute(CHTTPHandler& runner, int socket, std::uint32_t time) override;

private:
    int ExecutePlaylist(std::unique_lock<std::recursive_mutex>& lock, CHTTPHandler& runner, int socket, std::uint32_t time);
    int m_nAction;
};

// A menu entry's picture, sent to the row that asked for it.
class CGetOPMLImage : public CSqueezeQuery {
public:
    CGetOPMLImage(CSqueezeNetwork& service, COPML* node, CServerClient* client, std::int16_t sink)
        : CSqueezeQuery(service, node), m_pClient(client), m_nSink(sink) {}
    int Execute(CHTTPHandler& runner, int socket, std::uint32_t time) override;
    void Complete() override;

private:
    CServerClient* m_pClient;
    std::int16_t m_nSink;
};

// The playing item's album picture into the core's picture file, through the service's artwork
// lookup (a station's picture address is its own).
class CGetArtwork : public CSqueezeQuery {
public:
    CGetArtwork(CSqueezeNetwork& service, std::string source, std::string text1, std::string text2, std::string text3,
                bool station)
        : CSqueezeQuery(service), m_source(std::move(source)), m_text1(std::move(text1)), m_text2(std::move(text2)),
          m_text3(std::move(text3)), m_bStation(station) {}
    int Execute(CHTTPHandler& runner, int socket, std::uint32_t time) override;
    void Complete() override;

private:
    std::string m_source, m_text1, m_text2, m_text3;
    bool m_bStation;
};
