// The controller host: one instance at a time, the core's crash-dump object, then the core runs
// until the controller stops.
#include "platform/namedmutex.h"
#include "varkel/runtime/minidumper.h"
#include "varkel/startup/qmstartup.h"

int main() {
    platform::NamedMutex mutex("GatewayMutex");
    if (!mutex.Lock(100)) return -1;  // another gateway runs
    auto* dumper = new CMiniDumper;
    const int started = QMStartup();
    QMRun();
    QMShutDown();
    mutex.Unlock();
    delete dumper;
    return started ? 0 : 1;
}
