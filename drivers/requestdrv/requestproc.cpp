#include "drivers/requestdrv/requestproc.h"

#include "drivers/requestdrv/requestinterface.h"
#include "varkel/links/bridge.h"
#include "varkel/links/httpexchange.h"

std::string RequestHeaders(const std::string& server) {
    return "Accept: */*\r\nUser-Agent: Quillmont\r\nHost: " + server + "\r\nConnection: Keep-Alive\r\n\r\n";
}

CHTMLPage* CReQuestProc::Exchange(const std::string& request) const {
    const std::string server = m_pOwner->ServerAddress();
    CBridge* comm = m_pOwner->CommThread();
    CHTMLPage* page = DoHTTPExchange(CQMString(server.c_str()), request.c_str(), nullptr, 3, m_pOwner->WebPort());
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
