#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "drivers/nilesdrv/gxr2command.h"
#include "drivers/nilesdrv/nileszone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/links/pacedqueue.h"
#include "varkel/runtime/qmtimer.h"

class CNilesGXR2Tuner;

// The Niles GXR2 on its own RS-232 line (9600 8N1): zones kept in step with the unit, every zone
// command sent right after the unit's "current zone" selection, and the unit's answer and status
// lines turned into zone and source state. User commands go first; status queries drain only
// after a pause in them.
class CNilesGXR2 : public CAudioZoneCtlr, public CDeviceInterface {
public:
    static constexpr int kStartZones = 6;
    static constexpr int kMaxZones = 30;
    static constexpr int kSources = 8;
    static constexpr int kBufferBytes = 512;
    static constexpr std::uint32_t kZoneChangeMs = 2500;
    static constexpr std::uint32_t kStatusQueueQuietMs = 5000;
    static constexpr std::uint32_t kSourceReplyTimeoutMs = 3000;
    static constexpr std::uint32_t kVolumeHoldMs = 500;
    static constexpr std::uint32_t kToneHoldMs = 1000;
    static constexpr std::uint32_t kStatusWatchdogMs = 20000;
    static constexpr std::uint32_t kStatusRequeryMs = 15000;
    static constexpr std::uint32_t kClientsSettleMs = 1000;
    static constexpr std::uint32_t kMenuUnavailableMs = 700;
    static constexpr std::uint32_t kMenuGiveUpMs = 2500;

    explicit CNilesGXR2(CSystemComponentDef* def);
    ~CNilesGXR2() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void OnComponentIdle() override;
    void Reset() override;
    void Connected(int connected) override;
    void ClientActivatedZone(CAudioZone* zone) override;
    int BassMin() override { return -10; }
    int BassMax() override { return 10; }
    int TrebleMin() override { return -10; }
    int TrebleMax() override { return 10; }
    int SetBass(CAudioZone* zone, int steps) override;
    int SetTreble(CAudioZone* zone, int steps) override;
    CQMString SourceName(CAudioSource* source) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetMute(CAudioZone* zone, int mute) override;
    int SetZoneVolume(CAudioZone* zone, int volume) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    int DoCustomCommand(CAudioZone* zone, int code) override;
    int BuildsKeypadPages() override { return 1; }
    int SystemCommand(CAudioZone* zone, int code) override;
    int ExecuteUniversal(CAudioZone* zone, int code, int flags) override;
    int NInputs() override { return kSources; }
    void NotifyAudioSysComponentsChanged(int, int) override;
    void NotifySourceConfigChanged(CAudioSource*) override;
    void NotifyClientsChanged() override;
    int SoundAdjustmentsAvailable(CAudioZone*) override { return 1; }
    int AdjustSound(CAudioZone* zone, int which, int value) override;

    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int count) override;

    // The controller's lock, held across a zone selection and the command that follows it.
    CQMCritical& Lock() { return m_queue.Lock(); }
    void QueueCommand(std::unique_ptr<GXR2Command> command);
    void QueueCommand(const std::string& text, char awaited) { QueueCommand(GXR2Command::Make(text, awaited)); }
    // Makes the zone (1-based) the unit's current zone, unless it is already the selected one.
    void SetGXR2CurrentZone(int zone);
    void QueryZoneStatus(int zone);
    int DeviceCurrentZone() const { return m_nDeviceZone; }
    int SourceType(int slot) const { return slot >= 0 && slot < kSources ? m_sourceTypes[slot] : 0; }
    CNilesGXR2Tuner* SourceTuner(int slot) const { return slot >= 0 && slot < kSources ? m_sourceTuners[slot] : nullptr; }
    CNilesZone* NilesZone(int index) const;
    // The zone's keypad menu, made on first use.
    CNilesKeypad& KeypadOf(CNilesZone& zone);
    // The core audio interface of a keypad interface page (CNilesKeypad::InterfacePage); 0 none.
    int InterfaceID(int page) const;
    void SetZoneCount(int count);

private:
    // A tone request becomes single steps toward it; kind is kBass or kTreble.
    int SetTone(CAudioZone* zone, int steps, GXR2Command::Kind kind);
    int RemoveQueued(int tag, GXR2Command::Kind kind, int& stepBalance);
    void AppendZone();
    void RescanTuners();
    void RescanInterfaces();
    void UpdateWatched();
    void KeypadCommand(CNilesZone& zone, int code);
    // A menu line of the unit's current zone: parsed by its keypad menu when a panel watches it.
    void MenuLine(CNilesZone* zone, std::string_view line, int type);
    void RunMenuWaits();
    void RequeryZones();

    // The receive side: lines cut at CR, then read.
    void CutLines();
    void ParseLine(std::string_view line);
    void ParseAnswer(std::string_view line);
    void ParseStatus(std::string_view line);
    void ZoneStatus(int zoneNumber, int source, int volume, int mute, int bass, int treble);
    void RegisterSource(CNilesZone* zone, int zoneNumber, int source);
    void SourceStatus(int source, int slot, int type, const std::string& name);

    CPacedQueue<GXR2Command> m_queue;
    std::deque<std::unique_ptr<GXR2Command>> m_statusQueue;  // under m_queue's lock
    CByteBuffer<kBufferBytes> m_buffer;
    std::array<CNilesGXR2Tuner*, kSources> m_sourceTuners{};
    std::array<int, kSources> m_sourceTypes{};

    int m_nDeviceZone = 0;
    int m_nDeviceSource = 0;
    int m_nSelectedZone = 0;
    int m_nZoneTarget = 0;
    CQMTimer m_zoneChangeTimer;
    CQMTimer m_statusQueueTimer;

    int m_bRescanTuners = 1;
    int m_bRescanInterfaces = 1;
    int m_bClientsChanged = 1;
    CQMTimer m_clientsTimer;
    // The contact, navigate, control and numeric ("123") interfaces.
    std::array<int, 4> m_interfaceIDs{};
    int m_bQuerySources = 1;
    int m_bZoneSyncPending = 0;
    int m_nExpectedZones = -1;
    CQMTimer m_volumeHold;
    CQMTimer m_toneHold;
    CQMTimer m_statusWatchdog;
};
