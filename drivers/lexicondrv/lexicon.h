#pragma once
#include <atomic>
#include <cstdint>

#include "drivers/lexicondrv/lexiconcommand.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/links/pacedqueue.h"
#include "varkel/runtime/qmtimer.h"

class CLexiconTuner;

// The Lexicon RV-5 or MV-5 receiver on its own RS-232 line at 38400 baud: a main zone and zone
// 2, twelve inputs, tone, listen modes and the internal tuner, which it links through its "Tuner"
// input and whose packets it carries. Packets FF 02 ... go out one at a time from a command queue
// served before the status queries; the receiver sends FE-framed status, flag and text packets.
class CLexicon : public CAudioZoneCtlr, public CDeviceInterface {
public:
    static constexpr int kType = 10088;
    static constexpr int kTunerType = 11046;
    static constexpr int kSources = 12;
    static constexpr int kTunerInput = 9;
    static constexpr int kBufferSize = 512;
    static constexpr int kCommandCount = 7;
    static constexpr std::uint32_t kVolumeHoldMs = 500;
    static constexpr std::uint32_t kToneHoldMs = 800;
    static constexpr int kPowerOnGapMs = 700;
    static constexpr int kQueryGapMs = 250;
    // Packet types of the receiver.
    static constexpr std::uint8_t kText = 3;
    static constexpr std::uint8_t kStatus = 4;
    static constexpr std::uint8_t kFlags = 5;

    explicit CLexicon(CSystemComponentDef* def);
    ~CLexicon() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void OnComponentIdle() override;
    // One packet from the receiver: FE, type, count n, n data bytes.
    virtual void ProcessMessage(const std::uint8_t* packet, int count);
    void RegisterEventServer() override;
    void ClientActivatedZone(CAudioZone* zone) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetMute(CAudioZone* zone, int mute) override;
    int SetZoneVolume(CAudioZone* zone, int percent) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    int ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) override;
    using CAudioZoneCtlr::ExecuteCommand;
    int ExecuteCommand(CAudioZone* zone, int index) override;
    int ExecuteGlobalCommand(int index) override;
    int AdjustSound(CAudioZone* zone, int attribute, int percent) override;
    CQMString SourceName(CAudioSource* source) override;
    int NCommands() override { return kCommandCount; }
    CQMString CommandName(int index) override;
    int NGlobalCommands() override { return 1; }
    CQMString GlobalCommandName(int index) override;
    int NInputs() override { return MaxSources(); }
    void NotifySourceConfigChanged(CAudioSource* source) override;
    int SoundAdjustmentsAvailable(CAudioZone* zone) override { return ZoneIndex(zone) == 0 ? 1 : 0; }

    void Connected(int state) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int count) override;

    // For the tuner: a packet into the command queue; and the tuner going away.
    void QueueCommand(const CLexiconCommand& command);
    void ForgetTuner(CLexiconTuner* tuner);
    // The receiver's second text line, the listen mode's name.
    const char* SecondTextLine() const { return m_secondLine; }

private:
    void QueueStatusQuery(std::uint8_t code, int gapMs = 0);
    void LinkTuner();
    void UnlinkTuner();
    void OnStatus(const std::uint8_t* data);
    void OnZoneStatus(int index, std::uint8_t input, std::uint8_t volume);
    void OnTone(int attribute, std::uint8_t step, int* lastStep);
    void OnFlags(std::uint8_t flags);
    void OnText(const std::uint8_t* packet, int count);

    CPacedQueue<CLexiconCommand> m_queue;
    CByteBuffer<kBufferSize> m_buffer;
    std::atomic<CLexiconTuner*> m_pTuner{nullptr};
    int m_bLinkPending = 1;
    int m_bPower = 0;
    int m_nLastBass = 6;
    int m_nLastTreble = 6;
    CQMTimer m_volumeTimer;
    CQMTimer m_toneTimer;
    char m_secondLine[21] = {};
};
