#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "drivers/nilesdrv/gxr2packet.h"
#include "drivers/nilesdrv/gxr2sourcerecord.h"
#include "platform/socket.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CGXR2ConfigProc;
class CNilesKeypad_Ethernet;

// A GXR2 system on Ethernet: UDP datagrams of byte fields on port 6001, zones and sources learnt
// with a configuration query, one keypad component per Niles source device. Its own comm thread
// opens the socket, sends what the core queued and reads what the units send.
class CNilesGXR2_Ethernet : public CAudioZoneCtlr, public CGeneralCommThread, public CTraceProducer {
public:
    static constexpr int kType = 10146;
    static constexpr int kKeypadType = 13004;
    static constexpr int kKeypadFamily = 13;
    static constexpr int kMaxZones = 30;
    static constexpr int kSources = 8;
    static constexpr int kUnits = 5;
    static constexpr int kZonesPerUnit = 6;
    static constexpr std::uint16_t kDefaultPort = 6001;
    static constexpr std::uint32_t kSilenceMs = 10000;
    static constexpr std::uint32_t kOpenRetryMs = 50;
    static constexpr std::uint32_t kPassWaitMs = 10;
    static constexpr std::uint32_t kStepDelayMs = 50;
    static constexpr int kRecordVersion = 351;

    explicit CNilesGXR2_Ethernet(CSystemComponentDef* def);
    ~CNilesGXR2_Ethernet() override;

    int ConnectionType() override { return 6; }
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void UnInstall() override;
    void Reset() override;
    // "PrimaryIP" (the address to bind), "Port" and "Subnet" (the senders taken, a.b.c.d/bits).
    int SetSetting(const std::string& name, const std::string& value) override;
    CQMString SourceName(CAudioSource* source) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetMute(CAudioZone* zone, int mute) override;
    int SetZoneVolume(CAudioZone* zone, int volume) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    int TurnOffAllZones() override;
    int SoundAdjustmentsAvailable(CAudioZone*) override { return 1; }
    int AdjustSound(CAudioZone* zone, int which, int value) override;
    int NInputs() override { return kSources; }

    // Packets for the comm thread to send; keypads queue theirs here too.
    void QueuePacket(std::unique_ptr<CGXR2Packet> packet);
    platform::SocketAddress UnitAddress(int unit) const;
    // Whether a unit reported from that address (query pages go nowhere else).
    bool IsUnitAddress(std::uint32_t address) const;
    std::uint16_t Port() const { return m_nPort; }
    GXR2SourceRecord SourceRecord(int slot) const;
    // The slot (1-8) whose record holds the keypad id; 0 none.
    int KeypadSlot(int keypadId) const;

    // The comm thread's socket work, also used by the configuration query and the keypads' set-up
    // while they run on that thread.
    bool SendPacket(CGXR2Packet& packet);
    // The first datagram of more than 7 bytes with that CMD from the unit within timeoutMs (looked
    // for every 100 ms); others are dropped. Empty when none came.
    std::vector<std::uint8_t> AwaitAnswer(std::uint8_t cmd, const platform::SocketAddress& unit, std::uint32_t timeoutMs);
    void ConfigProgress(int percent, const char* text);

    // The configuration answers, applied; 1 changed, 2 unchanged, 0 failed.
    int ApplyZoneConfig(const std::uint8_t* payload, int count);
    int ApplySourceConfig(const std::uint8_t* payload, int count);
    // A datagram from the system, as the comm thread received it from the sender.
    void ProcessDatagram(const std::uint8_t* bytes, int count, const platform::SocketAddress& from);
    // A new query for the next socket pass: the unit addresses may be learnt anew.
    void ForgetUnitAddresses();

protected:
    int ThreadProcedure() override;

private:
    bool OpenSocket();
    void CloseSocket();
    // One datagram read: false for a bad one.
    bool ReceiveOne();
    bool Accepts(const platform::SocketAddress& from) const;
    void SendQueued();
    bool HasPackets() const;
    void RunConfigQueue();
    void ZoneStatus(const GXR2Header& header, const std::uint8_t* payload, int count,
                    const platform::SocketAddress& from);
    void ZoneItem(CAudioZone* zone, int index, std::uint8_t type, const std::uint8_t* data, int length);
    CNilesKeypad_Ethernet* KeypadOfSlot(int slot) const;
    void QueueZoneCommand(CAudioZone* zone, std::uint8_t cmd, std::initializer_list<std::uint8_t> payload,
                          std::uint32_t delayMs = 0);
    void RemoveKeypad(GXR2SourceRecord& record);
    std::string AddressText(const platform::SocketAddress& address) const;
    void DefaultAddresses();

    mutable std::recursive_mutex m_lock;  // the queues, records and addresses
    std::deque<std::unique_ptr<CGXR2Packet>> m_packets;
    std::deque<std::unique_ptr<CGXR2ConfigProc>> m_configProcs;
    std::array<GXR2SourceRecord, kSources> m_sourceRecords{};
    std::array<platform::SocketAddress, kUnits> m_unitAddresses{};
    std::array<bool, kUnits> m_unitLearnt{};
    std::array<std::uint8_t, kMaxZones> m_zoneAddresses{};
    std::array<std::uint8_t, kMaxZones> m_zoneMute{};

    std::uint32_t m_bindAddress = 0;
    std::uint16_t m_nPort = kDefaultPort;
    std::uint32_t m_subnet = 0;
    std::uint32_t m_subnetMask = 0;
    bool m_bSubnetSet = false;

    // The comm thread's own.
    platform::SocketHandle m_socket = platform::kNoSocket;
    bool m_bConfigured = false;
    bool m_bReceived = false;
    std::uint8_t m_nTID = 0;
    CQMTimer m_silence;
};
