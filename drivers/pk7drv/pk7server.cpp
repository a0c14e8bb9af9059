#include "drivers/pk7drv/pk7server.h"

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <vector>

#include "common/networkutilities.h"
#include "common/qmtime.h"
#include "common/stringlib.h"
#include "drivers/deviceimage/firmwarefiles.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7manifest.h"
#include "platform/arptable.h"
#include "platform/filesearch.h"
#include "platform/utf8.h"
#include "varkel/house/idserver.h"
#include "varkel/house/systemfamily.h"
#include "varkel/links/datagrambridge.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

// The numbers the core's network takes (their meaning is the core's).
constexpr int kNetworkParam = 1024;
constexpr const char* kRemoteFolder = "C:\\QUILLMONT\\TABLET\\PK7\\";
constexpr const char* kIconFolder = CPK7Server::kIconFolder;
constexpr const char* kKeypadFolder = "C:\\QUILLMONT\\TABLET\\UKO\\";
constexpr const char* kRootFolder = "C:\\QUILLMONT\\";
constexpr int kChineseCodePage = 936;
constexpr int kRemotePort = 2000;
constexpr const char* kBroadcast = "255.255.255.255";
constexpr std::uint32_t kRetryMs = 10;
constexpr int kWaitMs = 25;
constexpr int kFactoryMode = 1;
constexpr const char* kSource = "pk7serv";
constexpr int kNotDeviceClientLine = 1065;
constexpr int kNotIRClientLine = 1233;

std::string MacText(const std::array<std::uint8_t, 6>& mac) {
    char text[20];
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return text;
}

constexpr const char* kFileNames[CPK7Server::kSharedFiles] = {"WEATHER", "WEATHER_SM", "FONT", "TRANSPORT",
                                                             "SYSTEM", "SYS_LG", "SATRAD"};

struct NumberedIcon {
    int number;
    const char* icon;
};
constexpr NumberedIcon kTransportNumbers[] = {
    {1, "MAIN\\96PT\\TRANSPORT\\PLAY"},          {2, "MAIN\\96PT\\TRANSPORT\\STOP"},
    {3, "MAIN\\96PT\\TRANSPORT\\PAUSE"},         {6, "MAIN\\96PT\\TRANSPORT\\UP"},
    {7, "MAIN\\96PT\\TRANSPORT\\DOWN"},          {8, "MAIN\\96PT\\TRANSPORT\\FFWD"},
    {4, "MAIN\\96PT\\TRANSPORT\\RIGHT"},         {5, "MAIN\\96PT\\TRANSPORT\\LEFT"},
    {9, "MAIN\\96PT\\TRANSPORT\\RWD"},           {10, "MAIN\\96PT\\TRANSPORT\\TRACK_FORWARD"},
    {11, "MAIN\\96PT\\TRANSPORT\\TRACK_BACK"},   {12, "MAIN\\96PT\\TRANSPORT\\RECORD"},
    {19, "MAIN\\96PT\\TRANSPORT\\LIST_PLUS"},    {20, "MAIN\\96PT\\TRANSPORT\\LIST_MINUS"},
    {23, "MAIN\\96PT\\TRANSPORT\\RANDOM"},       {24, "MAIN\\96PT\\TRANSPORT\\REPEAT"},
    {25, "MAIN\\96PT\\TRANSPORT\\HOME"},         {26, "MAIN\\96PT\\TRANSPORT\\REPLAY"},
    {27, "MAIN\\96PT\\TRANSPORT\\ADVANCE"},      {21, "MAIN\\96PT\\TRANSPORT\\CHECK"},
    {14, "MAIN\\96PT\\TRANSPORT\\EJECT"},        {13, "MAIN\\96PT\\TRANSPORT\\POWER"},
    {15, "MAIN\\96PT\\TRANSPORT\\UP"},           {16, "MAIN\\96PT\\TRANSPORT\\DOWN"},
    {17, "MAIN\\96PT\\TRANSPORT\\UP_DOWN"},      {18, "MAIN\\96PT\\TRANSPORT\\LEFT_RIGHT"},
};

