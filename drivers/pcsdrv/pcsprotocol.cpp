// The PIM's side of the line: framing, the wait for the reply letter and the mode register.
#include <algorithm>
#include <cstring>

#include "drivers/pcsdrv/pcscontroller.h"
#include "drivers/pcsdrv/upbresponse.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceserver.h"

namespace {

constexpr int kMaxRead = 255;
constexpr int kMdidOffset = 12;  // "PU", control word, NID, DID, SID: the MDID's hex pair follows

}  // namespace

bool CPCSController::Completes(const CPCSCommand& command, const std::string& line) {
    if (line.size() < 2 || line[0] != 'P') return false;
    if (command.AwaitedMessage())
        return line[1] == 'U' && line.size() > kMdidOffset + 1 &&
               upb::HexPair(line.c_str(), kMdidOffset) == command.AwaitedMessage();
    return static_cast<std::uint8_t>(line[1]) == command.Awaited();
}

int CPCSController::WritePort(const std::uint8_t* bytes, int n) { return Bridge() ? Write(bytes, n) : 0; }

int CPCSController::WriteMessage(const CPCSCommand& command) {
    const std::string frame = command.Frame();
    // The traces never show a device password.
    std::string traced = frame;
    if (command.Command() == CPCSCommand::kTransmit) upb::MaskPassword(traced, 1);
    if (TraceOn()) {
        Trace("SENDRAW: %s", traced.c_str());
        Trace("  --> PARSED: %s", command.KindText());
    }
    if (ComponentType() == kThreePhaseTypeId)
        Trace("TX: %s", NarrowText(CTraceServer::HEXString(traced.data(), static_cast<int>(traced.size()))).c_str());
    return WritePort(reinterpret_cast<const std::uint8_t*>(frame.data()), static_cast<int>(frame.size()));
}

int CPCSController::ReadPort(std::uint8_t* bytes, int room, bool first) {
    // Under the process clock, so that a test's fake clock runs the time-out out at once.
    return Read(bytes, room, first ? 0 : kReadPauseMs);
}

int CPCSController::ReadReply(const CPCSCommand* command, std::string& response, int) {
    if (!HasPort()) return 0;
    CQMTimer timer;
    bool first = true;
    while (timer.Elapsed() < kReplyTimeoutMs) {
        {
            // Lines already buffered first: one read may have brought many (discovery's pulses).
            std::lock_guard<std::recursive_mutex> lock(m_stateLock);
            std::string line;
            while (m_receive.TakeLine(line)) {
                if (!command || Completes(*command, line)) {
                    response = line;
                    return 1;
                }
                QueueLine(line);
            }
        }
        std::uint8_t bytes[kMaxRead];
        const int room = std::min(kMaxRead, std::max(m_receive.Free(), 1));
        const int n = ReadPort(bytes, room, first);
        first = false;
        if (n < 0) return 0;
        if (n == 0) continue;
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        m_receive.Append(bytes, n);
    }
    Trace("Timeout Waiting for Response");
    return 0;
}

int CPCSController::SetPIMMode(int messageMode) {
    if (!HasPort()) return 0;
    CPCSCommand read(CPCSCommand::kReadRegisters, 'R');
    read.Push(kModeRegister);
    read.Push(0x01);
    std::string reply;
    if (!WriteMessage(read) || !ReadReply(&read, reply)) {
        Trace("Error Can't read REG 0x70");
        return 0;
    }
    const int current = reply.size() >= 6 ? upb::HexPair(reply.c_str(), 4) : -1;
    Trace(messageMode ? "Setting Message Mode" : "Setting Pulse Mode");
    const std::uint8_t value = static_cast<std::uint8_t>(current < 0 ? 0 : current);
    std::uint8_t mode;
    if (messageMode) mode = ComponentType() == kThreePhaseTypeId ? 1 : static_cast<std::uint8_t>(value | kMessageModeBit);
    else mode = static_cast<std::uint8_t>(value & ~kMessageModeBit);
    CPCSCommand write(CPCSCommand::kWriteRegisters, 'A');
    write.Push(kModeRegister);
    write.Push(mode);
    return WriteMessage(write) && ReadReply(&write, reply) ? 1 : 0;
}

void CPCSController::Connected(int connected) {
    CDeviceInterface::Connected(connected);
    if (TraceOn()) Trace("> PCSController::Connected(%d)", connected);
    if (connected) SetPIMMode(1);
}

int CPCSController::HasCommand() { return m_commands.IsEmpty() && m_procs.IsEmpty() ? 0 : 1; }

int CPCSController::ProcessCommand() {
    if (!m_procs.IsEmpty()) {
        RunProcedure();
        return 1;
    }
    if (m_commands.IsEmpty() || IsPortBusy()) return 1;
    auto* command = static_cast<CPCSCommand*>(m_commands.RemoveHead());
    if (!command) return 1;
    int result = 0;
    std::string reply;
    if (WriteMessage(*command) && ReadReply(command, reply))
        result = !command->acknowledged || ConfirmTransmission(*command) ? 1 : 0;
    delete command;
    // What the PIM sent after the completing line waits for the idle pass like any other.
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        QueueLines();
    }
    return result;
}

int CPCSController::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    m_receive.Append(bytes, n);
    QueueLines();
    return 1;
}

void CPCSController::QueueLines() {
    std::string line;
    while (m_receive.TakeLine(line)) QueueLine(line);
}

void CPCSController::QueueLine(const std::string& line) { m_lines.AddTail(new std::string(line)); }
