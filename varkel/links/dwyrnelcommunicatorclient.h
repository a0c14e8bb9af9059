#pragma once
#include <stdexcept>

class CQMMSG;
class CQMCritical;
class CDwyrnelCommunicatorClient;

// The transport to the content-service gateway. The house's controller installs one; the tests
// install a scripted one. It delivers each reply, or the time-out, to the client that asked.
class CDwyrnelGateway {
public:
    virtual ~CDwyrnelGateway() = default;
    // Takes the request; throws CDwyrnelError when it cannot be sent.
    virtual void Call(CDwyrnelCommunicatorClient& client, const CQMMSG& request, int timeoutSeconds) = 0;
    // The client is going: nothing more is delivered to it.
    virtual void Forget(CDwyrnelCommunicatorClient& client) = 0;

    static void Install(CDwyrnelGateway* gateway);
    static CDwyrnelGateway* Installed();
};

// Why a request could not go to the gateway.
class CDwyrnelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A component that asks the content-service gateway: requests go out with CallDwyrnel, replies
// and time-outs come back through the two operations it overrides.
class CDwyrnelCommunicatorClient {
public:
    CDwyrnelCommunicatorClient() = default;
    virtual ~CDwyrnelCommunicatorClient();
    CDwyrnelCommunicatorClient(const CDwyrnelCommunicatorClient&) = delete;
    CDwyrnelCommunicatorClient& operator=(const CDwyrnelCommunicatorClient&) = delete;

    // Sends the request, to be answered within timeoutSeconds; throws CDwyrnelError on failure.
    void CallDwyrnel(CQMMSG* request, int timeoutSeconds);
    // Sends the request and waits until the reply's handler sets *flag under the lock: TRUE; FALSE
    // when the seconds pass on the process clock first. The flag is cleared before the request goes.
    static constexpr int kAskSeconds = 60;
    int AskDwyrnel(CQMMSG* request, CQMCritical* lock, int* flag, int timeoutSeconds = kAskSeconds);
    virtual void OnDwyrnelReply(CQMMSG*) {}
    virtual void OnDwyrnelTimeout(int) {}
};
