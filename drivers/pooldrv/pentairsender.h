#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "drivers/pooldrv/pentairframe.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

class CTraceProducer;

// The send side of the bus: the control queue (set commands) goes before the query queue
// (requests and programs); nothing is sent in the window 1500-3000 ms after the last frame heard,
// when other masters talk; one frame waits for its reply at a time and is tried six times.
class CPentairSender {
public:
    static constexpr std::uint32_t kMinQuietMs = 100;
    static constexpr std::uint32_t kWindowStartMs = 1500;
    static constexpr std::uint32_t kWindowEndMs = 3000;
    static constexpr std::uint32_t kReplyMs = 1000;
    static constexpr std::uint32_t kSilentMs = 30000;
    static constexpr int kTries = 6;

    struct CLink {
        std::function<void(const std::vector<std::uint8_t>&)> write;
        std::function<void()> receiveError;  // one per time-out
    };

    CPentairSender(CTraceProducer& trace, CLink link);

    void QueueControl(std::unique_ptr<CPentairCommand> command);
    void QueueQuery(std::unique_ptr<CPentairCommand> command);
    // Queries wait that long from now, control commands do not.
    void HoldQueries(std::uint32_t ms);
    int NControl() const;
    int NQueries() const;
    // Drops the queued commands of that class that are not on the wire.
    void DropClass(int commandClass);

    // A complete frame was heard; its action answers the command on the wire when it matches.
    void FrameHeard();
    void ReplyHeard(std::uint8_t action);
    bool HeardAny() const { return m_bHeard; }
    std::uint32_t SinceLastFrame() const { return m_received.Elapsed(); }
    bool Awaiting() const { return m_bAwaiting; }
    // The controller has told its model: the silence rule ends.
    void SetModelReported(bool reported) { m_bModelReported = reported; }

    bool HasCommand();
    void ProcessCommand(std::uint8_t houseCode);

private:
    using Queue = std::deque<std::unique_ptr<CPentairCommand>>;
    bool Silent() const { return !m_bModelReported && m_received.Elapsed() > kSilentMs; }
    void DropWire();

    CTraceProducer& m_trace;
    CLink m_link;
    mutable CQMCritical m_lock;
    Queue m_control;
    Queue m_queries;
    Queue* m_wire = nullptr;  // the queue whose head is on the wire
    std::uint8_t m_nExpected = 0;
    bool m_bAwaiting = false;
    bool m_bModelReported = false;
    bool m_bHeard = false;
    CQMTimer m_sent;
    CQMTimer m_received;
    CQMTimer m_held;
    std::uint32_t m_nHoldMs = 0;
};
