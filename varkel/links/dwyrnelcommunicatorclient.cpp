/*
 * Sends a client's requests through the one installed gateway and can block until the reply's
 * handler raises a flag. The gateway pointer is shared by all clients and atomic; it is stored
 * here, not owned.
 */
#include "varkel/links/dwyrnelcommunicatorclient.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/clock.h"
#include "platform/waitguard.h"
#include "varkel/runtime/qmcritical.h"

namespace {
std::atomic<CDwyrnelGateway*> g_gateway{nullptr};
}  // namespace

void CDwyrnelGateway::Install(CDwyrnelGateway* gateway) { g_gateway.store(gateway); }
CDwyrnelGateway* CDwyrnelGateway::Installed() { return g_gateway.load(); }

CDwyrnelCommunicatorClient::~CDwyrnelCommunicatorClient() {
    if (CDwyrnelGateway* gateway = CDwyrnelGateway::Installed()) gateway->Forget(*this);
}

void CDwyrnelCommunicatorClient::CallDwyrnel(CQMMSG* request, int timeoutSeconds) {
    CDwyrnelGateway* gateway = CDwyrnelGateway::Installed();
    if (!gateway) throw CDwyrnelError("no content-service gateway");
    if (!request) throw CDwyrnelError("no request");
    gateway->Call(*this, *request, timeoutSeconds);
}

namespace {
// The lock is held just for the read, so the reply's handler can take it between two looks.
int FlagSet(CQMCritical* lock, int* flag) {
    CQMCriticalLock held(*lock, __FILE__, __LINE__);
    return *flag;
}
}  // namespace

// The reply comes on the gateway's thread: the wait looks at the flag in short real slices and
// measures the time on the process clock.
int CDwyrnelCommunicatorClient::AskDwyrnel(CQMMSG* request, CQMCritical* lock, int* flag, int timeoutSeconds) {
    if (!lock || !flag) throw CDwyrnelError("no reply flag");
    {
        // Clearing after the send could wipe out the flag of a reply that came at once.
        CQMCriticalLock held(*lock, __FILE__, __LINE__);
        *flag = 0;
    }
    CallDwyrnel(request, timeoutSeconds);
    const std::uint32_t start = platform::TickCount();
    const std::uint32_t timeoutMs = static_cast<std::uint32_t>(timeoutSeconds > 0 ? timeoutSeconds : 0) * 1000u;
    const platform::WaitGuard guard("AskDwyrnel");
    for (;;) {
        if (FlagSet(lock, flag)) return 1;
        // The unsigned difference survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10 is 32
        // ms. The flag is looked at first, so even a timeout of 0 gets one look.
        if (platform::TickCount() - start >= timeoutMs) return 0;
        guard.Check();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
