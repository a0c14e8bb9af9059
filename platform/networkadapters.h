#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The machine's network adapters with their hardware and IPv4 addresses. Tests install a fake
// list, so that code which names the machine or picks a local address sees known adapters.
namespace platform {

struct AdapterAddress {
    std::uint32_t address = 0;  // network order, as a SocketAddress holds it
    std::uint32_t mask = 0;
};

struct NetworkAdapter {
    std::string name;
    std::vector<std::uint8_t> hardwareAddress;
    std::vector<AdapterAddress> addresses;
    bool loopback = false;
};

// Every interface in the system's order; false when the list cannot be had.
bool GetNetworkAdapters(std::vector<NetworkAdapter>& adapters);

// Replaces the machine's list for its lifetime; without a list, the query fails.
class FakeNetworkAdapters {
public:
    explicit FakeNetworkAdapters(std::optional<std::vector<NetworkAdapter>> adapters);
    ~FakeNetworkAdapters();
    FakeNetworkAdapters(const FakeNetworkAdapters&) = delete;
    FakeNetworkAdapters& operator=(const FakeNetworkAdapters&) = delete;

private:
    friend bool GetNetworkAdapters(std::vector<NetworkAdapter>&);
    std::optional<std::vector<NetworkAdapter>> m_adapters;
    FakeNetworkAdapters* m_pPrevious;
};

}  // namespace platform
