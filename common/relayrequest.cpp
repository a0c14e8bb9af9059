#include "common/relayrequest.h"

#include <cstring>

#include "common/qmstring.h"

QMT_RELAY_REQUEST MakeRelayRequest(const CQMString& systemName, std::uint16_t port) {
    QMT_RELAY_REQUEST request{};
    CQMString name(systemName);
    name.ConvertTochar();
    std::size_t length = static_cast<std::size_t>(name.GetLength());
    if (length > sizeof request.szSystemName - 1) length = sizeof request.szSystemName - 1;
    std::memcpy(request.szSystemName, static_cast<const char*>(name), length);
    request.nPort[0] = static_cast<std::uint8_t>(port & 0xff);
    request.nPort[1] = static_cast<std::uint8_t>(port >> 8);
    return request;
}
