#include "brevant/core/loginserveraddress.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/networkutilities.h"
#include "common/qmfile.h"
#include "common/servicehost.h"
#include "platform/programpath.h"

namespace {
constexpr std::size_t kMaxProgramPath = 1000;
constexpr char16_t kAddressFile[] = u"Dwyrnel.dat";
constexpr const char kDefaultDiscoveryHost[] = "discovery.quillmont.com";
constexpr std::uint16_t kDefaultDiscoveryPort = 500;
}  // namespace

CLoginServerAddress::CLoginServerAddress() {
    if (ReadAddressFile()) {
        m_bFound = 1;
        return;
    }
    LookUpServiceHost();
}

int CLoginServerAddress::ReadAddressFile() {
    std::u16string path = platform::ProgramPath().substr(0, kMaxProgramPath);
    std::size_t slash = path.rfind(u'\\');
    if (slash == std::u16string::npos) return 0;
    path = path.substr(0, slash + 1) + kAddressFile;
    CQMFile file{CQMString(path.c_str())};
    int count = std::min(file.GetLength(), kMaxFileBytes);
    char text[kMaxFileBytes + 1] = {};
    if (count <= 0 || !file.Open(CQMFile::kRead) || !file.Read(text, count)) return 0;
    file.Close();
    char* colon = std::strrchr(text, ':');
    if (!colon) return 0;
    auto port = static_cast<std::uint16_t>(std::atol(colon + 1));
    if (port == 0) return 0;
    *colon = '\0';
    m_strAddressText = CQMString(text);
    m_nPort = port;
    return 1;
}

void CLoginServerAddress::LookUpServiceHost() {
    m_strHostName = TextSetting("DiscoveryHost", kDefaultDiscoveryHost);
    platform::SocketAddress address;
    if (!platform::ResolveHostName(static_cast<const char*>(m_strHostName), address)) return;
    std::uint16_t unused = 0;
    SplitAddress(address, m_address[0], m_address[1], m_address[2], m_address[3], unused);
    m_strAddressText.Format("%d.%d.%d.%d", m_address[0], m_address[1], m_address[2], m_address[3]);
    m_nPort = PortSetting("DiscoveryPort", kDefaultDiscoveryPort);
    m_bFound = 1;
}
