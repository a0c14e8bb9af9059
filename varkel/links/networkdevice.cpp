#include "varkel/links/networkdevice.h"

#include "common/qmfile.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"

void CNetworkDevice::SetPort(int port) {
    if (!m_bHousePort) m_nPort = port;
}

void CNetworkDevice::SetIP(const std::string& host) {
    if (!m_bHouseHost) m_host = host;
}

void CNetworkDevice::SetHouseAddress(const std::string& host, int port) {
    m_host = host;
    m_bHouseHost = true;
    if (port == 0) return;
    m_nPort = port;
    m_bHousePort = true;
}

int CNetworkDevice::SetNetConfig(const std::string& host, int port) {
    if (host.empty() || port < 0 || port > 65535) return 0;
    SetHouseAddress(host, port);
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    return 1;
}

int CNetworkDevice::ReadNetData(CQMFile* file, int) {
    CQMString host;
    std::int32_t port = 0;
    if (!file || !file->ReadString(host) || !file->ReadInt(port) || port < 0 || port > 65535) return 0;
    if (!m_bHouseHost) m_host = NarrowText(host);
    if (!m_bHousePort) m_nPort = port;
    return 1;
}

int CNetworkDevice::WriteNetData(CQMFile* file, int) {
    return file && file->WriteString(CQMString(m_host.c_str())) && file->WriteInt(m_nPort) ? 1 : 0;
}

bool CNetworkDevice::GetSOCKADDR_IN(platform::SocketAddress* address) const {
    platform::SocketAddress found;
    if (!address || m_host.empty() || !platform::ResolveHostName(m_host.c_str(), found)) return false;
    found.port = platform::NetworkOrder16(static_cast<std::uint16_t>(m_nPort));
    *address = found;
    return true;
}
