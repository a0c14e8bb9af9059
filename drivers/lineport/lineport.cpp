/*
 * Moves text lines between the clients' queues and one shared serial link. Outgoing lines wait in
 * a command or poll queue until HasCommand lets a send through; ProcessCommand then takes one with
 * NextToSend, writes it and sets the waits that HasCommand checks next time. Incoming bytes gather
 * in a buffer, are cut into lines and wait in the reply list until OnInterfaceIdle hands them to
 * the clients. A complete line or a timeout ends the reply wait and so reopens the sending side.
 */
#include "drivers/lineport/lineport.h"

#include <algorithm>

#include "varkel/runtime/assertwrap.h"

namespace {
bool IsLineEnd(std::uint8_t b) { return b == '\r' || b == '\n'; }
}  // namespace

CLinePort::CLinePort(CDeviceInterfaceDef* def, const Options& options)
    : CDeviceNetwork(def, 1024, 1024), m_options(options) {
    // The buffer is kept below this size, so it need not grow later.
    m_buffer.reserve(static_cast<std::size_t>(options.bufferSize));
}

CLinePort::~CLinePort() { FlushQueues(); }

// A null command is ignored. With a limit of 50, the 51st entry in one queue empties both, itself
// included. FlushQueues takes the lock again here, so the lock must allow its holder to re-enter.
void CLinePort::Append(Queue& queue, std::unique_ptr<CLineCommand> command, int limitLine) {
    if (!command) return;
    CQMCriticalLock lock(*this, m_options.source, __LINE__);
    queue.push_back(std::move(command));
    if (m_options.queueLimit > 0 && static_cast<int>(queue.size()) > m_options.queueLimit) {
        AssertWrap(m_options.source, limitLine);
        FlushQueues();
    }
}

void CLinePort::QueueCommand(std::unique_ptr<CLineCommand> command) {
    Append(m_commands, std::move(command), m_options.commandLimitLine);
}

void CLinePort::QueuePoll(std::unique_ptr<CLineCommand> command) {
    Append(m_polls, std::move(command), m_options.pollLimitLine);
}

// One removal at a time, each traced.
void CLinePort::RemoveQueuedVolume(int key) {
    CQMCriticalLock lock(*this, m_options.source, __LINE__);
    for (;;) {
        // The search starts afresh after each removal because erasing from a deque invalidates its
        // iterators. Passing kNoKey would match every command without a key.
        auto found = std::find_if(m_commands.begin(), m_commands.end(),
                                  [key](const std::unique_ptr<CLineCommand>& command) { return command->m_nKey == key; });
        if (found == m_commands.end()) return;
        Trace("Remove Old Vol Cmd from q.");
        m_commands.erase(found);
    }
}

void CLinePort::FlushQueues() {
    CQMCriticalLock lock(*this, m_options.source, __LINE__);
    m_commands.clear();
    m_polls.clear();
}

int CLinePort::NQueuedCommands() {
    CQMCriticalLock lock(*this, m_options.source, __LINE__);
    return static_cast<int>(m_commands.size());
}

// A line that comes up starts with empty send queues; lines already received still go out.
void CLinePort::Connected(int state) {
    if (state) FlushQueues();
    CDeviceNetwork::Connected(state);
}

int CLinePort::HasCommand() {
    CQMCriticalLock lock(*this, m_options.source, __LINE__);
    // The delay is that of the last line sent, measured from when a command was last taken from
    // the queue.
    if (m_bWaiting || m_pacingTimer.Elapsed() < static_cast<std::uint32_t>(m_nDelay)) return 0;
    // A waiting poll counts here even while NextToSend still holds it back; ProcessCommand then
    // sends nothing and returns 1.
    return m_commands.empty() && m_polls.empty() ? 0 : 1;
}

std::unique_ptr<CLineCommand> CLinePort::NextToSend() {
    CQMCriticalLock lock(*this, m_options.source, __LINE__);
    Queue* queue = &m_commands;
    if (!m_commands.empty()) {
        m_pacingTimer.Restart();
    } else {
        // The comparison includes the limit: a poll is still held at 1000 ms after the last
        // command and may go at 1001.
        if (m_pacingTimer.Elapsed() <= kPollHoldBackMs || m_polls.empty()) return nullptr;
        queue = &m_polls;
    }
    std::unique_ptr<CLineCommand> command = std::move(queue->front());
    queue->pop_front();
    return command;
}

