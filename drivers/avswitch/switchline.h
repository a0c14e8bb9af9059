#pragma once
#include <memory>
#include <string_view>

#include "drivers/avswitch/switchcommand.h"
#include "drivers/avswitch/switchreceiver.h"
#include "varkel/links/pacedqueue.h"
#include "varkel/runtime/qmtimer.h"

class CDeviceInterface;

// What a switch's serial line keeps, whether the line is the switch itself or a bus interface of
// several: the timed command queue (commands first, then status polls), the kind and output of
// the query in flight, and the receive buffer. The queue, the wait and the pending query are
// touched only under the queue's lock.
class CSwitchLine {
public:
    using Queue = CPacedQueue<CSwitchCommand>;

    // port: the link that writes and traces; sendTrace: its trace of each command sent.
    CSwitchLine(CDeviceInterface& port, const CSwitchReceive& receive, const char* sendTrace);
    ~CSwitchLine();
    CSwitchLine(const CSwitchLine&) = delete;
    CSwitchLine& operator=(const CSwitchLine&) = delete;

    Queue& Commands() { return m_queue; }
    // A record of the text, cut to the limit.
    static std::unique_ptr<CSwitchCommand> MakeCommand(std::string_view text, int limit, int kind = 0,
                                                       int queriedOutput = -1);
    // Queues the command after removing every queued one with its key.
    void ReplaceCommand(std::unique_ptr<CSwitchCommand> command);

    // The comm thread's side of the port.
    int HasCommand();
    int ProcessCommand();
    // The chunk's frames go to the handler; false for a chunk too large. Restarts the receive
    // timer.
    int Take(const std::uint8_t* bytes, int n, const CSwitchReceiver::Handler& frame);

    int PendingKind();
    int QueriedOutput();
    // The query in flight is answered (or no longer awaited).
    void EndPending();
    // A reply ends the wait for the command in flight.
    void EndWait() { m_queue.EndWait(); }
    CQMTimer& ReceiveTimer() { return m_receiveTimer; }

private:
    CDeviceInterface& m_port;
    const char* m_sendTrace;
    Queue m_queue;
    int m_nPendingKind = 0;
    int m_nQueriedOutput = -1;
    CSwitchReceiver m_receiver;
    CQMTimer m_receiveTimer;
};
