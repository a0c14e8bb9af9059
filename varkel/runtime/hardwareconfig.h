#pragma once
#include <array>
#include <cstdint>
#include <vector>

// The controller's hardware as the drivers ask for it: its network adapters' hardware (MAC)
// addresses, in the system's order, leaving out the loopback and adapters without one.
class CHardwareConfig {
public:
    static constexpr int kMACBytes = 6;

    static CHardwareConfig GetCurrentConfig();

    int NAdapters() const { return static_cast<int>(m_adapters.size()); }
    // The MAC bytes of adapter i (kMACBytes of them), or null past the last.
    const std::uint8_t* Adapter(int i) const;

private:
    std::vector<std::array<std::uint8_t, kMACBytes>> m_adapters;
};
