#include "drivers/requestdrv/requestproc.h"

#include "drivers/requestdrv/requestinterface.h"
#include "varkel/links/bridge.h"
#include "varkel/links/httpexchange.h"

std::string RequestHeaders(const std::string& server) {
    return "Accept: */*\r\nUser-Agent: Quillmont\r\nHost: " + server + "\r\nConnection: Keep-Alive\r\n\r\n";
}

CHTMLPage* RequestExchange(CRequestInterface& link, const std::string& request) {
    const std::string server = link.ServerAddress();
    CBridge* comm = link.CommThread();
    CHTMLPage* page = DoHTTPExchange(CQMString(server.c_str()), request.c_str(), nullptr, 3, link.WebPort());
    if (comm) {
        comm->AddNSends(1);
        comm->AddNBytesSent(static_cast<int>(request.size()));
        if (page) {
            comm->AddNReceives(1);
            comm->AddNBytesReceived(page->NBytes());
        }
    }
    return page;
}
