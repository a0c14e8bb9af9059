#pragma once
#include <cstdint>
#include <string_view>

#include "drivers/avswitch/switchline.h"
#include "varkel/links/devicenetwork.h"

// The serial line of a chain of Video Storm units: a command reaches unit n behind n "/F"
// prefixes, and unit n's replies carry them back. The interface keeps a command queue and a
// status queue (served when the first is empty), one record in flight until its "OK" (a status
// poll: until the chain's ready reply) or its time-out; it polls the most overdue client, notices
// a chain that stops answering and hands every reply line to the matrices.
class CVideoStormInterface : public CDeviceNetwork {
public:
    static constexpr int kInterfaceId = 26;
    static constexpr int kTextLimit = 18;
    static constexpr int kMaxUnit = 4;
    static constexpr int kStatusTimeoutMs = 1000;
    static constexpr std::uint32_t kPingTimeoutMs = 5000;
    static constexpr int kDVICycleMs = 20000;
    // The record in flight: a command waiting for "OK", a status poll waiting for the ready reply.
    static constexpr int kCommand = 1;
    static constexpr int kStatus = 2;
    // A record without prefixes.
    static constexpr int kNoUnit = 0;

    explicit CVideoStormInterface(CDeviceInterfaceDef* def);
    ~CVideoStormInterface() override;

    // Queues text for the unit on the command queue, with its reply time-out and hold-off; a
    // record with a key replaces the queued ones with the same key.
    void Queue(int unit, std::string_view text, int timeoutMs = CSwitchCommand::kDefaultTimeoutMs, int holdOffMs = 0,
               int key = -1);
    int QueuedCommands() { return m_line.Commands().Count(); }
    // Set by the chain's power replies, cleared by a poll left unanswered.
    int PowerFlag() const { return m_bPowerFlag; }
    int PendingKind() { return m_line.PendingKind(); }

    int CanAccept(int typeId) override;
    using CDeviceInterface::CanAccept;
    void Connected(int connected) override;
    void OnInterfaceIdle() override;
    int HasCommand() override { return m_line.HasCommand(); }
    int ProcessCommand() override { return m_line.ProcessCommand(); }
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

private:
    // "STAT" on the status queue, and the ping that awaits its answer.
    void PollMostOverdue();
    void ParseLine(char* line, int n);
    // The wait for the record in flight ends with its reply.
    void SettleWait(const char* line, int n);

    CSwitchLine m_line;
    int m_bPowerFlag = 0;
    bool m_bPing = false;
};
