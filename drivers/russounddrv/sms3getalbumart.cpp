/*
 * Downloads a stream's album picture over HTTP into a local file and registers a search update
 * once it is there. DoProc encodes the path, resolves the link's host name and puts both into one
 * address; a failure at any of these steps is traced and registers nothing.
 */
#include <cctype>
#include <cstdio>

#include "drivers/russounddrv/sms3interface.h"
#include "drivers/russounddrv/sms3stream.h"
#include "platform/socket.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/getcdart.h"
#include "varkel/links/networkbridge.h"

std::string CSMS3GetAlbumArt::EncodePath(const std::string& path) {
    if (path.empty() || path.find_first_of("\r\n") != std::string::npos) return {};
    std::string out;
    // Unsigned bytes keep isalnum within its defined range and each escape at two digits: a space
    // (20 hex) becomes %20.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
            continue;
        }
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", c);
        out += escaped;
    }
    return out;
}

int CSMS3GetAlbumArt::DoProc(CSMS3Interface& port, int) {
    CNetworkBridge* bridge = port.NetworkBridge();
    if (!bridge) return 0;
    port.Trace(" ");
    port.Trace("CSMS3GetAlbumArt::DoProc");
    platform::SocketAddress server;
    const std::string path = EncodePath(m_path);
    if (path.empty() || !platform::ResolveHostName(bridge->Address().c_str(), server)) {
        port.Trace(". Failed");
        return 1;
    }
    const std::uint32_t a = server.address;
    char url[64];
    // The first octet sits in the low byte, so 0x0A01A8C0 gives 192.168.1.10.
    std::snprintf(url, sizeof url, "http://%u.%u.%u.%u:%d", a & 0xFF, (a >> 8) & 0xFF, (a >> 16) & 0xFF, a >> 24,
                  m_pStream ? m_pStream->PicturePort() : CSMS3Stream::kPicturePort);
    if (!CGetCDArt::GetCoverArt(url + path, m_file, &port, bridge)) {
        port.Trace(". Failed");
        return 1;
    }
    port.Trace(". Succeeded");
    CAudioServer::RegisterSearchUpdate(0, m_nRequestId, m_first, m_second, m_file, 1);
    return 1;
}
