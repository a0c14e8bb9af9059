#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "drivers/primaredrv/primarecommand.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/links/pacedqueue.h"
#include "varkel/runtime/qmtimer.h"

// A Primare processor or integrated amplifier (SP31.7, SP31, SPA20, SPA21) on its own RS-232
// line at 4800 baud: one zone and fifteen inputs. The device is a register machine; the plug-in
// writes the power, input and volume registers, reads one of them every two seconds and applies
// the replies in the idle loop.
class CPrimare : public CAudioZoneCtlr, public CDeviceInterface {
public:
    static constexpr int kSources = 15;
    static constexpr int kBufferSize = 512;
    static constexpr std::uint32_t kReplyTimeoutMs = 500;
    static constexpr std::uint32_t kPollMs = 2000;
    // Register numbers of a request; a reply names them without the top bit.
    static constexpr std::uint8_t kPower = 0x81;
    static constexpr std::uint8_t kInput = 0x82;
    static constexpr std::uint8_t kVolume = 0x83;
    // The longest request: a write whose value is doubled.
    static constexpr int kMaxFrame = 7;

    explicit CPrimare(CSystemComponentDef* def);
    ~CPrimare() override;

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

    // The request frame of a record; its length.
    static int BuildFrame(const PrimareCommand& record, std::uint8_t* buffer);

private:
    void QueueCommand(std::uint8_t reg, std::uint8_t value);
    void QueuePoll(std::uint8_t reg);
    void SendZonePower(CAudioZone* zone, int on);
    void ParseReply(const PrimareCommand& record);
    std::deque<PrimareCommand> TakeReceived();
    void TraceBytes(const char* format, const std::uint8_t* bytes, int n);

    // Register writes first, then the reads of the poll.
    CPacedQueue<PrimareCommand> m_queue;
    // Set while a read of the poll waits in the queue (under the queue's lock), so that a line
    // that sends nothing does not pile up reads.
    bool m_bPollQueued = false;
    CQMTimer m_pollTimer;
    int m_nPollCounter = 0;
    // Replies cut on the comm thread, applied in the idle loop in arrival order.
    std::mutex m_receivedLock;
    std::deque<PrimareCommand> m_received;
    CByteBuffer<kBufferSize> m_buffer;
};
