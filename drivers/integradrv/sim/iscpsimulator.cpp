/*
 * Incoming bytes go to a reader that cuts them into commands, the units answer each one, and the
 * answers return framed for the transport. The wire calls Receive and Disconnected, which take no
 * lock themselves, while the calls a test makes to read or clear the records take the wire's lock
 * first.
 */
#include "drivers/integradrv/sim/iscpsimulator.h"

#include "drivers/integradrv/sim/iscplinereader.h"
#include "drivers/integradrv/sim/iscppacketreader.h"

namespace qmtest {

static std::unique_ptr<IscpReader> MakeReader(IscpSimulator::Transport transport) {
    if (transport == IscpSimulator::Transport::kTcp) return std::make_unique<IscpPacketReader>();
    return std::make_unique<IscpLineReader>();
}

// The later members read m_options, not the parameter, which has already been moved from. This
// relies on m_options being declared first.
IscpSimulator::IscpSimulator(Options options)
    : m_options(std::move(options)),
      m_endMark(m_options.endMark.value_or(m_options.transport == Transport::kTcp
                                               ? IscpEndMark::kEofCrLf
                                               : IscpEndMark::kEof)),
      m_device(m_options.units),
      m_reader(MakeReader(m_options.transport)) {
    // WireDevice is a private base, so the conversion is made here, where it is accessible;
    // make_unique could not do it.
    WireDevice& device = *this;
    m_wire = std::make_unique<DeviceWire>(device, m_options.transport, m_options.tcpPort);
}

std::string IscpSimulator::Receive(const std::string& bytes) {
    m_raw += bytes;
    m_reader->Append(bytes);
    std::string answer;
    // A chunk may complete several commands or none. An unfinished one stays in the reader for the
    // next call.
    while (auto command = m_reader->Next()) {
        for (const std::string& message : m_device.Answer(*command)) answer += Frame(message);
        // Recorded even when no unit answered.
        m_received.push_back(*command);
    }
    return answer;
}

void IscpSimulator::Disconnected() {
    // The old reader takes its count with it, so that is added up first. The new reader starts
    // without the lost connection's half command.
    m_nDroppedBefore += m_reader->Dropped();
    m_reader = MakeReader(m_options.transport);
}

std::string IscpSimulator::Frame(const std::string& message) const {
    std::string framed = message + IscpEndBytes(m_endMark);
    return m_options.transport == Transport::kTcp ? MakeIscpPacket(framed) : framed;
}

std::vector<std::string> IscpSimulator::Received() {
    auto lock = m_wire->Lock();
    return m_received;
}

std::string IscpSimulator::RawReceived() {
    auto lock = m_wire->Lock();
    return m_raw;
}

void IscpSimulator::ClearReceived() {
    auto lock = m_wire->Lock();
    m_received.clear();
    m_raw.clear();
    // This is an index into m_received and must restart with it, or new commands would be skipped.
    m_nWaited = 0;
}

bool IscpSimulator::WaitForCommand(const std::string& text, std::uint32_t realMs) {
    return m_wire->WaitUntil(
        [&] {
            // The index moves past mismatches too: after A, B, A, a wait for B leaves it at 2, so
            // a wait for A then finds the last entry.
            for (; m_nWaited < m_received.size(); ++m_nWaited)
                if (m_received[m_nWaited] == text) {
                    ++m_nWaited;
                    return true;
                }
            return false;
        },
        static_cast<int>(realMs));
}

bool IscpSimulator::WaitForCommands(std::size_t count, std::uint32_t realMs) {
    return m_wire->WaitUntil([&] { return m_received.size() >= count; }, static_cast<int>(realMs));
}

int IscpSimulator::Dropped() {
    auto lock = m_wire->Lock();
    return m_nDroppedBefore + m_reader->Dropped();
}

bool IscpSimulator::WaitForConnections(int count, std::uint32_t realMs) {
    return m_wire->WaitForConnections(count, static_cast<int>(realMs));
}

}  // namespace qmtest