struct NamedIcon {
    const char* key;
    const char* icon;
};
constexpr NamedIcon kTransportNames[] = {
    {"ARTIST", "MAIN\\96PT\\MEDIALIB\\ARTIST"},       {"ALBUM", "MAIN\\96PT\\MEDIALIB\\ALBUM"},
    {"PLAYLIST", "MAIN\\96PT\\MEDIALIB\\PLAYLIST"},   {"GENRE", "MAIN\\96PT\\MEDIALIB\\GENRE"},
    {"RHAPSODY", "MAIN\\96PT\\MEDIALIB\\RHAPSODY"},   {"PANDORA", "MAIN\\96PT\\MEDIALIB\\PANDORA"},
    {"SHOUTCAST", "MAIN\\96PT\\MEDIALIB\\SHOUTCAST"}, {"TUNEIN", "MAIN\\96PT\\MEDIALIB\\TUNEIN"},
    {"TV", "\\MEDIA\\TV"},
};

struct SizedIcon {
    const char* key;
    const char* folder;
    const char* icon;
    int width, height, opacity;
};
constexpr SizedIcon kSystemIcons[] = {
    {"HOME", kIconFolder, "MAIN\\128PT\\SYS\\HOME_MAIN", 36, 20, 100},
    {"ZQ", kIconFolder, "MAIN\\96PT\\MISC\\ZQ", 36, 20, 100},
    {"ZQ_MED", kIconFolder, "MAIN\\96PT\\MISC\\ZQ", 54, 54, 100},
    {"ZQ_LARGE", kIconFolder, "MAIN\\96PT\\MISC\\ZQ", 150, 150, 100},
    {"MEDIA", kIconFolder, "MAIN\\128PT\\SYS\\MEDIA", 36, 20, 100},
    {"LIGHTING", kIconFolder, "MAIN\\128PT\\SYS\\LIGHTING", 36, 20, 100},
    {"SECURITY", kIconFolder, "MAIN\\128PT\\SYS\\SECURITY", 36, 20, 100},
    {"HVAC", kIconFolder, "MAIN\\128PT\\SYS\\CLIMATE", 36, 20, 100},
    {"ZONE_ON", kKeypadFolder, "UKO_ZONE_ON", 36, 20, 100},
    {"ZONE_MUTE", kKeypadFolder, "UKO_ZONE_MUTE", 36, 20, 100},
    {"ZONE_OFF", kKeypadFolder, "UKO_ZONE_OFF", 36, 20, 100},
    {"LEFT", kIconFolder, "MAIN\\96PT\\TRANSPORT\\LEFT", 36, 20, 75},
    {"RIGHT", kIconFolder, "MAIN\\96PT\\TRANSPORT\\RIGHT", 36, 20, 75},
    {"LEFT_LARGE", kIconFolder, "MAIN\\96PT\\TRANSPORT\\LEFT", 30, 30, 75},
    {"RIGHT_LARGE", kIconFolder, "MAIN\\96PT\\TRANSPORT\\RIGHT", 30, 30, 75},
    {"UP", kIconFolder, "MAIN\\96PT\\TRANSPORT\\UP", 36, 20, 75},
    {"DOWN", kIconFolder, "MAIN\\96PT\\TRANSPORT\\DOWN", 36, 20, 75},
    {"SETTINGS", kIconFolder, "MAIN\\96PT\\SIDEBAR\\SETTINGS", 24, 18, 100},
};

