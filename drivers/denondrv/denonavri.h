#pragma once
#include <cstdint>

#include "common/qmoblist.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

class CDenonAVRCommand;

// The Denon link: one queue of commands for the receivers attached to it, sent one at a time with
// each command's pacing, and the receivers' byte stream cut into CR-terminated lines for them.
// The serial and TCP variants differ in how bytes move.
class CDenonAVRInterface : public CDeviceNetwork {
public:
    static constexpr int kBufferSize = 2048;
    // The most bytes a TCP link keeps waiting for a CR.
    static constexpr int kMaxSocketLine = 1945;

    explicit CDenonAVRInterface(CDeviceInterfaceDef* def);
    ~CDenonAVRInterface() override;

    // The queue, which owns its commands; safe from any thread.
    void AddCommand(CDenonAVRCommand* command);
    int CommandCount();
    void ClearCommands();
    CDenonAVRCommand* PopCommand();
    void RemoveZoneCommands(int zoneKey);
    void RemoveZoneVolumeCommands(int zoneKey);

    // One line without its CR (the CR's place holds a NUL, which length counts).
    void DispatchReply(const char* line, int length);

protected:
    // The receivers learn that the link is (again) up.
    void QuerySystemStatusOfReceivers();

    // Bytes from a serial line, with the oldest dropped when they would overflow the buffer.
    void ReceiveSerialBytes(const std::uint8_t* bytes, int n);
    // Hands every complete line in the buffer on.
    void FrameLines();

    // The send step, called with the lock held: whether the line is free for the next command.
    // A reply that did not come within its time-out is given up; the trace of it starts with
    // traceMark. A command with no time-out awaits no reply, so giving it up is not traced.
    bool ReadyToSend(const char* traceMark);
    // Takes the next command and makes its pacing the link's; null when the queue is empty.
    CDenonAVRCommand* TakeNextCommand();
    void AwaitReply(const CDenonAVRCommand& command);
    void ForgetReply() { m_nPendingReply = 0; }
    void TraceSend(const CDenonAVRCommand& command);

    std::uint8_t m_buffer[kBufferSize];
    int m_nBuffered = 0;
    CQMCritical m_lock;

private:
    void RemoveCommands(int zoneKey, bool volumeOnly);

    CQMObList m_queue;
    std::uint16_t m_nPendingReply = 0;
    CQMTimer m_sendTimer;
    int m_nReplyTimeout = 600;
    int m_nGap = 0;
};
