#include "drivers/pooldrv/pentairsender.h"

#include <algorithm>

#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/traceproducer.h"

CPentairSender::CPentairSender(CTraceProducer& trace, CLink link) : m_trace(trace), m_link(std::move(link)) {}

void CPentairSender::QueueControl(std::unique_ptr<CPentairCommand> command) {
    CQMCriticalLock lock(m_lock, "pentairsender", __LINE__);
    if (command) m_control.push_back(std::move(command));
}

void CPentairSender::QueueQuery(std::unique_ptr<CPentairCommand> command) {
    CQMCriticalLock lock(m_lock, "pentairsender", __LINE__);
    if (command) m_queries.push_back(std::move(command));
}

void CPentairSender::HoldQueries(std::uint32_t ms) {
    CQMCriticalLock lock(m_lock, "pentairsender", __LINE__);
    m_nHoldMs = ms;
    m_held.Restart();
}

int CPentairSender::NControl() const {
    CQMCriticalLock lock(m_lock, "pentairsender", __LINE__);
    return static_cast<int>(m_control.size());
}

int CPentairSender::NQueries() const {
    CQMCriticalLock lock(m_lock, "pentairsender", __LINE__);
    return static_cast<int>(m_queries.size());
}

void CPentairSender::DropClass(int commandClass) {
    CQMCriticalLock lock(m_lock, "pentairsender", __LINE__);
    for (Queue* queue : {&m_control, &m_queries}) {
        // The head stays while it waits for its reply.
        const auto from = queue->begin() + (m_bAwaiting && m_wire == queue ? 1 : 0);
        queue->erase(std::remove_if(from, queue->end(), [&](const auto& c) { return c->CommandClass() == commandClass; }),
                     queue->end());
    }
}

void CPentairSender::FrameHeard() {
    m_bHeard = true;
    m_received.Restart();
}

void CPentairSender::ReplyHeard(std::uint8_t action) {
    CQMCriticalLock lock(m_lock, "pentairsender", __LINE__);
    if (!m_bAwaiting || action != m_nExpected) return;
    m_bAwaiting = false;
    DropWire();
}

void CPentairSender::DropWire() {
    if (!m_wire || m_wire->empty()) {
        AssertWrap("pentairsender", __LINE__);
        return;
    }
    m_wire->pop_front();
    m_wire = nullptr;
}

bool CPentairSender::HasCommand() {
    if (Silent()) return true;
    CQMCriticalLock lock(m_lock, "pentairsender", __LINE__);
    if (m_bAwaiting) {
        if (m_sent.Elapsed() <= kReplyMs) return false;
        m_trace.Trace("WARNING: Timeout waiting for response");
        if (m_link.receiveError) m_link.receiveError();
        m_bAwaiting = false;
        if (!m_wire || m_wire->empty()) {
            AssertWrap("pentairsender", __LINE__);
            return false;
        }
        m_wire->front()->CountRetry();
        if (m_wire->front()->Retries() < kTries) {
            m_trace.Trace("Retrying Command");
        } else {
            m_trace.Trace("Too many retries, aborting command");
            DropWire();
        }
        return false;
    }
    const std::uint32_t quiet = m_received.Elapsed();
    if (quiet < kMinQuietMs || (quiet > kWindowStartMs && quiet < kWindowEndMs)) return false;
    if (!m_control.empty()) return true;
    if (m_nHoldMs) {
        if (m_held.Elapsed() < m_nHoldMs) return false;
        m_nHoldMs = 0;
    }
    return !m_queries.empty();
}

void CPentairSender::ProcessCommand(std::uint8_t houseCode) {
    if (Silent()) {
        m_received.Restart();
        return;
    }
    CQMCriticalLock lock(m_lock, "pentairsender", __LINE__);
    m_trace.Trace("");
    Queue* queue = !m_control.empty() ? &m_control : !m_queries.empty() ? &m_queries : nullptr;
    if (!queue) {
        AssertWrap("pentairsender", __LINE__);
        return;
    }
    CPentairCommand& command = *queue->front();
    const std::vector<std::uint8_t> frame = command.Frame(houseCode);
    if (const char* text = pentair::CommandText(command.Action()))
        m_trace.Trace(text, command.DataLength() > 0 ? command.Data()[0] : 0);
    m_trace.Trace("Sending: %s", pentair::TraceHex(frame.data(), static_cast<int>(frame.size())).c_str());
    if (m_link.write) m_link.write(frame);
    m_wire = queue;
    m_nExpected = command.ExpectedReply();
    m_bAwaiting = true;
    m_sent.Restart();
}
