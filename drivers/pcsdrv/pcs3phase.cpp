#include "drivers/pcsdrv/pcs3phase.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "drivers/pcsdrv/upbpacket.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr int kConfirmRead = 32;
constexpr std::uint32_t kConfirmWaitMs = 10;
constexpr int kMinPulseReply = 8;
constexpr std::uint8_t kMessageMode = 0x01;

std::string WithoutLast(const std::string& line) { return line.empty() ? line : line.substr(0, line.size() - 1); }
}  // namespace

CPCS3Phase::CPCS3Phase(CSystemComponentDef* def) : CPCSController(def) {
    SetDefaultSerial(0, 38400, 0, 0, 8, 1);
    m_transmitTimer.SetElapsed(static_cast<std::int32_t>(kQuietMs));
}

void CPCS3Phase::Connected(int connected) {
    CDeviceInterface::Connected(connected);
    if (!connected) return;
    auto* write = new CPCSCommand(CPCSCommand::kWriteRegisters, 'A');
    write->Push(kModeRegister);
    write->Push(kMessageMode);
    Queue(write);
}

int CPCS3Phase::HasCommand() { return CPCSController::HasCommand() && !IsPortBusy() ? 1 : 0; }

void CPCS3Phase::Reset() {
    std::memset(m_pulses, 0, sizeof m_pulses);
    m_nNextPulseRow = 0;
    CPCSController::Reset();
}

int CPCS3Phase::IsPortBusy() {
    const bool transmitting = m_transmitting[0] || m_transmitting[1] || m_transmitting[2];
    if (!transmitting) return m_transmitTimer.Elapsed() < kQuietMs ? 1 : 0;
    if (m_transmitTimer.Elapsed() < kTransmitLimitMs) return 1;
    Trace("WARNING: TX TIMEOUT");
    for (int& flag : m_transmitting) flag = 0;
    return 0;
}

bool CPCS3Phase::DecodePairs(const std::string& line) {
    bool transmits = false;
    for (int phase = 0; phase < kPhases; ++phase) {
        const std::size_t at = 2 * static_cast<std::size_t>(phase);
        if (at + 1 >= line.size()) break;
        const char kind = line[at];
        const char symbol = line[at + 1];
        if (kind == '8') {
            m_transmitting[phase] = 1;
            m_transmitTimer.Restart();
            transmits = true;
        } else if (kind == '0') {
            m_receivers[phase].PushSymbol(symbol);
            if (symbol == 'E' || symbol == 'F') m_transmitting[phase] = 0;
        }
    }
    return transmits;
}

std::string CPCS3Phase::TakePacket(int phase) {
    CPCSPulseReceiver& receiver = m_receivers[phase];
    if (!receiver.Complete()) return {};
    std::string text;
    const int n = receiver.Length();
    if (n > 4 && receiver.Valid()) {
        const std::uint8_t* bytes = receiver.Bytes();
        if (upb::PacketLength(static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1])) < upb::kHeaderBytes)
            AssertWrap("pcs3", 355);
        text = "PU";
        char pair[4];
        for (int i = 0; i < n; ++i) {
            std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
            text += pair;
        }
        text += '\r';
    } else if (n > 4) {
        Trace("ERROR Bad Checksum");
    }
    receiver.Clear();
    return text;
}

void CPCS3Phase::HandleLine(const std::string& line) {
    if (line.size() < 2) return;
    Trace("RX: %s", MaskedReport(WithoutLast(line)).c_str());
    if (line[0] == 'P') return CPCSController::HandleLine(line);
    DecodePairs(line);
    for (int phase = 0; phase < kPhases; ++phase)
        if (const std::string packet = TakePacket(phase); !packet.empty())
            HandleUPBMessage(CUPBResponse::FromLine(packet));
}

