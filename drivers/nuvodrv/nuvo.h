#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drivers/nuvodrv/keypadhook.h"
#include "drivers/nuvodrv/nuvocommand.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/links/pacedqueue.h"
#include "varkel/runtime/qmtimer.h"

// A Nuvo zone controller on its own RS-232 line: the Essentia and Concerto ("two-digit family",
// 9600 baud) and the Grand Concerto and NV-E6G ("GC family", 57600). Commands are "*Z.." lines,
// replies "#Z.." lines; user commands go on the main queue, status polls on the poll queue,
// served while the main queue is empty and no keypad menu is busy. On the GC family a panel can
// stand in for a wall keypad through a claimed virtual zone (CKeypadHook).
class CNuvo : public CAudioZoneCtlr, public CDeviceInterface {
public:
    static constexpr int kEssentia = 10019;
    static constexpr int kConcerto = 10029;
    static constexpr int kGC8 = 10043;
    static constexpr int kGC16 = 10072;
    static constexpr int kE6G6 = 10084;
    static constexpr int kE6G12 = 10085;
    static constexpr int kMaxZones = 20;
    static constexpr int kInputs = 6;
    static constexpr int kBufferBytes = 512;
    static constexpr std::uint32_t kSourceHoldMs = 2000;
    static constexpr std::uint32_t kVolumeHoldMs = 500;
    static constexpr std::uint32_t kToneHoldMs = 1000;
    static constexpr std::uint32_t kMenuBusyMs = 2000;
    static constexpr std::uint32_t kPollMs = 20000;
    static constexpr std::int32_t kPollRetryMs = 15000;
    static constexpr std::uint32_t kClockMs = 3600000;
    static constexpr int kPowerOnPauseMs = 1000;
    static constexpr int kReleaseReplyMs = 2000;
    // Longest text a keypad display line or message may carry.
    static constexpr std::size_t kMaxShownText = 40;

    explicit CNuvo(CSystemComponentDef* def);
    ~CNuvo() override;

    static bool IsNuvoType(int type);
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void OnComponentIdle() override;
    void ClientActivatedZone(CAudioZone* zone) override;
    CQMString SourceName(CAudioSource* source) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetMute(CAudioZone* zone, int mute) override;
    int SetZoneVolume(CAudioZone* zone, int volume) override;
    int ShowTextKeypad(CAudioZone* zone, const CQMString& text, int value, int word, int type) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    int DoCustomCommand(CAudioZone* zone, int code) override;
    int BuildsKeypadPages() override { return 1; }
    int SystemCommand(CAudioZone* zone, int code) override;
    int NCommands() override;
    CQMString CommandName(int index) override;
    int ExecuteCommand(CAudioZone* zone, int index) override;
    int NInputs() override { return kInputs; }
    void NotifyClientsChanged() override;
    int SoundAdjustmentsAvailable(CAudioZone*) override { return 1; }
    int AdjustSound(CAudioZone* zone, int which, int value) override;

    void Connected(int connected) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int count) override;

private:
    bool OwnsZone(const CAudioZone* zone) const { return zone && ZoneIndex(zone) >= 0; }
    void Queue(std::unique_ptr<NuvoCommand> command);
    void QueueZone(const CAudioZone* zone, const std::string& text, NuvoCommand::Form form = NuvoCommand::kPlain);
    void QueueRaw(const std::string& text);
    // Queues the command in place of the zone's queued command of the same kind.
    void Supersede(std::unique_ptr<NuvoCommand> command, int key, NuvoCommand::Kind kind);
    void QueuePoll(std::unique_ptr<NuvoCommand> command);

    void TakeBytes(const std::uint8_t* bytes, int count);

    // Polls and the clock.
    void QueryZoneStatus(int zoneIndex);
    void PollAllZones();
    void PollGroup(int zoneIndex);
    void SendClock();

    // Replies: one received line without its terminator.
    void ParseLine(std::string_view line);
    void ParseZoneLine(std::string_view line);
    void ParseSourceLine(std::string_view line);
    void ApplyFields(int zoneNumber, const std::array<std::string, 4>& fields);
    void ApplyPower(CAudioZone* zone, int on);
    void ApplyKey(CAudioZone* zone, const std::string& key);
    void ApplySource(CAudioZone* zone, int zoneNumber, const std::string& field);
    void ApplyGroups(CAudioZone* zone, int zoneNumber, const std::array<std::string, 4>& fields);
    void ApplyVolume(CAudioZone* zone, const std::string& field);
    void ApplyTone(CAudioZone* zone, int which, int dB);
    int TonePercent(int dB) const;
    void PropagatePower(const CAudioZone* master, int on);
    void PropagateSource(const CAudioZone* master, const CAudioSource* source);

    // Keypad hooks.
    void ClaimHook(int zoneIndex);
    void ReleaseHook(const CKeypadHook& hook);
    void HookLine(CKeypadHook& hook, std::string_view line);
    const CKeypadHook* HookOf(int zoneIndex) const;

    int m_nType;
    bool m_bGC;
    CPacedQueue<NuvoCommand> m_queue;
    CByteBuffer<kBufferBytes> m_buffer;

    std::array<int, kMaxZones> m_groups{};
    std::array<int, kMaxZones> m_slaveTo{};
    std::array<int, kMaxZones> m_statusPending{};
    std::array<int, kMaxZones> m_playPause{};
    int m_nLastSourceID = -1;
    int m_nLastSourceZoneID = -1;
    CQMTimer m_sourceTimer;
    CQMTimer m_volumeTimer;
    CQMTimer m_toneTimer;
    CQMTimer m_menuTimer;
    CQMTimer m_pollTimer;
    CQMTimer m_clockTimer;
    int m_bFirstIdle = 1;
    std::vector<std::unique_ptr<CKeypadHook>> m_hooks;
};