constexpr const char* kLargeSystemNames[] = {"HOME", "MEDIA", "LIGHTING", "SECURITY", "HVAC"};
constexpr const char* kLargeSystemIcons[] = {"MAIN\\128PT\\SYS\\HOME_MAIN", "MAIN\\128PT\\SYS\\MEDIA",
                                             "MAIN\\128PT\\SYS\\LIGHTING", "MAIN\\128PT\\SYS\\SECURITY",
                                             "MAIN\\128PT\\SYS\\CLIMATE"};

CQMString Text(const std::string& text) { return CQMString(text.c_str()); }

std::string IconSource(const char* folder, const char* icon) { return std::string(folder) + icon + ".PNG"; }

// The plain files of a folder search, in name order without regard to case.
std::vector<std::string> SortedFiles(const std::string& pattern) {
    std::vector<std::string> names;
    for (const platform::FoundFile& file : platform::FindFiles(platform::FromUtf8(pattern)))
        if (!file.folder && !file.name.starts_with(u'.')) names.push_back(platform::ToUtf8(file.name));
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return std::toupper(static_cast<unsigned char>(x)) <
                                                                        std::toupper(static_cast<unsigned char>(y)); });
    });
    return names;
}

}  // namespace

CPK7Server::CPK7Server(CDeviceInterfaceDef* def)
    : CDeviceNetwork(def, kNetworkParam, kNetworkParam),
      m_nNewestFirmware(NewestFirmwareVersion(platform::FromUtf8(std::string(kRemoteFolder) + "PK7_CODE*.BIN"))) {}

CPK7Server::~CPK7Server() = default;

int CPK7Server::CanAccept(int typeId) { return typeId == kDeviceType || typeId == kIRSenderType ? 1 : 0; }

CQMString CPK7Server::ResourceFilePath(const char* name) { return Text(std::string(kRemoteFolder) + name + ".BIN"); }

CQMString CPK7Server::DeviceResourceFilePath(const char* name, int componentId) {
    char id[16];
    std::snprintf(id, sizeof id, "_%08d", componentId);
    return Text(std::string(kRemoteFolder) + name + id + ".BIN");
}

CQMString CPK7Server::FirmwareFilePath(std::uint32_t version) {
    char name[40];
    std::snprintf(name, sizeof name, "PK7_CODE_%02u_%02u_%02u_%02u.BIN", version >> 24, version >> 16 & 0xFF, version >> 8 & 0xFF,
                  version & 0xFF);
    return Text(std::string(kRemoteFolder) + name);
}

void CPK7Server::AddIcon(CPK7Manifest& manifest, const char* key, const char* iconName) {
    manifest.AddImage(CQMString(key), Text(IconSource(kIconFolder, iconName)), 48, 32, 100);
}

void CPK7Server::AddNumberedIcon(CPK7Manifest& manifest, int number, const char* iconName) {
    AddIcon(manifest, std::to_string(number).c_str(), iconName);
}

void CPK7Server::AddFolderIcons(CPK7Manifest& manifest, const char* folder) {
    AddImages(manifest, std::string(kRootFolder) + folder, 64, 32, true);
}

void CPK7Server::AddImages(CPK7Manifest& manifest, const std::string& folder, int width, int height, bool traced) {
    for (const std::string& name : SortedFiles(folder + "\\*.PNG")) {
        const std::string path = folder + "\\" + name;
        if (traced) Trace("Adding: %s", path.c_str());
        manifest.AddImage(Text(name), Text(path), width, height, 100);
    }
}

