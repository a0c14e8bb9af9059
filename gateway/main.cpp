// The controller host: one instance at a time, the core's crash-dump object and its link to the
// content-service gateway, then the core runs until the controller stops.
#include "platform/namedmutex.h"
#include "varkel/links/dwyrneltcpgateway.h"
#include "varkel/runtime/minidumper.h"
#include "varkel/startup/qmstartup.h"

int main() {
    platform::NamedMutex mutex("GatewayMutex");
    if (!mutex.Lock(100)) return -1;  // another gateway runs
    auto* dumper = new CMiniDumper;
    // Outlives every component, which lets go of it when it goes.
    CDwyrnelTcpGateway dwyrnel(CDwyrnelTcpGateway::HostSetting());
    CDwyrnelGateway::Install(&dwyrnel);
    const int started = QMStartup();
    QMRun();
    QMShutDown();
    CDwyrnelGateway::Install(nullptr);
    mutex.Unlock();
    delete dumper;
    return started ? 0 : 1;
}
