/*
 * Sends one HTTP request, counts its traffic on the bridge and reports whether a reply came;
 * CAxonixRequest keeps the finished request text so that it can be sent later.
 */
#include "drivers/axonixdrv/axonixrequest.h"

#include "common/qmstring.h"
#include "drivers/axonixdrv/axonixinterface.h"
#include "varkel/links/bridge.h"
#include "varkel/links/httpexchange.h"
#include "varkel/runtime/traceproducer.h"

std::unique_ptr<CHTMLPage> AxonixExchange(const std::string& host, const std::string& request, int port, CBridge* bridge) {
    std::unique_ptr<CHTMLPage> page(
        DoHTTPExchange(CQMString(host.c_str()), request.c_str(), nullptr, CAxonixInterface::kReplyUnits, port));
    if (!bridge) return page;
    // A send is counted even when no reply came; receives need a page.
    bridge->AddNSends(1);
    bridge->AddNBytesSent(static_cast<int>(request.size()));
    if (page) {
        bridge->AddNReceives(1);
        bridge->AddNBytesReceived(page->NBytes());
    }
    return page;
}

CAxonixRequest::CAxonixRequest(const std::string& host, int port, const std::string& path, int id, long track)
    : m_text("GET /" + path + " HTTP/1.1\r\nConnection: Keep-Alive\r\n\r\n"),
      m_host(host),
      m_nPort(port),
      m_nID(id),
      m_nTrack(track) {}

int CAxonixRequest::Process(CBridge* bridge, CTraceProducer& trace, const char* failure) const {
    trace.Trace(". DoHTTPExchange");
    if (!AxonixExchange(m_host, m_text, m_nPort, bridge)) {
        // The failure text goes in as an argument, so a percent sign in it is not taken as a
        // format.
        trace.Trace("%s", failure);
        return 0;
    }
    trace.Trace(". succeeded");
    return 1;
}
