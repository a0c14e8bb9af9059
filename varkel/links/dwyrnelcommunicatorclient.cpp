#include "varkel/links/dwyrnelcommunicatorclient.h"

#include <atomic>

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