void CPK7Server::FillManifest(SharedFile which, CPK7Manifest& manifest) {
    const std::string weather = std::string(kIconFolder) + "WEATHER";
    switch (which) {
        case kWeather: AddImages(manifest, weather, 120, 120, false); break;
        case kSmallWeather: AddImages(manifest, weather, 48, 48, false); break;
        case kFont: {
            const CStringLib* strings = CStringLib::Instance();
            const char* pack = strings && strings->GetCodePage() == kChineseCodePage ? "FONT_CHINESE.DAT" : "FONT_ENGLISH.DAT";
            manifest.AddFontPack(Text(std::string(kRemoteFolder) + pack));
            break;
        }
        case kTransport:
            for (const NumberedIcon& icon : kTransportNumbers) AddNumberedIcon(manifest, icon.number, icon.icon);
            for (const NamedIcon& icon : kTransportNames) AddIcon(manifest, icon.key, icon.icon);
            break;
        case kSystem:
            for (const SizedIcon& icon : kSystemIcons)
                manifest.AddImage(CQMString(icon.key), Text(IconSource(icon.folder, icon.icon)), icon.width, icon.height,
                                  icon.opacity);
            break;
        case kLargeSystem:
            for (int size : {56, 72})
                for (std::size_t i = 0; i < std::size(kLargeSystemNames); ++i)
                    manifest.AddImage(Text(kLargeSystemNames[i] + std::to_string(size == 56 ? 1 : 2)),
                                      Text(IconSource(kIconFolder, kLargeSystemIcons[i])), size, size, 100);
            break;
        case kChannels: AddFolderIcons(manifest, "APPLET\\ICONS\\CHANNELS\\SATRAD"); break;
        case kSharedFiles: break;
    }
}

CPK7ResourceFile* CPK7Server::SharedResourceFile(SharedFile which, bool rebuild) {
    std::unique_ptr<CPK7ResourceFile>& file = m_files[which];
    if (file && (!rebuild || file->DataValid())) return file.get();
    if (file) file->Clear();
    CPK7Manifest manifest;
    FillManifest(which, manifest);
    if (!file) file = std::make_unique<CPK7ResourceFile>(ResourceFilePath(kFileNames[which]));
    file->Load(rebuild);
    if (!file->IsCurrent(manifest)) file->Build(nullptr, manifest);
    return file.get();
}

CPK7ResourceFile* CPK7Server::FileByDigest(const std::uint8_t* digest) {
    for (int which = 0; which < kSharedFiles; ++which)
        if (m_files[which] && std::memcmp(m_files[which]->Digest(), digest, CMD5::kDigestSize) == 0)
            return SharedResourceFile(static_cast<SharedFile>(which), true);
    return nullptr;
}

void CPK7Server::ReleaseIdleFiles() {
    for (const auto& file : m_files)
        if (file && file->DataValid() && file->AgeTimer().Elapsed() >= kReleaseAfterMs) file->ReleaseData();
}

// ---- the socket and its remotes

CDatagramBridge* CPK7Server::Datagrams() const { return dynamic_cast<CDatagramBridge*>(CommThread()); }

int CPK7Server::Run() {
    CDatagramBridge* bridge = Datagrams();
    if (!bridge) return -1;
    EnsureIRSender();
    while (!bridge->ShutDownFlag()) {
        if (m_startTimer.Elapsed() > kReleaseStartMs) ReleaseIdleFiles();
        if (!SocketOpen() && !OpenSocket()) {
            QMSleep(kRetryMs);
            continue;
        }
        ReceiveOnce();
        // In steps, one receive pass per comm pass.
        QMSleep(0);
    }
    CloseSocket();
    return 0;
}

bool CPK7Server::OpenSocket() {
    CDatagramBridge* bridge = Datagrams();
    if (!bridge) return false;
    bridge->Device().SetPort(kRemotePort);
    bridge->Device().SetIP(kBroadcast);
    const auto fail = [&](const char* text) {
        if (!m_bOpenFailureTraced) Trace("%s", text);
        m_bOpenFailureTraced = true;
        CloseSocket();
        return false;
    };
    m_nSocket = platform::OpenDatagramSocket();
    if (m_nSocket == platform::kNoSocket) return fail("Error Initializing Ping Host, can't create socket()");
    if (!platform::SetSocketReuseAddress(m_nSocket, true) || !platform::SetSocketNonBlocking(m_nSocket, true))
        return fail("Error Initializing PK7 Socket, ioctlsocket()");
    platform::SocketAddress local;
    local.address = AddressFromText(bridge->BindAddress().c_str());
    local.port = platform::NetworkOrder16(static_cast<std::uint16_t>(bridge->Device().Port()));
    if (!platform::BindSocket(m_nSocket, local)) return fail("Error Initializing PK7 Socket, cannot bind");
    Trace("PK7 Server Init OK");
    m_bOpenFailureTraced = false;
    bridge->SetSocket(m_nSocket);
    return true;
}

