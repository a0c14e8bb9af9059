#pragma once
#include <string>

#include "platform/pseudoterminal.h"
#include "tests/support/denonsimulator.h"

namespace qmtest {

// The Denon receiver on a pseudo-terminal: the driver opens DevicePath() as its serial port.
class DenonSerialSimulator : public DenonSimulator {
public:
    explicit DenonSerialSimulator(DenonReceiver receiver = DenonReceiver());
    ~DenonSerialSimulator() override;

    // False when no pseudo-terminal could be opened.
    bool IsOpen() const { return m_bOpen; }
    const std::string& DevicePath() const { return m_terminal.DevicePath(); }

protected:
    int ReadWire(char* buffer, int cap, std::uint32_t realMs) override;
    void WriteWire(const std::string& bytes) override;

private:
    platform::PseudoTerminal m_terminal;
    bool m_bOpen = false;
};

}  // namespace qmtest
