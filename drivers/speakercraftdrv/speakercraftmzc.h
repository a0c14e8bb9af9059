#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "drivers/speakercraftdrv/mzcframe.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/links/pacedqueue.h"
#include "varkel/runtime/qmtimer.h"

class CSpeakerCraftMZCTuner;
class CSpeakerCraftKeypad;

// A SpeakerCraft MZC-88, MZC-66 or MZC-64 on its own RS-232 line (57600 8N1). Zone and tuner
// state arrive as unsolicited frames; every command is one frame on a single paced queue. With
// the RSA installed the controller acknowledges each frame (0x95); without it, a frame may go
// only when the controller sends its ready byte. The internal tuners and the bus peripherals
// send through this queue and get their frames from this parser.
class CSpeakerCraftMZC : public CAudioZoneCtlr, public CDeviceInterface {
public:
    static constexpr int kMZC88 = 10041;
    static constexpr int kMaxZones = 32;
    static constexpr int kBufferBytes = 2048;
    static constexpr int kRSANotPresent = 0;
    static constexpr int kRSAInstalled = 1;
    static constexpr int kRSAVersion = 256;
    static constexpr std::uint32_t kSourceHoldMs = 1500;
    static constexpr std::uint32_t kVolumeHoldMs = 500;
    static constexpr std::uint32_t kToneHoldMs = 800;
    static constexpr std::uint32_t kDigitMs = 3000;
    static constexpr std::uint32_t kBusyMs = 1000;
    static constexpr std::uint32_t kPresetListPauseMs = 1000;
    static constexpr int kAllOffPauseMs = 500;
    static constexpr int kNoController = 0x7fff;

    explicit CSpeakerCraftMZC(CSystemComponentDef* def);
    ~CSpeakerCraftMZC() override;

    static bool IsMZCType(int type);
    int LoadConfigDropList(CQMMSG* msg) override;
    void SetConfigDropList(int value) override;
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void RegisterEventServer() override;
    CQMString SourceName(CAudioSource* source) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetMute(CAudioZone* zone, int mute) override;
    int SetZoneVolume(CAudioZone* zone, int volume) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    int SystemCommand(CAudioZone* zone, int code) override;
    int NCommands() override;
    CQMString CommandName(int index) override;
    int ExecuteCommand(CAudioZone* zone, int index) override;
    int NGlobalCommands() override { return 1; }
    CQMString GlobalCommandName(int index) override;
    int ExecuteGlobalCommand(int index) override;
    int NInputs() override { return MaxSources(); }
    int SoundAdjustmentsAvailable(CAudioZone*) override { return 1; }
    int AdjustSound(CAudioZone* zone, int which, int value) override;

    void Connected(int connected) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int count) override;
    // One received frame, whole.
    int ProcessMessage(const std::uint8_t* frame, int length);

    // The queue, for the tuners and peripherals too. A frame that does not fit is not queued.
    void Queue(const MZCFrame& frame);
    void Queue(std::initializer_list<std::uint8_t> typeAndData) { Queue(MZCFrame::Make(typeAndData)); }
    int RSA() const { return m_nRSA; }
    int QueuedFrames() { return m_queue.Count(); }
    static int VolumeSteps(int percent);
    static int Attenuation(int percent);

private:
    bool OwnsZone(const CAudioZone* zone) const { return zone && ZoneIndex(zone) >= 0; }
    // Queues the frame after dropping the queued ones it makes pointless.
    void Supersede(const MZCFrame& frame);
    int ReadyCheck();
    int Send();
    void TakeBytes(const std::uint8_t* bytes, int count);

    int ZoneStatus(const std::uint8_t* frame, int length);
    void ZoneTone(CAudioZone* zone, int index, int which, std::uint8_t value);
    void TunerStatus(const std::uint8_t* frame, int length);
    void PeripheralFrame(const std::uint8_t* frame, int length);
    void PresetList(const std::uint8_t* frame, int length);
    CSpeakerCraftMZCTuner* TunerNumbered(int number, bool unassignedToo);

    int m_nZonesPerUnit;
    int m_nRSA = kRSANotPresent;
    CPacedQueue<MZCFrame> m_queue;
    CByteBuffer<kBufferBytes> m_buffer;
    int m_nLastSourceZone = -1;
    CQMTimer m_sourceTimer;
    CQMTimer m_volumeTimer;
    CQMTimer m_toneTimer;
    std::array<int, kMaxZones> m_bass{};
    std::array<int, kMaxZones> m_treble{};
    int m_nPresetNumber = 0;
    CQMTimer m_digitTimer;
    int m_bBusy = 0;
    CQMTimer m_busyTimer;
    // Sending rests a while after a preset list, without holding up the line's receiving.
    int m_bResting = 0;
    CQMTimer m_restTimer;
};
