/*
 * Paces commands out through the port and cuts answers from the bytes coming in. ProcessCommand
 * starts a wait in the queue when it sends, and the owner's handler ends it by calling Answered
 * with the character it read. An unfinished answer stays in m_buffer between calls to
 * ProcessIncomingData.
 */
#include "drivers/arcamdrv/arcamframedlink.h"

#include <cstring>
#include <string>

#include "varkel/runtime/assertwrap.h"

CArcamFramedLink::CArcamFramedLink(CDeviceInterface& port, const CSetup& setup)
    : m_port(port), m_setup(setup), m_queue(port, "Command timed out") {}

// Unkeyed commands carry -1, so passing -1 would remove those as well.
void CArcamFramedLink::RemoveByKey(int key) {
    m_queue.RemoveIf([key](const CArcamFramedCommand& command) { return command.key == key; });
}

void CArcamFramedLink::Answered(std::uint8_t character) {
    if (character && m_queue.Release(character)) m_port.Trace(" CTS");
}

int CArcamFramedLink::HasCommand() {
    if (m_queue.PollSendState() == CPacedQueue<CArcamFramedCommand>::kHolding) return 0;
    return m_queue.IsEmpty() ? 0 : 1;
}

int CArcamFramedLink::ProcessCommand() {
    CQMCriticalLock lock(m_queue.Lock(), m_setup.source, __LINE__);
    std::unique_ptr<CArcamFramedCommand> command = m_queue.Take();
    if (!command) return 1;
    std::string shown = command->text.substr(0, m_setup.sendTraceBytes);
    if (const std::size_t cr = shown.find('\r'); cr != std::string::npos) shown.resize(cr);
    m_port.Trace("%s%s", m_setup.sendTrace, shown.c_str());
    m_queue.SetTimeoutTrace(std::string("Command timed out ") + static_cast<char>(command->awaited));
    // Noted before the write, so a quick answer finds its wait already in place. A command with no
    // awaited character gets a time-out of 0.
    m_queue.NoteSent(command->gapMs, command->awaited ? command->replyTimeoutMs : 0, command->awaited);
    return m_port.Write(command->text.data(), static_cast<int>(command->text.size()));
}

int CArcamFramedLink::ProcessIncomingData(const std::uint8_t* bytes, int count, const Handler& handle) {
    if (!bytes || count <= 0) return 1;
    if (count >= kBufferSize) {
        AssertWrap(m_setup.source, m_setup.oversizeLine);
        return 0;
    }
    // With 100 bytes held and 28 arriving the sum reaches 128, so the held bytes are dropped and
    // only the new ones are searched.
    if (m_buffer.Size() + count >= kBufferSize) {
        AssertWrap(m_setup.source, m_setup.overflowLine);
        m_buffer.Clear();
    }
    m_buffer.Append(bytes, count);
    for (;;) {
        const void* lead = std::memchr(m_buffer.Data(), m_setup.lead, static_cast<std::size_t>(m_buffer.Size()));
        if (!lead) {
            m_buffer.Clear();
            return 1;
        }
        m_buffer.DropFront(static_cast<int>(static_cast<const std::uint8_t*>(lead) - m_buffer.Data()));
        // Starting at index 3 passes over a CR among the first three bytes, so the shortest answer
        // is four bytes long.
        int cr = 3;
        while (cr < m_buffer.Size() && m_buffer[cr] != '\r') ++cr;
        if (cr >= m_buffer.Size()) return 1;
        std::uint8_t answer[kBufferSize];
        std::memcpy(answer, m_buffer.Data(), static_cast<std::size_t>(cr + 1));
        // The answer is copied and taken off the buffer before the handler runs, so the handler
        // can overwrite its bytes freely.
        m_buffer.DropFront(cr + 1);
        handle(answer, cr + 1);
        if (m_buffer.Size() <= 3) return 1;
    }
}
