#include "drivers/requestdrv/requestinterface.h"

#include <algorithm>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/requestdrv/requestrollcall.h"
#include "drivers/requestdrv/requestzone.h"
#include "platform/socket.h"
#include "varkel/links/bridge.h"
#include "varkel/links/networkbridge.h"
#include "varkel/runtime/narrowtext.h"

namespace {
constexpr const char* kSource = "requestinterface";
}  // namespace

CRequestInterface::CRequestInterface(CDeviceInterfaceDef* def) : CDeviceNetwork(def, 1024, 5000) {
    Settings().Declare("WebPort", "80", CSettingTable::Kind::Port);
    DeclareRollCallSettings(Settings());
}

CRequestInterface::~CRequestInterface() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_commands.clear();
    m_all.clear();
    m_pending.clear();
    m_finished.clear();
    m_coverArt.clear();
    m_pCurrent.reset();
}

int CRequestInterface::CanAccept(int typeId) { return typeId == kZoneTypeF || typeId == kZoneType6 ? 1 : 0; }

int CRequestInterface::ReadClientData(CQMFile* file, int version) {
    if (!CDeviceNetwork::ReadClientData(file, version)) return 0;
    CQMString name;
    CQMString folder;
    std::int32_t share = -1;
    std::int32_t generation = 6;
    if (!file->ReadString(name) || !file->ReadString(folder) || !file->ReadInt(share)) return 0;
    if (version >= kGenerationVersion && !file->ReadInt(generation)) return 0;
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_serverName = NarrowText(name);
    m_diskFolder = NarrowText(folder);
    m_nShareID = share;
    m_nGeneration = generation == 2 || generation == 4 ? generation : 6;
    return 1;
}

int CRequestInterface::WriteClientData(CQMFile* file, int version) {
    if (!CDeviceNetwork::WriteClientData(file, version)) return 0;
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return file->WriteString(CQMString(m_serverName.c_str())) && file->WriteString(CQMString(m_diskFolder.c_str())) &&
           file->WriteInt(m_nShareID) && file->WriteInt(m_nGeneration);
}

void CRequestInterface::UnInstall() { RemoveShare(); }

int CRequestInterface::LoadConfigDropList(CQMMSG* msg) {
    if (!msg) return 0;
    const int generation = Generation();
    msg->PutInt(generation == 6 ? 2 : generation == 4 ? 1 : 0);
    msg->PutInt(3);
    const char* names[] = {"Version 2 Firmware", "Version 4 Firmware", "Version 6 Firmware"};
    for (int i = 0; i < 3; ++i) {
        msg->PutString(CQMString(names[i]));
        msg->PutInt(i);
    }
    return 1;
}

void CRequestInterface::SetConfigDropList(int index) {
    const int generation = index == 0 ? 2 : index == 1 ? 4 : 6;
    if (generation == Generation()) return;
    RemoveShare();
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        m_nGeneration = generation;
    }
    if (generation < 6)
        for (CRequestZone* zone : Zones()) zone->DropSortItems();
}

int CRequestInterface::Generation() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return m_nGeneration;
}

int CRequestInterface::ShareID() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return m_nShareID;
}

std::string CRequestInterface::ServerName() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return m_serverName;
}

std::string CRequestInterface::DiskFolder() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return m_diskFolder;
}

std::string CRequestInterface::ServerAddress() {
    CNetworkBridge* bridge = NetworkBridge();
    return bridge ? bridge->DottedAddress() : std::string();
}

int CRequestInterface::WebPort() { return Settings().Int("WebPort"); }

void CRequestInterface::QueueCommand(std::unique_ptr<CRequestCommand> command) {
    if (!command) return;
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_commands.push_back(std::move(command));
}

void CRequestInterface::ClearCommands() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_commands.clear();
}

int CRequestInterface::NQueuedCommands() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return static_cast<int>(m_commands.size());
}

std::uint32_t CRequestInterface::ZoneCommandAge(int zone) {
    if (zone < 0xF1 || zone > 0xF4) return 0;
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return m_zoneTimers[zone - 0xF1].Elapsed();
}

std::vector<CRequestZone*> CRequestInterface::Zones() {
    std::vector<CRequestZone*> zones;
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* zone = dynamic_cast<CRequestZone*>(Client(i))) zones.push_back(zone);
    return zones;
}

void CRequestInterface::Dispatch(const std::uint8_t* frame, int length) {
    for (CRequestZone* zone : Zones()) zone->ProcessMessage(frame, length);
}

