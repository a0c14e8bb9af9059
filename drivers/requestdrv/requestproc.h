#pragma once
#include <string>

class CHTMLPage;
class CRequestInterface;

// The header lines every request to the server's web interface carries, the server's address
// named as its host.
std::string RequestHeaders(const std::string& server);
// One exchange with the server's web port (the request whole, headers included), counted on the
// link's statistics; null when no page came.
CHTMLPage* RequestExchange(CRequestInterface& link, const std::string& request);

// A dialogue with the F.Series server that the link runs on its comm thread, one at a time: a
// library query or a cover-art fetch over the server's web interface.
class CReQuestProc {
public:
    virtual ~CReQuestProc() = default;
    // Runs it; nonzero on success.
    virtual int DoProc(CRequestInterface* owner, int socket) = 0;
    // After a successful run.
    virtual void ProcDone(CRequestInterface*) {}

protected:
    // Nonzero when there is an owner.
    int Init(CRequestInterface* owner, int socket) {
        m_pOwner = owner;
        m_nSocket = socket;
        return owner != nullptr;
    }
    CHTMLPage* Exchange(const std::string& request) const { return RequestExchange(*m_pOwner, request); }

    CRequestInterface* m_pOwner = nullptr;
    int m_nSocket = -1;
};
