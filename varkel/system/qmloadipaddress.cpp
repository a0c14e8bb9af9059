/*
 * Turns the house's configured address into the one drivers bind to.
 */
#include "varkel/system/qmloadipaddress.h"

#include "platform/socket.h"
#include "varkel/system/system.h"

std::uint32_t QMLoadIPAddress() {
    CSystem* system = CSystem::Instance();
    platform::SocketAddress address = platform::MakeSocketAddress(127, 0, 0, 1, 0);
    if (system) {
        const std::string configured = system->House().address;
        platform::SocketAddress found;
        // Resolved into a separate variable, so a failed lookup leaves loopback in place.
        if (!configured.empty() && platform::ResolveHostName(configured.c_str(), found)) address = found;
    }
    return address.address;
}
