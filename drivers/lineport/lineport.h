#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "drivers/lineport/linecommand.h"
#include "varkel/links/bridge.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

// A serial link of text lines that several components share as bridge clients. Their commands go
// before their status polls; one reply line is awaited at a time, for at most 1000 ms; a command's
// delay holds every following send; polls go only while no command waits and 1000 ms have passed
// since the last command went. Received bytes are cut into lines, and each line goes to every
// client in client order on the idle thread. What the lines mean is the clients' business.
//
// The lock guards both queues, the reply list, the receive buffer and the reply wait.
class CLinePort : public CDeviceNetwork, public CQMCritical {
public:
    static constexpr std::uint32_t kReplyTimeoutMs = 1000;
    static constexpr std::uint32_t kPollHoldBackMs = 1000;

    // What sets one device's line apart.
    struct Options {
        const char* source;      // the assertion reports' source name
        int bufferSize;          // a delivery of this size or more is refused
        int deliveryLine;        // report line of a refused delivery
        int overflowLine;        // report line of a buffer overflow (the buffer is emptied)
        int queueLimit;          // more commands in one queue empty both; 0: no limit
        int commandLimitLine;    // report lines of the two queue limits
        int pollLimitLine;
        const char* terminator;  // appended to every command as it is sent
        // CR or LF ends a line and leading ones are dropped; otherwise only LF ends one (at
        // position 1 or later) and every other byte belongs to the line.
        bool crOrLfEnds;
    };

    CLinePort(CDeviceInterfaceDef* def, const Options& options);
    ~CLinePort() override;

    // The port takes the command; with the limit passed both queues are emptied.
    void QueueCommand(std::unique_ptr<CLineCommand> command);
    void QueuePoll(std::unique_ptr<CLineCommand> command);
    // Frees every queued command with the key (a zone's older volume).
    void RemoveQueuedVolume(int key);
    void FlushQueues();
    int NQueuedCommands();

    void Connected(int state) override;
    int ProcessStatusQuery() override { return 1; }
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int count) override;
    void OnInterfaceIdle() override;

protected:
    // One reply line for one client.
    virtual void DispatchLine(CBridgeClient* client, const std::string& line) = 0;

private:
    using Queue = std::deque<std::unique_ptr<CLineCommand>>;

    void Append(Queue& queue, std::unique_ptr<CLineCommand> command, int limitLine);
    std::unique_ptr<CLineCommand> NextToSend();
    void CutLines();

    const Options m_options;
    Queue m_commands;
    Queue m_polls;
    std::deque<std::string> m_replies;
    std::vector<std::uint8_t> m_buffer;
    int m_bWaiting = 0;
    CQMTimer m_replyTimer;
    CQMTimer m_pacingTimer;
    int m_nDelay = 0;
};

// The port of the client's bridge when it is of the type asked for; null otherwise.
template <typename Port>
Port* LinePortOf(const CBridgeClient& client) {
    CBridge* bridge = client.Bridge();
    return bridge ? dynamic_cast<Port*>(bridge->DeviceInterface()) : nullptr;
}

// Queues a line on the port's command or poll queue; without a port the line is dropped and 0
// returned, else 1.
int QueueLine(CLinePort* port, std::unique_ptr<CLineCommand> command, bool poll = false);
