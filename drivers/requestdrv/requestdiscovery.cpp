// The F.Series link's roll call, which finds the server's name (and its music folder) on the
// network, and the music share it registers for firmware 2 and 4.
#include <cstring>

#include "drivers/requestdrv/requestinterface.h"
#include "drivers/requestdrv/requestrollcall.h"
#include "platform/filesearch.h"
#include "platform/socket.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audioshare.h"
#include "varkel/links/networkbridge.h"
#include "varkel/runtime/narrowtext.h"

namespace {

constexpr const char* kSource = "requestdiscovery";
constexpr int kPlainShare = 1;
constexpr int kRequestShare = 6;

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

bool StartsNoCase(const std::string& text, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

CAudioShare* FindShareNamed(const std::string& name) {
    CAudioServer* audio = CAudioServer::Instance();
    for (int i = 0, n = audio->NShareNames(); i < n; ++i)
        if (CAudioShare* share = audio->X_GetShare(i); share && NarrowText(share->Name()) == name) return share;
    return nullptr;
}

std::string CRequestInterface::FindDiskFolder(const std::string& server) {
    for (const platform::FoundFile& found : platform::FindFiles(Wide("\\\\" + server + "\\MP3s\\*"))) {
        if (!found.folder) continue;
        const std::string name(found.name.begin(), found.name.end());
        if (name == "." || name == ".." || StartsNoCase(name, "000000000") || StartsNoCase(name, "PLAYLISTS")) continue;
        return name;
    }
    return {};
}

int CRequestInterface::Discover() {
    Trace("Looking For AudioReQuest...");
    platform::SocketAddress bridgeAddress;
    CNetworkBridge* bridge = NetworkBridge();
    if (!bridge || !platform::ResolveHostName(bridge->Address().c_str(), bridgeAddress)) return 0;
    const int found = RunRollCall(Settings(), [&](const CRollCallReply& reply, std::uint32_t sender, const std::string& text) {
        Trace("\nFound ReQuest:    %s", reply.name.c_str());
        Trace(" IPAddress: %s", text.c_str());
        Trace(" HDAddress: %s", reply.hdAddress.c_str());
        Trace(" CtlrPort:  %s", reply.ctrlPort.c_str());
        // The name becomes a network path and a share name: only a plain one is taken.
        if (sender != bridgeAddress.address || !IsServerName(reply.name)) {
            Trace("SKIPPING");
            return false;
        }
        Trace("MATCH\n");
        const std::string folder = FindDiskFolder(reply.name);
        CQMCriticalLock lock(*this, kSource, __LINE__);
        m_serverName = reply.name;
        m_diskFolder = folder;
        return true;
    });
    if (found == 1) return 1;
    if (found == 0) Trace("TIMEOUT LOOKING FOR PLAYER");
    return 0;
}

std::string CRequestInterface::ShareNameFor(int generation, const std::string& server) const {
    return generation == 4 ? server : "\\\\" + server + "\\MP3s";
}

int CRequestInterface::FindOrAddShare() {
    const int generation = Generation();
    const std::string server = ServerName();
    if (generation > 4 || !NetworkBridge() || server.empty()) return -1;
    const std::string name = ShareNameFor(generation, server);
    if (CAudioShare* share = FindShareNamed(name)) {
        Trace("Found ReQuest Share: %d  %s", share->ID(), name.c_str());
        return share->ID();
    }
    CAudioServer* audio = CAudioServer::Instance();
    const CQMString text(name.c_str());
    CAudioShare* share = audio->AddNewShare(text, text, CQMString(""), CQMString(""),
                                            generation == 4 ? kRequestShare : kPlainShare, this, 0, CQMString(""));
    if (!share) return -1;
    audio->NotifySharesChanged();
    Trace("Add ReQuest Share: %d  %s", share->ID(), name.c_str());
    return share->ID();
}

void CRequestInterface::RemoveShare() {
    const std::string server = ServerName();
    const std::string name = ShareNameFor(Generation(), server);
    CAudioServer* audio = CAudioServer::Instance();
    if (CAudioShare* share = server.empty() ? nullptr : FindShareNamed(name)) {
        audio->RemoveShare(share->ID());
        audio->NotifySharesChanged();
    }
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_nShareID = -1;
}
