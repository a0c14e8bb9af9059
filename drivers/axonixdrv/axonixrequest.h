#pragma once
#include <memory>
#include <string>

class CBridge;
class CHTMLPage;
class CTraceProducer;

// One exchange with the server or a deck, counted on the bridge (when there is one): the
// request's bytes as one send, the reply's size as one receive. Null without a reply.
std::unique_ptr<CHTMLPage> AxonixExchange(const std::string& host, const std::string& request, int port, CBridge* bridge);

// One queued HTTP request of a deck component: "GET /" and the path, to the server or the deck.
class CAxonixRequest {
public:
    // track: the serial of the Axonix track a play request is for (0 for none).
    CAxonixRequest(const std::string& host, int port, const std::string& path, int id, long track = 0);

    const std::string& Text() const { return m_text; }
    int Length() const { return static_cast<int>(m_text.size()); }
    const std::string& Host() const { return m_host; }
    int Port() const { return m_nPort; }
    int ID() const { return m_nID; }
    long Track() const { return m_nTrack; }
    // Sends the request and counts it on the component's bridge; the reply's content plays no
    // part. Nonzero when a reply came; otherwise the failure text is traced.
    int Process(CBridge* bridge, CTraceProducer& trace, const char* failure) const;

private:
    std::string m_text;
    std::string m_host;
    int m_nPort;
    int m_nID;
    long m_nTrack;
};
