#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>

#include "varkel/links/devicenetwork.h"
#include "varkel/links/pacedqueue.h"

// What the two Sunfire links share: one send queue of owned command records, sent one at a time,
// each holding the next for its gap and until its reply comes or its reply time-out passes. The
// generations differ in their records' framing, in the first command after a connect and in what
// ends the wait, which the derived link says.
template <typename Command>
class CSunfirePort : public CDeviceNetwork {
public:
    using Queue = CPacedQueue<Command>;

    CSunfirePort(CDeviceInterfaceDef* def, int param1, int param2)
        : CDeviceNetwork(def, param1, param2), m_queue(*this, "Command timed out") {}
    ~CSunfirePort() override { ClearQueue(); }

    // The queue owns the command from here; safe from any thread.
    void QueueCommand(Command* command) { m_queue.Add(std::unique_ptr<Command>(command)); }
    void ClearQueue() { m_queue.Clear(); }
    void RemoveQueuedByKey(int key, std::uint8_t kind) {
        m_queue.RemoveIf([key, kind](const Command& command) { return command.IsKeyed(key, kind); });
    }
    int NQueued() { return m_queue.Count(); }

    // A line that comes up starts afresh: what was queued while it was down is stale.
    void Connected(int state) override {
        if (!state) return;
        Trace("> Sunfire Interface Connected");
        ClearQueue();
        QueueCommand(FirstCommand());
    }

    int HasCommand() override {
        CQMCriticalLock lock(m_queue.Lock(), "sunfireport", __LINE__);
        const typename Queue::SendState state = m_queue.PollSendState();
        if (state == Queue::kHolding) return 0;
        if (state == Queue::kTimedOut) WaitEnded();
        return m_queue.IsEmpty() ? 0 : 1;
    }

    int ProcessCommand() override {
        std::unique_ptr<Command> command;
        {
            CQMCriticalLock lock(m_queue.Lock(), "sunfireport", __LINE__);
            command = m_queue.Take();
            if (!command) return 1;
            const auto gap = static_cast<std::uint32_t>(std::max(command->Gap(), 0));
            if (!CommThread()) {
                m_queue.NoteSent(gap, 0);
                return 1;
            }
            Trace("\nsend Sunfire MSG: %s", command->Text());
            // The wait ends as the time-out is reached, not a tick after it.
            const auto timeout = static_cast<std::uint32_t>(std::max(command->ReplyTimeout() - 1, 0));
            m_queue.NoteSent(gap, timeout, AwaitedReply(*command));
            Sent(*command);
        }
        return Write(command->Text(), command->Length());
    }

protected:
    // The command a connect starts with.
    virtual Command* FirstCommand() = 0;
    // The reply that ends the wait for the command (Queue::kAnyReply: any).
    virtual int AwaitedReply(const Command&) { return Queue::kAnyReply; }
    // The command went out; under the queue's lock.
    virtual void Sent(const Command&) {}
    // The wait for a reply ran out; under the queue's lock.
    virtual void WaitEnded() {}

    Queue m_queue;
};
