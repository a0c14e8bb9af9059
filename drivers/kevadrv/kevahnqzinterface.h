#pragma once
#include <cstdint>

#include "drivers/kevadrv/kevamessage.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

// The link to an HNQZ box with its two tuners: short text commands, and 31-byte status frames
// that carry both tuners' state. After a command that waits, the link pauses until the box (or
// anyone else on the line) answers or 500 ms pass.
class CKevaHNQZInterface : public CDeviceNetwork, public CQMCritical {
public:
    static constexpr int kInterfaceID = 20;
    static constexpr int kBufferSize = 512;
    static constexpr int kFrameLength = 31;
    static constexpr int kHalfLength = 15;
    static constexpr std::uint32_t kWaitMs = 500;

    explicit CKevaHNQZInterface(CDeviceInterfaceDef* def);

    int CanAccept(int typeId) override;
    void Connected(int connected) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;
    int ProcessPeerSendData(const std::uint8_t* bytes, int n) override;

    // The tuners' side (any thread).
    void AddTunerCommand(int tuner, const std::string& text, int wait = 1, int key = -1);
    void AddBoxCommand(const std::string& text);
    int NCommands() { return m_queue.Count(); }
    int HasCommandWithKey(int key) { return m_queue.HasKey(key); }
    void RemoveCommandsWithKey(int key) { m_queue.RemoveKey(key); }
    // The poll timer: restarted by every command sent and every status half of a tuner.
    std::uint32_t TimerElapsed();
    void RestartTimer();
    int Waiting();

private:
    void Add(const std::string& framed, int wait, int key);
    void CutFrames();

    CKevaMessageQueue m_queue;
    CByteBuffer<kBufferSize> m_buffer;
    int m_bWait = 0;
    CQMTimer m_timer;
};