void CPK7Server::CloseSocket() {
    if (m_nSocket != platform::kNoSocket) platform::CloseSocketHandle(m_nSocket);
    m_nSocket = platform::kNoSocket;
    if (CDatagramBridge* bridge = Datagrams()) bridge->SetSocket(platform::kNoSocket);
}

platform::SocketAddress CPK7Server::LocalAddress() const {
    platform::SocketAddress local;
    if (SocketOpen()) platform::SocketLocalAddress(m_nSocket, local);
    return local;
}

void CPK7Server::ReceiveOnce() {
    bool busy = false;
    for (CPK7Device* device : Devices()) busy = device->Service(*this) || busy;
    if (!SocketOpen()) return;
    if (platform::WaitForSocket(m_nSocket, platform::SocketReady::Readable, busy ? 0 : kWaitMs * 1000) != 1) return;
    const int waiting = platform::SocketReadableCount(m_nSocket);
    if (waiting < 0) {
        CloseSocket();
        return;
    }
    if (waiting == 0) return;
    platform::SocketAddress from;
    const int n = platform::ReceiveDatagram(m_nSocket, m_buffer, kReceiveBuffer, &from);
    if (n <= 0) return;
    CQMString sender;
    QMFormatAddress(sender, from);
    if (n > kReceiveBuffer) {
        Trace("Dropped a datagram of %d bytes from %s", n, static_cast<const char*>(sender));
        return;
    }
    if (CBridge* bridge = CommThread()) {
        bridge->AddNReceives(1);
        bridge->AddNBytesReceived(n);
    }
    Trace("%03d BYTES from %s", n, static_cast<const char*>(sender));
    CPK7Device* device = DeviceByAddress(from.address);
    if (!device && m_buffer[0] == PK7Frame::kStart) device = FindOrEnrol(from);
    if (device) device->Receive(m_buffer, n);
}

CPK7Device* CPK7Server::FindOrEnrol(const platform::SocketAddress& from) {
    CQMString sender;
    QMFormatAddress(sender, from);
    platform::HardwareAddress mac{};
    const bool found = platform::LookupHardwareAddress(from.address, mac) &&
                       std::any_of(mac.begin(), mac.end(), [](std::uint8_t byte) { return byte != 0; });
    if (found) {
        if (CPK7Device* device = DeviceByHardwareAddress(mac)) {
            Trace("Remote %s moved to %s (hardware address %s)", static_cast<const char*>(CQMString(device->Name())),
                  static_cast<const char*>(sender), MacText(mac).c_str());
            device->SetPeer(from);
            device->UpdateTraceName();
            return device;
        }
    } else {
        mac = {};
        Trace("WARNING: Can't resolve MAC address for client");
    }
    CDatagramBridge* bridge = Datagrams();
    if (bridge && !bridge->Enrols()) {
        Trace("Not enrolling %s: enrolment is off", static_cast<const char*>(sender));
        return nullptr;
    }
    return CreateDevice(mac, from);
}

