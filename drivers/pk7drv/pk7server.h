#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drivers/pk7drv/pk7resourcefile.h"
#include "drivers/pk7drv/pk7sender.h"
#include "platform/socket.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/runtime/qmtimer.h"

class CDatagramBridge;
class CPK7Device;
class CPK7Manifest;

// The one port of the handheld remotes: the UDP socket every remote of the house talks on. It
// finds which remote a datagram comes from (enrolling a new one), hands the remote its datagrams
// and its service turns, knows the newest remote firmware on disk and keeps the seven resource
// files all remotes share.
class CPK7Server : public CDeviceNetwork, public CPK7Sender {
public:
    static constexpr int kInterfaceId = 66;
    static constexpr int kIRSenderType = 15003;
    static constexpr int kDeviceType = 22001;
    static constexpr int kIRFamily = 15;
    static constexpr int kDeviceFamily = 23;
    static constexpr int kReceiveBuffer = 1500;
    // Where the house's icons are, which the remotes' pictures are made from.
    static constexpr const char* kIconFolder = "C:\\QUILLMONT\\APPLET\\ICONS\\";
    // Shared files' data go after this long unused.
    static constexpr std::uint32_t kReleaseAfterMs = 10000;
    // Files are checked for release only once the port has run this long.
    static constexpr std::uint32_t kReleaseStartMs = 5000;
    enum SharedFile { kWeather, kSmallWeather, kFont, kTransport, kSystem, kLargeSystem, kChannels, kSharedFiles };

    explicit CPK7Server(CDeviceInterfaceDef* def);
    ~CPK7Server() override;

    int CanAccept(int typeId) override;
    // The receive loop on the port's comm thread: -1 at once without a UDP bridge, else 0 once
    // the shut-down flag is set.
    int Run() override;
    // Takes the IR sender of the remotes out of the house.
    void UnInstall();

    // The steps of Run. Opening binds the bridge's address and port; a failure is traced once
    // until the socket opens.
    bool OpenSocket();
    // Every remote's service turn, then a wait (25 ms, none while a remote has work) for one
    // datagram, which goes to its remote; a remote that speaks first is enrolled.
    void ReceiveOnce();
    // Adds the remotes' IR sender to the house when it has none.
    void EnsureIRSender();
    void CloseSocket();
    bool SocketOpen() const { return m_nSocket != platform::kNoSocket; }
    // The local end of the open socket.
    platform::SocketAddress LocalAddress() const;

    // CPK7Sender
    bool SendPacket(const CPK7Packet& packet, const platform::SocketAddress& peer) override;
    bool SendAck(std::uint8_t streamId, std::uint8_t sequence, const platform::SocketAddress& peer) override;

    CPK7Device* DeviceByAddress(std::uint32_t address);
    CPK7Device* DeviceByHardwareAddress(const std::array<std::uint8_t, 6>& mac);

    std::uint32_t NewestFirmware() const { return m_nNewestFirmware; }
    // Built or loaded on first use, or when asked to rebuild while its data are released.
    CPK7ResourceFile* SharedResourceFile(SharedFile which, bool rebuild);
    CPK7ResourceFile* WeatherFile(bool rebuild) { return SharedResourceFile(kWeather, rebuild); }
    CPK7ResourceFile* SmallWeatherFile(bool rebuild) { return SharedResourceFile(kSmallWeather, rebuild); }
    CPK7ResourceFile* FontFile(bool rebuild) { return SharedResourceFile(kFont, rebuild); }
    CPK7ResourceFile* TransportFile(bool rebuild) { return SharedResourceFile(kTransport, rebuild); }
    CPK7ResourceFile* SystemFile(bool rebuild) { return SharedResourceFile(kSystem, rebuild); }
    CPK7ResourceFile* LargeSystemFile(bool rebuild) { return SharedResourceFile(kLargeSystem, rebuild); }
    CPK7ResourceFile* ChannelIconFile(bool rebuild) { return SharedResourceFile(kChannels, rebuild); }
    // The shared file of that digest, with its data; null when none has it.
    CPK7ResourceFile* FileByDigest(const std::uint8_t* digest);
    // The next FontFile builds it again (the language changed).
    void DropFontFile() { m_files[kFont].reset(); }
    // The data of files unused for 10 s are let go.
    void ReleaseIdleFiles();

    static CQMString ResourceFilePath(const char* name);
    static CQMString DeviceResourceFilePath(const char* name, int componentId);
    // The firmware image of a version.
    static CQMString FirmwareFilePath(std::uint32_t version);
    void AddIcon(CPK7Manifest& manifest, const char* key, const char* iconName);
    void AddNumberedIcon(CPK7Manifest& manifest, int number, const char* iconName);
    void AddFolderIcons(CPK7Manifest& manifest, const char* folder);

private:
    CDatagramBridge* Datagrams() const;
    bool SendFrame(const CPK7Packet& packet, const platform::SocketAddress& peer);
    std::vector<CPK7Device*> Devices();
    // The remote a datagram starting a frame came from, found by its hardware address or enrolled.
    CPK7Device* FindOrEnrol(const platform::SocketAddress& from);
    CPK7Device* CreateDevice(const std::array<std::uint8_t, 6>& mac, const platform::SocketAddress& from);
    void FillManifest(SharedFile which, CPK7Manifest& manifest);
    void AddImages(CPK7Manifest& manifest, const std::string& folder, int width, int height, bool traced);

    CQMTimer m_startTimer;
    platform::SocketHandle m_nSocket = platform::kNoSocket;
    bool m_bOpenFailureTraced = false;
    std::uint8_t m_buffer[kReceiveBuffer] = {};
    std::uint32_t m_nNewestFirmware = 0;
    std::array<std::unique_ptr<CPK7ResourceFile>, kSharedFiles> m_files;
};
