#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>

#include "drivers/sonydrv/sonyvlpframe.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/displays/display.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

// The VPL-VW70 and VW85 projectors on their own RS-232 line. Frames go out from the idle pass,
// one at a time, each waiting up to 2.8 s for the projector's acknowledgement or the reply it
// expects. Powering on is slow: the projector is asked for its power state every 2.8 s and sent
// the power-on command again while it answers standby, until it reports power on; commands given
// meanwhile wait. Received frames are kept by the comm thread and handled by the idle pass.
class CSonyVLP : public CDisplay, public CDeviceInterface {
public:
    static constexpr int kTypeVW70 = 19019;
    static constexpr int kTypeVW85 = 19020;
    static constexpr int kBufferSize = 256;
    static constexpr std::uint32_t kWaitMs = 2800;
    static constexpr int kInputs = 6;
    // Rule events: the power requests, and the projector's own power states.
    static constexpr int kEventPowerOnRequest = 2951;
    static constexpr int kEventPowerOffRequest = 2952;
    static constexpr int kEventPoweredOn = 2953;
    static constexpr int kEventStandby = 2954;

    explicit CSonyVLP(CSystemComponentDef* def);
    ~CSonyVLP() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void OnComponentIdle() override;
    CQMString ModeName(int n) override;
    int SetMode(int n) override;
    int SetPictureMute(int state) override;
    int SetDisplaySourceActive(int n) override;
    int SetDisplayActive(int state) override;
    virtual int SendFrame(std::unique_ptr<SonyVLPFrame> frame);
    virtual void ProcessReply();

    void Connected(int connected) override;
    int CanAccept(int typeId) override;
    int HasCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

    // What a received frame answers: the reply ids below.
    static int DecodeReply(const std::uint8_t* frame);
    static constexpr int kReplyInput = 1;        // 1-6: inputs 0-5
    static constexpr int kReplyMode = 7;         // 7-12: picture modes 0-5
    static constexpr int kReplyMuteOn = 13;      // picture mute on, and its report of data 0
    static constexpr int kReplyMuteOff = 14;     // picture mute off, and its report of data 1
    static constexpr int kReplyPowerQuery = 15;  // what the power query expects: only its acknowledgement
    static constexpr int kReplyStatus = 16;
    static constexpr int kReplyAck = 17;
    static constexpr int kReplyStandby = 18;
    static constexpr int kReplyStartup = 19;
    static constexpr int kReplyStartupLamp = 20;
    static constexpr int kReplyPowerOn = 21;
    static constexpr int kReplyCooling1 = 22;
    static constexpr int kReplyCooling2 = 23;

private:
    void Queue(std::uint16_t item, std::uint16_t data, int expectedReply);
    // Sent at once, past the queue.
    void SendNow(std::uint16_t item, std::uint8_t type, int expectedReply);
    void QueryPower() { SendNow(0x0102, SonyVLPFrame::kGet, kReplyPowerQuery); }
    void SendPowerOn() { SendNow(0x172E, SonyVLPFrame::kSet, kReplyPowerOn); }
    void ClearCommands();

    // Guards both lists and the wait for the acknowledgement, which the idle pass and the comm
    // thread share.
    CQMCritical m_lock;
    std::deque<std::unique_ptr<SonyVLPFrame>> m_commands;
    std::deque<std::unique_ptr<SonyVLPFrame>> m_replies;
    CByteBuffer<kBufferSize> m_buffer;
    int m_bAwaitingAck = 0;
    CQMTimer m_ackTimer;
    int m_nExpectedReply = 0;
    int m_bReplyMatched = 0;
    // A power request arrives on the core's threads; the idle pass carries it out.
    std::atomic<int> m_bPoweringOn{0};
    std::atomic<int> m_bTurnPowerOn{0};
    CQMTimer m_powerQueryTimer;
    CQMTimer m_powerOnTimer;
};
