#pragma once
#include <cstdint>
#include <string>

#include "drivers/satraddrv/siriusframe.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/links/pacedqueue.h"
#include "varkel/runtime/qmtimer.h"

// The Sirius SCH2P tuner module on its own serial line. Every frame is acknowledged by the module
// with its address and sequence, and one frame is in flight at a time until then (or 500 ms). The
// driver powers the module up, switches its status and feature reports on, keeps the channel,
// its name, the artist and the song title, and tunes channels on request.
class CSiriusTuner : public CAudioTuner, public CDeviceInterface {
public:
    static constexpr int kType = 11048;
    static constexpr int kBufferSize = 256;
    static constexpr int kPowerOnGapMs = 3500;
    static constexpr std::uint32_t kRequeryMs = 2000;
    static constexpr int kMaxChannel = 255;
    // Command codes.
    static constexpr std::uint16_t kSetPowerMode = 0x0008;
    static constexpr std::uint16_t kSetChannel = 0x000A;
    static constexpr std::uint16_t kSetFeatureMonitor = 0x000D;
    static constexpr std::uint16_t kSetStatusMonitor = 0x000E;
    static constexpr std::uint16_t kGetChannel = 0x4008;
    static constexpr std::uint16_t kGetCurrentChannel = 0x400A;
    static constexpr std::uint16_t kGetFeatureMonitor = 0x4014;
    static constexpr std::uint16_t kGetStatusMonitor = 0x4015;

    explicit CSiriusTuner(CSystemComponentDef* def);
    ~CSiriusTuner() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentIdle() override;
    // One frame from the module (not an acknowledgement): 0 when another address sent it.
    virtual int ProcessMessage(const std::uint8_t* frame, int length);
    int IsSiriusTuner() override { return 1; }
    int TunerOn() override;
    int TunerOff() override;
    int TuneTo(int value, int param, CAudioZone* zone) override;

    void Connected(int connected) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

private:
    void QueueCommand(std::uint16_t code, std::initializer_list<std::uint8_t> params = {}, int gapMs = 0);
    void QueuePowerOn() { QueueCommand(kSetPowerMode, {3}, kPowerOnGapMs); }
    void QueueGetChannel(std::uint8_t channel) { QueueCommand(kGetChannel, {channel, 0, 0, 0}); }
    void ClearQueue() { m_queue.Clear(); }
    void ClearTexts();
    void OnChannelResponse(const std::uint8_t* payload, int n);
    void OnChannelError(int status);
    void ParseProgramData(const std::uint8_t* payload, int n, int position);
    void RequestRequery();

    std::uint8_t m_address = 0;
    CPacedQueue<SiriusFrame> m_queue;
    CByteBuffer<kBufferSize> m_buffer;
    // The queue's lock also guards the tuner state that the comm thread and the core's threads
    // both write, and the re-query after a failed channel request, which the comm thread sets and
    // the idle loop serves.
    bool m_bRequery = false;
    CQMTimer m_requeryTimer;
};
