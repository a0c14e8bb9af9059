/*
 * Gathers the controller's network values by resolving the text of its settings, with a default
 * for the mask.
 */
#include "varkel/system/qmloadipinfo.h"

#include "common/qmregistry.h"
#include "platform/socket.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/qmloadipaddress.h"

namespace {

std::uint32_t Setting(CQMRegistry& settings, const char* name, const char* fallback) {
    CQMString text;
    platform::SocketAddress address;
    // A stored text that does not resolve is treated like a missing one and gives way to the
    // fallback.
    if (settings.ReadString(CQMString(name), text) && platform::ResolveHostName(NarrowText(text).c_str(), address))
        return address.address;
    // Without a fallback the result is 0, meaning none.
    return fallback && platform::ResolveHostName(fallback, address) ? address.address : 0;
}

}  // namespace

QMIPInfo QMLoadIPInfo() {
    CQMRegistry settings(CQMString("Network"));
    QMIPInfo info;
    info.address = QMLoadIPAddress();
    info.mask = Setting(settings, "SubnetMask", "255.255.255.0");
    info.gateway = Setting(settings, "Gateway", nullptr);
    info.nameServer = Setting(settings, "NameServer", nullptr);
    return info;
}

int GetNetInfo(int adapter, std::uint32_t* mask, std::uint32_t* address) {
    // Both outputs are checked before either is written.
    if (adapter != 0 || !mask || !address) return 0;
    const QMIPInfo info = QMLoadIPInfo();
    *mask = info.mask;
    *address = info.address;
    return 1;
}
