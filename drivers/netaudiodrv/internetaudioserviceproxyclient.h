#pragma once
#include "drivers/netaudiodrv/internetaudioservice.h"
#include "varkel/links/dwyrnelcommunicatorclient.h"

// A service that reaches its provider through the core's content gateway: requests go out with
// CallDwyrnel, and the replies and time-outs come back to the service's own operations. The
// gateway client goes before the service it answers, so no reply reaches a service half gone.
class CInternetAudioServiceProxyClient : public CInternetAudioService, public CDwyrnelCommunicatorClient {
public:
    using CInternetAudioService::CInternetAudioService;
};
