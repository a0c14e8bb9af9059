/*
 * Takes a snapshot of the system's adapters, which callers then read by index.
 */
#include "varkel/runtime/hardwareconfig.h"

#include <algorithm>

#include "platform/networkadapters.h"

CHardwareConfig CHardwareConfig::GetCurrentConfig() {
    CHardwareConfig config;
    std::vector<platform::NetworkAdapter> adapters;
    if (!platform::GetNetworkAdapters(adapters)) return config;
    for (const platform::NetworkAdapter& adapter : adapters) {
        // copy_n below reads exactly kMACBytes, so a shorter address must be left out.
        if (adapter.loopback || adapter.hardwareAddress.size() < kMACBytes) continue;
        std::array<std::uint8_t, kMACBytes> mac{};
        std::copy_n(adapter.hardwareAddress.begin(), kMACBytes, mac.begin());
        config.m_adapters.push_back(mac);
    }
    return config;
}

const std::uint8_t* CHardwareConfig::Adapter(int i) const {
    if (i < 0 || i >= NAdapters()) return nullptr;
    // Points into this object's own vector, so it must not outlive the config.
    return m_adapters[static_cast<std::size_t>(i)].data();
}