int CLinePort::ProcessCommand() {
    std::unique_ptr<CLineCommand> command = NextToSend();
    if (!command) return 1;
    if (TraceOn()) Trace("SEND: %s", command->m_text.substr(0, command->m_text.find_first_of("\r\n")).c_str());
    const std::string bytes = command->m_text + m_options.terminator;
    // The line has left its queue and the lock is free during the write, so clients can queue or
    // flush meanwhile without touching it.
    const int written = Write(bytes.data(), static_cast<int>(bytes.size()));
    CQMCriticalLock lock(*this, m_options.source, __LINE__);
    if (command->m_bExpectsReply) {
        m_bWaiting = 1;
        m_replyTimer.Restart();
    }
    m_nDelay = command->m_nDelay;
    return written ? 1 : 0;
}

int CLinePort::ProcessIncomingData(const std::uint8_t* bytes, int count) {
    if (!bytes || count <= 0) return 1;
    if (count >= m_options.bufferSize) {
        AssertWrap(m_options.source, m_options.deliveryLine);
        return 0;
    }
    CQMCriticalLock lock(*this, m_options.source, __LINE__);
    // With a size of 256, 200 bytes held and 56 arriving already count as overflow. The old bytes
    // are dropped and the new ones kept.
    if (static_cast<int>(m_buffer.size()) + count >= m_options.bufferSize) {
        AssertWrap(m_options.source, m_options.overflowLine);
        m_buffer.clear();
    }
    m_buffer.insert(m_buffer.end(), bytes, bytes + count);
    CutLines();
    return 1;
}

// With the lock held. A partial line stays buffered for the next delivery.
void CLinePort::CutLines() {
    for (;;) {
        if (m_options.crOrLfEnds) {
            // Dropping leading ends keeps CR LF from yielding an empty line: "A\r\nB\r" gives "A"
            // and "B".
            m_buffer.erase(m_buffer.begin(), std::find_if_not(m_buffer.begin(), m_buffer.end(), IsLineEnd));
            if (m_buffer.empty()) return;
        } else if (m_buffer.size() <= 1) {
            return;
        }
        // The search starts at the second byte. In LF mode a leading LF therefore stays in the
        // line, as does a CR before the end: "AB\r\n" gives "AB\r".
        const auto end = m_options.crOrLfEnds ? std::find_if(m_buffer.begin() + 1, m_buffer.end(), IsLineEnd)
                                              : std::find(m_buffer.begin() + 1, m_buffer.end(), '\n');
        if (end == m_buffer.end()) return;
        std::string line(m_buffer.begin(), end);
        // Any complete line ends the wait, whether or not it answers the last command.
        m_bWaiting = 0;
        if (TraceOn()) Trace("RECV: %s", line.c_str());
        m_replies.push_back(std::move(line));
        m_buffer.erase(m_buffer.begin(), end + 1);
    }
}

void CLinePort::OnInterfaceIdle() {
    {
        CQMCriticalLock lock(*this, m_options.source, __LINE__);
        // Without this, a device that never answers would keep HasCommand at 0.
        if (m_bWaiting && m_replyTimer.Elapsed() > kReplyTimeoutMs) {
            Trace("WARNING: Timeout waiting for response");
            m_bWaiting = 0;
        }
    }
    for (;;) {
        std::string line;
        {
            CQMCriticalLock lock(*this, m_options.source, __LINE__);
            if (m_replies.empty()) return;
            line = std::move(m_replies.front());
            // Each line leaves the list under the lock but is dispatched outside it, so clients
            // handle it without blocking deliveries or other senders.
            m_replies.pop_front();
        }
        for (int i = 0, n = NClients(); i < n; ++i) DispatchLine(Client(i), line);
    }
}

int QueueLine(CLinePort* port, std::unique_ptr<CLineCommand> command, bool poll) {
    if (!port) return 0;
    if (poll) port->QueuePoll(std::move(command));
    else port->QueueCommand(std::move(command));
    // The 1 means only that the port was given the line; passing the queue limit may have
    // discarded it.
    return 1;
}
