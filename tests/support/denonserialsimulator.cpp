/*
 * Connects the simulator's serving loop to a pseudo-terminal, and serves only when that opened.
 */
#include "tests/support/denonserialsimulator.h"

namespace qmtest {

DenonSerialSimulator::DenonSerialSimulator(DenonReceiver receiver) : DenonSimulator(std::move(receiver)) {
    m_bOpen = m_terminal.Open();
    if (m_bOpen) StartServing();
}

// Serving has to end here, while m_terminal, which ReadWire and WriteWire use, still exists.
DenonSerialSimulator::~DenonSerialSimulator() { StopServing(); }

int DenonSerialSimulator::ReadWire(char* buffer, int cap, std::uint32_t realMs) {
    m_terminal.WaitInput(realMs);
    return m_terminal.ReadAvailable(buffer, cap);
}

void DenonSerialSimulator::WriteWire(const std::string& bytes) { m_terminal.Write(bytes); }

}  // namespace qmtest
