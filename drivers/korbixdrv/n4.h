#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "drivers/korbixdrv/korbixclient.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CKorbixI;
struct CKorbixPacket;
class CSenseInputs;
class CServerClient;
class CQMMSG;

// The N47B amplifier on the bus (types 10121-10124): one to four chassis of six zones sharing
// eight sources. Zone commands become amplifier packets; the chassis' status records come back
// as zone state; each chassis' configuration memory is mirrored for the configuration clients,
// read and written by the amplifier's procedures. The component is its own lock, which guards
// the images.
class CN4 : public CAudioZoneCtlr, public CTraceProducer, public CKorbixClient, public CQMCritical {
public:
    static constexpr int kZonesPerChassis = 6;
    static constexpr int kMaxChassis = 4;
    static constexpr int kMaxZones = kZonesPerChassis * kMaxChassis;
    static constexpr int kSources = 8;
    static constexpr int kImageBytes = 2048;
    static constexpr int kSettingsFlags = 0x348FF;
    // The bits of the settings flag word.
    enum Setting {
        kIRRouting = 0x1,
        kInputGain = 0x2,
        kMaxVolume = 0x4,
        kMinTurnOn = 0x8,
        kMaxTurnOn = 0x10,
        kPageTurnOn = 0x20,
        kWholeHouse = 0x40,
        kGroup = 0x400,
        kBalance = 0x800,
        kPageGroup = 0x4000,
        kDoorbell = 0x10000,
    };
    // Destination and sub-addresses of the amplifier's packets.
    static constexpr std::uint8_t kDestination = 255;
    static constexpr std::uint8_t kCommandSub = 4;
    static constexpr std::uint8_t kLevelSub = 11;
    static constexpr std::uint8_t kGlobal = 2;
    static constexpr std::uint32_t kPowerQuietMs = 500;
    static constexpr std::uint32_t kStatusQuietMs = 500;
    static constexpr std::uint32_t kVolumeQuietMs = 1000;
    // The configuration client's pages.
    static constexpr int kSourcesPage = 4137;
    static constexpr int kZonesPage = 4139;
    using Image = std::array<std::uint8_t, kImageBytes>;

    explicit CN4(CSystemComponentDef* def);
    ~CN4() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void UnInstall() override;
    void OnPostSystemInit() override;
    void Reset() override {}
    int DisplayVolume(int volume) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetMute(CAudioZone* zone, int mute) override;
    int SetZoneVolume(CAudioZone* zone, int volume) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    int TurnOffAllZones() override;
    int ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) override;
    int NGlobalCommands() override;
    CQMString GlobalCommandName(int index) override;
    int ExecuteGlobalCommand(int index) override;
    void NotifyAZCConfigChanged(int, CQMMSG*, CServerClient*, std::int16_t, CQMObList*) override;
    int LoadConfigData(int messageId, CServerClient* client, std::int16_t sinkId, void*) override;
    int SoundAdjustmentsAvailable(CAudioZone*) override { return 1; }
    int AdjustSound(CAudioZone* zone, int attribute, int percent) override;
    int MaxSrcNameChars() override { return 15; }

    // An amplifier packet, its payload escaped as the amplifier takes it.
    static std::unique_ptr<CKorbixPacket> Packet(std::uint8_t subAddress, std::uint8_t first, std::uint8_t second, std::uint8_t third);
    // Zone index and source index; false without a bus layer or out of range.
    bool SetZoneSource(int zone, int source);
    // A report of the chassis (0-based) from the bus layer: its records, from the message's byte 3.
    void HandleBusMessage(const std::uint8_t* bytes, int n, bool queued, int chassis);

    int NChassis() const { return NZones() / kZonesPerChassis; }
    // The bus layer of the component's bridge, or null.
    CKorbixI* Bus() const;
    // Status records are ignored for this long from now (the power procedures).
    void HoldOff(int ms);
    // Image k, to be read or written under the component's lock.
    Image& ChassisImage(int k) { return m_images[static_cast<std::size_t>(k)]; }
    // The zone and source settings from the images of the chassis read, and back.
    void ApplyImagesToSettings(const std::array<bool, kMaxChassis>& read);
    void ApplySourcesToImages();
    void ApplyZonesToImages();
    // The reply record to a configuration client's request.
    void Reply(CServerClient* client, std::int16_t sinkId, int messageId, bool success);
    CSenseInputs* SenseInputs() const { return m_pSenseInputs; }

private:
    static constexpr int kNoSense = -1;

    bool Queue(std::uint8_t subAddress, std::uint8_t first, std::uint8_t second, std::uint8_t third);
    bool QueueZone(int zone, std::uint8_t code) { return Queue(kCommandSub, static_cast<std::uint8_t>(zone + 1), kCommandSub, code); }
    bool QueueGlobal(std::uint8_t code) { return Queue(kCommandSub, kGlobal, kCommandSub, code); }
    void Power(int zone, bool on);
    bool HasPageGroups() const;
    void AddInputs(CSenseInputs* inputs);
    void HandleSense(const std::uint8_t* record, int* senseChassis);
    void HandleAudioDetect(const std::uint8_t* record, int senseChassis);
    void HandleZoneStatus(const std::uint8_t* record, int chassis);
    void TakeZoneStatus(const std::uint8_t* record, int chassis);
    void PutSources(CQMMSG& record);
    void PutZones(CQMMSG& record);
    void InstallEvents();

    std::array<Image, kMaxChassis> m_images{};
    std::array<int, kMaxChassis> m_chassisState{};
    std::array<std::uint8_t, kMaxZones> m_turnOnPending{};
    std::array<CQMTimer, kMaxZones> m_volumeTimers;
    std::array<CQMTimer, kMaxZones> m_statusTimers;
    CQMTimer m_powerTimer;
    int m_nHoldOffMs = 0;
    CQMTimer m_holdOffTimer;
    CSenseInputs* m_pSenseInputs = nullptr;
    int m_nReserved = 1;
    std::array<int, kMaxChassis> m_lastSense{kNoSense, kNoSense, kNoSense, kNoSense};
    std::array<std::uint8_t, 5> m_lastAudioDetect{};
    bool m_bAudioDetectSeen = false;
};
