#include "varkel/links/resolveaddress.h"

#include <cstdlib>

bool ResolveAddress(const std::string& text, platform::SocketAddress& address, int defaultPort) {
    const std::size_t colon = text.find(':');
    const std::string host = text.substr(0, colon);
    long port = defaultPort;
    if (colon != std::string::npos) {
        char* stop = nullptr;
        port = std::strtol(text.c_str() + colon + 1, &stop, 10);
        if (stop == text.c_str() + colon + 1 || *stop != '\0') return false;
    }
    if (host.empty() || port <= 0 || port > 65535 || !platform::ResolveHostName(host.c_str(), address)) return false;
    address.port = platform::NetworkOrder16(static_cast<std::uint16_t>(port));
    return true;
}

std::string DottedAddress(const platform::SocketAddress& address) {
    std::string text;
    for (int shift = 0; shift < 32; shift += 8) {
        if (shift) text += '.';
        text += std::to_string((address.address >> shift) & 0xFF);
    }
    return text;
}
