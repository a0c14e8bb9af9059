#include "platform/networkadapters.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <mutex>

namespace platform {
namespace {

FakeNetworkAdapters* g_pFake = nullptr;  // guarded by g_fakeInstall
std::mutex g_fakeInstall;

NetworkAdapter& AdapterNamed(std::vector<NetworkAdapter>& adapters, const char* name) {
    for (NetworkAdapter& adapter : adapters)
        if (adapter.name == name) return adapter;
    adapters.push_back(NetworkAdapter{name, {}, {}, false});
    return adapters.back();
}

std::uint32_t Ipv4Of(const sockaddr* address) {
    return address && address->sa_family == AF_INET ? reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr : 0;
}

bool MachineAdapters(std::vector<NetworkAdapter>& adapters) {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_name) continue;
        NetworkAdapter& adapter = AdapterNamed(adapters, entry->ifa_name);
        adapter.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        if (!entry->ifa_addr) continue;
        if (entry->ifa_addr->sa_family == AF_PACKET) {
            const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
            std::size_t length = link->sll_halen <= sizeof link->sll_addr ? link->sll_halen : sizeof link->sll_addr;
            adapter.hardwareAddress.assign(link->sll_addr, link->sll_addr + length);
        } else if (entry->ifa_addr->sa_family == AF_INET) {
            adapter.addresses.push_back(AdapterAddress{Ipv4Of(entry->ifa_addr), Ipv4Of(entry->ifa_netmask)});
        }
    }
    ::freeifaddrs(list);
    return true;
}

}  // namespace

bool GetNetworkAdapters(std::vector<NetworkAdapter>& adapters) {
    adapters.clear();
    {
        std::lock_guard<std::mutex> lock(g_fakeInstall);
        if (FakeNetworkAdapters* fake = g_pFake) {
            if (!fake->m_adapters) return false;
            adapters = *fake->m_adapters;
            return true;
        }
    }
    return MachineAdapters(adapters);
}

FakeNetworkAdapters::FakeNetworkAdapters(std::optional<std::vector<NetworkAdapter>> adapters)
    : m_adapters(std::move(adapters)) {
    std::lock_guard<std::mutex> lock(g_fakeInstall);
    m_pPrevious = g_pFake;
    g_pFake = this;
}

FakeNetworkAdapters::~FakeNetworkAdapters() {
    std::lock_guard<std::mutex> lock(g_fakeInstall);
    g_pFake = m_pPrevious;
}

}  // namespace platform