CPK7Device* CPK7Server::CreateDevice(const std::array<std::uint8_t, 6>& mac, const platform::SocketAddress& from) {
    CSystem* system = CSystem::Instance();
    CSystemFamily* family = system ? system->FamilyByFamily(kDeviceFamily) : nullptr;
    if (!family) return nullptr;
    char name[40];
    std::snprintf(name, sizeof name, "PK7 Remote %u.%u.%u.%u", from.address & 0xFF, from.address >> 8 & 0xFF,
                  from.address >> 16 & 0xFF, from.address >> 24);
    CSystemComponent* component = family->AddNewComponent(kDeviceType, CQMString(name), kFactoryMode);
    if (!component) return nullptr;
    component->SetID(CIDServer::NewID());
    auto* client = dynamic_cast<CBridgeClient*>(component);
    if (!client) {
        AssertWrap(kSource, kNotDeviceClientLine);
        return nullptr;
    }
    client->SetBridgeID(BridgeID());
    AddClient(client);
    auto* device = dynamic_cast<CPK7Device*>(component);
    if (device) {
        device->SetMacAddress(mac);
        device->SetPeer(from);
        device->SetBridge(CommThread());
        device->UpdateTraceName();
        CQMString sender;
        QMFormatAddress(sender, from);
        Trace("Enrolled %s as \"%s\" (hardware address %s)", static_cast<const char*>(sender), name, MacText(mac).c_str());
    }
    system->NotifyWrite();
    system->NotifyConfigChanged();
    return device;
}

std::vector<CPK7Device*> CPK7Server::Devices() {
    std::vector<CPK7Device*> devices;
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* device = dynamic_cast<CPK7Device*>(Client(i))) devices.push_back(device);
    return devices;
}

CPK7Device* CPK7Server::DeviceByAddress(std::uint32_t address) {
    for (CPK7Device* device : Devices())
        if (device->Peer().address == address) return device;
    return nullptr;
}

CPK7Device* CPK7Server::DeviceByHardwareAddress(const std::array<std::uint8_t, 6>& mac) {
    for (CPK7Device* device : Devices())
        if (device->MacAddress() == mac) return device;
    return nullptr;
}

bool CPK7Server::SendPacket(const CPK7Packet& packet, const platform::SocketAddress& peer) {
    Trace("TX: STRM:%02X SEQ:%02X DATA:%02d", packet.StreamID(), packet.Sequence(), packet.Length());
    return SendFrame(packet, peer);
}

bool CPK7Server::SendAck(std::uint8_t streamId, std::uint8_t sequence, const platform::SocketAddress& peer) {
    return SendFrame(CPK7Packet(streamId, sequence), peer);
}

bool CPK7Server::SendFrame(const CPK7Packet& packet, const platform::SocketAddress& peer) {
    return SocketOpen() && packet.Send(m_nSocket, peer, CommThread());
}

// ---- the IR sender

namespace {

CSystemComponent* RemotesIRSender(CSystem& system) {
    for (int i = 0, n = system.NIRSenders(); i < n; ++i)
        if (CSystemComponent* sender = system.IRSender(i); sender && sender->ComponentType() == CPK7Server::kIRSenderType)
            return sender;
    return nullptr;
}

}  // namespace

void CPK7Server::EnsureIRSender() {
    CSystem* system = CSystem::Instance();
    CSystemFamily* family = system ? system->FamilyByFamily(kIRFamily) : nullptr;
    if (!family || RemotesIRSender(*system)) return;
    CSystemComponent* sender = family->AddNewComponent(kIRSenderType, CQMString("PK7 IR Sender"), kFactoryMode);
    if (!sender) return;
    sender->SetID(CIDServer::NewID());
    auto* client = dynamic_cast<CBridgeClient*>(sender);
    if (!client) {
        AssertWrap(kSource, kNotIRClientLine);
        return;
    }
    AddClient(client);
    client->SetBridgeID(BridgeID());
    system->NotifyWrite();
}

void CPK7Server::UnInstall() {
    CSystem* system = CSystem::Instance();
    CSystemComponent* sender = system ? RemotesIRSender(*system) : nullptr;
    if (!sender) return;
    if (CSystemFamily* family = system->FamilyByFamily(kIRFamily)) family->DeleteComponent(sender);
}
