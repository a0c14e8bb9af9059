#pragma once
#include <array>
#include <cstdint>

#include "drivers/sonydrv/sonycavframe.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/links/pacedqueue.h"
#include "varkel/runtime/qmtimer.h"

class CSonyCAVZone;

// The CAV-M1000ES multi-zone receiver on its own RS-232 line: a main zone and six more, eight
// inputs, listen modes, triggers and tuner presets. Commands are short frames, one in flight at a
// time, each awaiting any frame back for up to 600 ms. Volume only ramps (steps repeated while a
// key is held) and mutes by toggling; the receiver's status frames give power, input and mute.
class CSonyCAV : public CAudioZoneCtlr, public CDeviceInterface {
public:
    static constexpr int kType = 10073;
    static constexpr int kZones = 7;
    static constexpr int kSources = 8;
    static constexpr int kBufferSize = 512;
    static constexpr int kCommandCount = 17;
    static constexpr std::uint32_t kPowerOnGapMs = 2500;
    static constexpr std::uint32_t kPowerOnGuardMs = 1500;
    static constexpr std::uint32_t kMainRampUpMs = 200;
    static constexpr std::uint32_t kMainRampDownMs = 250;
    static constexpr std::uint32_t kZoneRampMs = 400;
    static constexpr std::uint32_t kPollMs = 4000;
    // Zone commands of the volume ramp.
    static constexpr int kCmdRampUp = 5015;
    static constexpr int kCmdRampDown = 5016;
    static constexpr int kCmdRampEndUp = 5017;
    static constexpr int kCmdRampEndDown = 5018;

    explicit CSonyCAV(CSystemComponentDef* def);
    ~CSonyCAV() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void OnComponentIdle() override;
    void RegisterEventServer() override;
    void ClientActivatedZone(CAudioZone* zone) override;
    CQMString SourceName(CAudioSource* source) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetZoneVolume(CAudioZone* zone, int volume) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    int SystemCommand(CAudioZone* zone, int command) override;
    int ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) override;
    int NCommands() override { return kCommandCount; }
    CQMString CommandName(int n) override;
    // Command n of the list, issued for a zone: its trigger (0-6) or a tuner preset (7-16).
    using CAudioZoneCtlr::ExecuteCommand;
    int ExecuteCommand(CAudioZone* zone, int n) override;

    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;
    // One frame from the receiver: the status handler.
    virtual void ProcessMessage(const std::uint8_t* frame, int length);

private:
    void QueueCommand(std::unique_ptr<SonyCAVFrame> frame) { m_queue.Add(std::move(frame)); }
    void Queue(std::initializer_list<std::uint8_t> data, int gapMs = 0);
    void QueueStatusQuery(int zone) { Queue({0x53, static_cast<std::uint8_t>(zone)}); }
    // The 1-based number of the zone's active source, 0 when it has none.
    int SourceNumber(CAudioZone* zone) const;
    // A zone turns off: its source is remembered for the next power-on.
    void RegisterOff(CAudioZone* zone);
    void RampPass(int index, std::uint32_t upMs, std::uint32_t downMs, std::uint8_t upCode, std::uint8_t downCode);
    void OnZoneStatus(const std::uint8_t* frame, int length);

    CPacedQueue<SonyCAVFrame> m_queue;
    CByteBuffer<kBufferSize> m_buffer;
    int m_nPoweredOnZone = -1;
    CQMTimer m_powerOnTimer;
    std::array<int, kZones> m_ramp{};
    std::array<CQMTimer, kZones> m_rampTimers;
    CQMTimer m_pollTimer;
};
