#include "brevant/core/panelservicelink.h"

#include "common/qmstring.h"
#include "common/servicehost.h"

platform::SocketHandle CPanelServiceLink::OpenServiceLink(std::uint16_t port) {
    platform::SocketAddress address;
    if (!ResolveServiceHost(address)) return platform::kNoSocket;
    address.port = platform::NetworkOrder16(port);
    platform::SocketHandle socket = platform::OpenStreamSocket();
    if (socket == platform::kNoSocket) return platform::kNoSocket;
    if (!platform::ConnectSocket(socket, address)) {
        platform::CloseSocketHandle(socket);
        return platform::kNoSocket;
    }
    return socket;
}

int CPanelServiceLink::SendServiceText(platform::SocketHandle socket, const CQMString& text) {
    if (socket == platform::kNoSocket) return 0;
    CQMString bytes(text);
    bytes.ConvertTochar();
    int length = bytes.GetLength();
    return platform::SendOnSocket(socket, static_cast<const char*>(bytes), length) == length ? 1 : 0;
}