int CPCS3Phase::ReadLine(std::string& line) {
    CQMTimer timer;
    bool first = true;
    while (timer.Elapsed() < kReplyTimeoutMs) {
        {
            std::lock_guard<std::recursive_mutex> lock(StateLock());
            if (ReceiveBuffer().TakeLine(line)) return 1;
            if (ReceiveBuffer().Free() == 0) {
                AssertWrap("pcs3", 485);
                ReceiveBuffer().Clear();
                return 0;
            }
        }
        std::uint8_t byte = 0;
        const int n = Read(&byte, 1, first ? 0 : kReadPauseMs);
        first = false;
        if (n < 0) return 0;
        if (n == 0) continue;
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        ReceiveBuffer().Append(&byte, 1);
    }
    Trace("Timeout Waiting for Response");
    return 0;
}

int CPCS3Phase::ReadReply(const CPCSCommand* command, std::string& response, int raw) {
    if (!HasPort()) return 0;
    CQMTimer timer;
    while (timer.Elapsed() < kReplyTimeoutMs) {
        std::string line;
        if (!ReadLine(line)) return 0;
        Trace("WAITLINE: %s", MaskedReport(WithoutLast(line)).c_str());
        std::vector<std::string> candidates;
        if (raw || line[0] == 'P' || line[0] == '-') {
            candidates.push_back(line);
        } else {
            DecodePairs(line);
            for (int phase = 0; phase < kPhases; ++phase)
                if (std::string packet = TakePacket(phase); !packet.empty()) candidates.push_back(std::move(packet));
        }
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (!command || Completes(*command, candidates[i])) {
                response = candidates[i];
                // Packets heard on the other phases at once wait for the idle pass.
                for (std::size_t j = i + 1; j < candidates.size(); ++j) QueueLine(candidates[j]);
                return 1;
            }
            QueueLine(candidates[i]);
        }
    }
    Trace("Timeout Waiting for Response");
    return 0;
}

int CPCS3Phase::ConfirmTransmission(const CPCSCommand&) {
    if (!HasPort()) return 0;
    CQMTimer timer;
    while (timer.Elapsed() < kConfirmMs) {
        std::uint8_t bytes[kConfirmRead];
        const int n = Read(bytes, kConfirmRead, kConfirmWaitMs);
        if (n < 0) return 0;
        if (n == 0) continue;
        bool transmits = false;
        {
            std::lock_guard<std::recursive_mutex> lock(StateLock());
            ReceiveBuffer().Append(bytes, n);
            std::string line;
            while (ReceiveBuffer().TakeLine(line)) {
                if (line[0] == 'P' || line[0] == '-') {
                    QueueLine(line);
                    continue;
                }
                if (DecodePairs(line)) transmits = true;
                for (int phase = 0; phase < kPhases; ++phase)
                    if (const std::string packet = TakePacket(phase); !packet.empty()) QueueLine(packet);
            }
        }
        if (transmits) return 1;
    }
    return 0;
}

void CPCS3Phase::AdjustPulseReply(std::string& reply) {
    if (reply.size() < kMinPulseReply) return;
    if (reply[0] == '-') {
        reply.assign(1, '\0');
        return;
    }
    for (int phase = 0; phase < kPhases; ++phase) {
        const std::size_t at = 2 * static_cast<std::size_t>(phase);
        const bool reported = reply[at] == '0' || (reply[at] == 'X' && reply[at + 1] == 'X');
        if (!reported) continue;
        const std::uint8_t verdict = reply[at + 1] == 'E' ? 1 : 2;
        for (auto& row : m_pulses)
            if (row[phase] == 0) {
                row[phase] = verdict;
                break;
            }
    }
    if (m_nNextPulseRow < kIds) {
        const std::uint8_t* row = m_pulses[m_nNextPulseRow];
        if (row[0] && row[1] && row[2]) {
            ++m_nNextPulseRow;
            reply.assign(1, row[0] == 1 || row[1] == 1 || row[2] == 1 ? 'A' : 'N');
            return;
        }
    }
    reply.assign(1, '\0');
}
