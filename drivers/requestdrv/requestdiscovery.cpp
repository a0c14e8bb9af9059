// The F.Series link's roll call, which finds the server's name (and its music folder) on the
// network, and the music share it registers for firmware 2 and 4.
#include <cstring>

#include "common/networkutilities.h"
#include "common/qmtime.h"
#include "drivers/requestdrv/requestinterface.h"
#include "drivers/requestdrv/rollcall.h"
#include "platform/filesearch.h"
#include "platform/socket.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audioshare.h"
#include "varkel/links/networkbridge.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/system/qmloadipaddress.h"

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

// Both sockets of one roll call, closed however it ends.
struct CRollCallSockets {
    platform::SocketHandle reply = platform::kNoSocket;
    platform::SocketHandle broadcast = platform::kNoSocket;
    ~CRollCallSockets() {
        if (reply != platform::kNoSocket) platform::CloseSocketHandle(reply);
        if (broadcast != platform::kNoSocket) platform::CloseSocketHandle(broadcast);
    }
};

}  // namespace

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
    CRollCallSockets sockets;
    sockets.reply = platform::OpenDatagramSocket();
    sockets.broadcast = platform::OpenDatagramSocket();
    platform::SocketAddress local;
    local.address = QMLoadIPAddress();
    local.port = platform::NetworkOrder16(static_cast<std::uint16_t>(Settings().Int("ReplyPort")));
    if (sockets.reply == platform::kNoSocket || sockets.broadcast == platform::kNoSocket ||
        !platform::BindSocket(sockets.reply, local) || !platform::SetSocketNonBlocking(sockets.reply, true) ||
        !platform::SetSocketBroadcast(sockets.broadcast, true))
        return 0;
    platform::SocketAddress to;
    to.address = AddressFromText(Settings().Text("BroadcastAddress").c_str());
    to.port = platform::NetworkOrder16(static_cast<std::uint16_t>(Settings().Int("RollCallPort")));
    if (platform::SendDatagram(sockets.broadcast, kRollCall, kRollCallBytes, to) != kRollCallBytes) return 0;
    CQMTimer wait;
    while (wait.Elapsed() <= kRollCallWaitMs) {
        char datagram[kDatagramBytes + 1];
        platform::SocketAddress from;
        const int n = platform::ReceiveDatagram(sockets.reply, datagram, kDatagramBytes, &from);
        if (n <= 0) {
            QMSleep(1);
            continue;
        }
        const int length = n > kDatagramBytes ? kDatagramBytes : n;
        const CRollCallReply reply = ReadRollCall(std::string_view(datagram, static_cast<std::size_t>(length)));
        CQMString sender;
        QMFormatAddress(sender, from);
        Trace("\nFound ReQuest:    %s", reply.name.c_str());
        Trace(" IPAddress: %s", NarrowText(sender).c_str());
        Trace(" HDAddress: %s", reply.hdAddress.c_str());
        Trace(" CtlrPort:  %s", reply.ctrlPort.c_str());
        // The name becomes a network path and a share name: only a plain one is taken.
        if (from.address == bridgeAddress.address && IsServerName(reply.name)) {
            Trace("MATCH\n");
            const std::string folder = FindDiskFolder(reply.name);
            CQMCriticalLock lock(*this, kSource, __LINE__);
            m_serverName = reply.name;
            m_diskFolder = folder;
            return 1;
        }
        Trace("SKIPPING");
        wait.Restart();
    }
    Trace("TIMEOUT LOOKING FOR PLAYER");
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
    CAudioServer* audio = CAudioServer::Instance();
    for (int i = 0, n = audio->NShareNames(); i < n; ++i)
        if (CAudioShare* share = audio->X_GetShare(i); share && NarrowText(share->Name()) == name) {
            Trace("Found ReQuest Share: %d  %s", share->ID(), name.c_str());
            return share->ID();
        }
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
    if (!server.empty())
        for (int i = 0, n = audio->NShareNames(); i < n; ++i)
            if (CAudioShare* share = audio->X_GetShare(i); share && NarrowText(share->Name()) == name) {
                audio->RemoveShare(share->ID());
                audio->NotifySharesChanged();
                break;
            }
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_nShareID = -1;
}
