/*
 * Chooses the controller's own address, finds the subnet an address belongs to, and parses
 * addresses and subnets from text. The lookups ask for the adapter list anew on each call and fall
 * back to a fixed result when it gives no match. The parsers write their results only on success,
 * so a caller's values survive a bad text.
 */
#include "drivers/nilesdrv/gxr2ipaddress.h"

#include <vector>

#include "platform/networkadapters.h"
#include "platform/socket.h"

namespace {
// The mask of that many leading one bits.
std::uint32_t MaskOf(int bits) {
    // Built byte by byte from the left: 20 bits give 255, 255, then 0xFF shifted by 4 and cut to
    // 240, then 0.
    std::uint8_t bytes[4] = {};
    for (int i = 0; i < 4; ++i) {
        const int left = bits - 8 * i;
        bytes[i] = left >= 8 ? 0xFF : left <= 0 ? 0 : static_cast<std::uint8_t>(0xFF << (8 - left));
    }
    return platform::MakeSocketAddress(bytes[0], bytes[1], bytes[2], bytes[3], 0).address;
}
}  // namespace

std::uint32_t GXR2PrimaryAddress() {
    std::vector<platform::NetworkAdapter> adapters;
    if (platform::GetNetworkAdapters(adapters))
        for (const platform::NetworkAdapter& adapter : adapters)
            if (!adapter.loopback && !adapter.addresses.empty()) return adapter.addresses.front().address;
    return platform::MakeSocketAddress(127, 0, 0, 1, 0).address;
}

void GXR2InterfaceSubnet(std::uint32_t address, std::uint32_t& subnet, std::uint32_t& mask) {
    // All ones until an adapter matches, which makes the subnet the address itself.
    mask = 0xFFFFFFFFu;
    std::vector<platform::NetworkAdapter> adapters;
    if (platform::GetNetworkAdapters(adapters))
        for (const platform::NetworkAdapter& adapter : adapters)
            for (const platform::AdapterAddress& entry : adapter.addresses)
                if (entry.address == address) mask = entry.mask;
    subnet = address & mask;
}

bool GXR2ParseAddress(const std::string& text, std::uint32_t& address) {
    int parts[4] = {};
    int part = 0, digits = 0;
    for (char c : text) {
        // A dot counts only after a digit and at most three times; a doubled, leading or fourth
        // dot falls through to the refusal.
        if (c == '.' && digits > 0 && part < 3) {
            ++part;
            digits = 0;
        } else if (c >= '0' && c <= '9' && digits < 3) {
            parts[part] = parts[part] * 10 + (c - '0');
            if (parts[part] > 255) return false;
            ++digits;
        } else {
            return false;
        }
    }
    // Refuses too few parts, and also a text that ends in a dot, where the fourth part has no
    // digits.
    if (part != 3 || digits == 0) return false;
    address = platform::MakeSocketAddress(static_cast<std::uint8_t>(parts[0]), static_cast<std::uint8_t>(parts[1]),
                                          static_cast<std::uint8_t>(parts[2]), static_cast<std::uint8_t>(parts[3]), 0)
                  .address;
    return true;
}

bool GXR2ParseSubnet(const std::string& text, std::uint32_t& subnet, std::uint32_t& mask) {
    const std::size_t slash = text.find('/');
    // The slash and what follows may take three characters, so one or two digits are allowed: "/8"
    // and "/24" pass, "/024" does not.
    if (slash == std::string::npos || slash + 1 >= text.size() || text.size() - slash > 3) return false;
    std::uint32_t address = 0;
    if (!GXR2ParseAddress(text.substr(0, slash), address)) return false;
    int bits = 0;
    for (std::size_t i = slash + 1; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        bits = bits * 10 + (text[i] - '0');
    }
    if (bits > 32) return false;
    mask = MaskOf(bits);
    // Host bits in the text are dropped: a last part of 77 with /24 becomes 0.
    subnet = address & mask;
    return true;
}
