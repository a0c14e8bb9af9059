#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "drivers/arcamdrv/arcamcommand.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/links/pacedqueue.h"
#include "varkel/runtime/qmtimer.h"

// The Arcam AV8 surround processor on its own RS-232 line (38400 8N1): two zones and ten inputs,
// driven by text lines ("Z1VOL-21\r"). Commands go before the status polls, one line at a time,
// each awaiting a line back for up to 5 s; a power-on holds the line for 10 s while the processor
// starts. The lines it sends are cut on the comm thread and applied in the idle loop.
class CARCAM : public CAudioZoneCtlr, public CDeviceInterface {
public:
    static constexpr int kType = 10008;
    static constexpr int kZones = 2;
    static constexpr int kSources = 10;
    static constexpr int kBufferSize = 512;
    static constexpr std::uint32_t kReplyTimeoutMs = 5000;
    static constexpr int kPowerOnHoldMs = 10000;
    static constexpr std::uint32_t kPollMs = 60000;

    explicit CARCAM(CSystemComponentDef* def);
    ~CARCAM() override;

    // Percent 0-100 to the processor's dB and back, each kept within its range.
    static int VolumeToDb(int percent);
    static int DbToVolume(int db);

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void OnComponentIdle() override;
    CQMString SourceName(CAudioSource* source) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetZoneVolume(CAudioZone* zone, int percent) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;

    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int count) override;

private:
    void QueueCommand(const std::string& text, int key = -1, int hold = 0);
    void QueuePoll(const std::string& text);
    void SendZonePower(CAudioZone* zone, int on);
    void ParseLine(const std::string& line);
    void ParseSourceReply(CAudioZone* zone, char code);
    std::deque<CArcamCommand> TakeReceived();

    CPacedQueue<CArcamCommand> m_queue;  // commands first, then the polls
    std::mutex m_receivedLock;
    std::deque<CArcamCommand> m_received;
    CQMTimer m_pollTimer;
    int m_bFirstPoll = 1;
    CByteBuffer<kBufferSize> m_buffer;
};
