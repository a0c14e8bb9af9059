#include "common/servicehost.h"

#include "common/qmregistry.h"

namespace {
constexpr const char kSection[] = "Connection";
constexpr const char kDefaultServiceHost[] = "services.quillmont.com";
constexpr std::uint16_t kDefaultAddressServerPort = 80;
constexpr std::uint16_t kDefaultRelayServerPort = 7576;
}  // namespace

std::uint16_t PortSetting(const char* name, std::uint16_t defaultPort) {
    int value = 0;
    if (!CQMRegistry(CQMString(kSection)).ReadDWORD(CQMString(name), value) || value < 1 || value > 65535)
        return defaultPort;
    return static_cast<std::uint16_t>(value);
}

CQMString TextSetting(const char* name, const char* defaultText) {
    CQMString value;
    if (!CQMRegistry(CQMString(kSection)).ReadString(CQMString(name), value) || value.IsEmpty())
        return CQMString(defaultText);
    value.ConvertTochar();
    return value;
}

CQMString ServiceHostName() { return TextSetting("ServiceHost", kDefaultServiceHost); }
std::uint16_t AddressServerPort() { return PortSetting("AddressServerPort", kDefaultAddressServerPort); }
std::uint16_t RelayServerPort() { return PortSetting("RelayServerPort", kDefaultRelayServerPort); }

bool ResolveServiceHost(platform::SocketAddress& address) {
    CQMString host = ServiceHostName();
    return platform::ResolveHostName(static_cast<const char*>(host), address);
}