int CRequestInterface::Run() {
    CNetworkBridge* bridge = NetworkBridge();
    if (!bridge) return 0;
    m_frames.Clear();
    return bridge->RunPasses([this](int& socket) { Pass(socket); }, kPassMs);
}

void CRequestInterface::Connect(int& socket) {
    CNetworkBridge* bridge = NetworkBridge();
    if (m_bConnected) {
        Trace("ReQuestF Disconnected");
        m_bConnected = false;
    }
    if (bridge->TCPPort() == 0) bridge->SetTCPPort(kControlPort);
    socket = bridge->ConnectTCP();
    if (socket < 0) return;
    Trace("ReQuestF Connected OK");
    m_bConnected = true;
    for (CRequestZone* zone : Zones()) zone->OnLinkConnected();
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_receiveTimer.Restart();
}

void CRequestInterface::CloseSocket(int& socket) {
    if (socket >= 0) platform::CloseSocketHandle(socket);
    socket = -1;
    m_frames.Clear();
    if (CNetworkBridge* bridge = NetworkBridge()) bridge->LostConnection();
}

void CRequestInterface::Pass(int& socket) {
    if (socket < 0) {
        Connect(socket);
        if (socket < 0) return;
    }
    std::uint32_t silent = 0;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        silent = m_receiveTimer.Elapsed();
    }
    if (silent > kSilenceMs) {
        CloseSocket(socket);
        return;
    }
    if (ServerName().empty()) Discover();
    if (ShareID() < 1 && Generation() < 6) {
        const int id = FindOrAddShare();
        CQMCriticalLock lock(*this, kSource, __LINE__);
        m_nShareID = id;
    }
    bool keepAlive = false;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        keepAlive = m_receiveTimer.Elapsed() > kKeepAliveMs && m_keepAliveTimer.Elapsed() > kKeepAliveMs;
    }
    if (keepAlive) {
        QueueKeepAlive();
    } else if (!ServiceStep(socket)) {
        CloseSocket(socket);
    }
}

void CRequestInterface::QueueKeepAlive() {
    auto command = std::make_unique<CRequestCommand>();
    command->AppendText("G");
    const std::vector<CRequestZone*> zones = Zones();
    if (!zones.empty()) command->AppendZone(zones.front()->ZoneByte());
    QueueCommand(std::move(command));
    CQMCriticalLock lock(*this, kSource, __LINE__);
    m_keepAliveTimer.Restart();
}

int CRequestInterface::ServiceStep(int socket) {
    const int waiting = platform::SocketReadableCount(socket);
    if (waiting < 0) return 0;
    if (waiting > 0) {
        if (m_frames.Overruns(waiting)) {
            Trace("Error: Buffer Overrun");
            m_frames.Clear();
        }
        const int got = platform::ReceiveOnSocket(socket, m_frames.FreeSpace(), m_frames.Room());
        if (got > 0) {
            {
                CQMCriticalLock lock(*this, kSource, __LINE__);
                m_receiveTimer.Restart();
            }
            if (CBridge* comm = CommThread()) {
                comm->AddNReceives(1);
                comm->AddNBytesReceived(got);
            }
            m_frames.Split(got, [this](const std::uint8_t* frame, int length) { Dispatch(frame, length); });
            return 1;
        }
    } else {
        char peek = 0;
        const int n = platform::ReceiveWaiting(socket, &peek, 1, true);
        if (n == 0) return 0;
        if (n == 1) return 1;
    }
    if (!SendNext(socket)) return 0;
    return RunProcedure(socket);
}

int CRequestInterface::SendNext(int socket) {
    std::unique_ptr<CRequestCommand> command;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        if (m_commands.empty()) return 1;
        command = std::move(m_commands.front());
        m_commands.pop_front();
    }
    if (TraceOn()) Trace("\nReQuest SEND: %s", HexBytes(command->Bytes(), command->Length()).c_str());
    const int sent = platform::SendOnSocket(socket, command->Bytes(), command->Length());
    CBridge* comm = CommThread();
    if (sent != command->Length()) {
        if (comm) comm->AddNSendErrors(1);
        return 0;
    }
    if (comm) {
        comm->AddNSends(1);
        comm->AddNBytesSent(sent);
    }
    if (const int zone = command->Zone(); zone >= 0xF1 && zone <= 0xF4) {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        m_zoneTimers[zone - 0xF1].Restart();
    }
    return 1;
}
