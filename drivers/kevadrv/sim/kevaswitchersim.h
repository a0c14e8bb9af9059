// Simulated device: the makers' K917/K9/K95 audio/video switcher on the KEVA bus.
// Delays: none. Echo: none; an accepted key is answered "ACK", a bank query with its states.
// Garbage: any other command, or a key or bank it does not have, gets "ERROR".
#pragma once
#include <string>
#include <vector>

#include "drivers/kevadrv/sim/kevabusdevice.h"

namespace qmtest {

// The makers' audio/video switcher (K917, K9, K95) on the bus: 8 to 32 outputs, 8 inputs. Key
// codes route an input to an output (output index × 8 + input index), switch an output off
// (256 + output index) or all of them (288); every accepted key is acknowledged. "QRY,n?" reports
// bank n: the input of its eight outputs, 1 to 8, or 0 when an output is off.
class KevaSwitcherSim : public KevaBusDevice {
public:
    KevaSwitcherSim(std::string prefix, int outputs);

    const std::string& Prefix() const override { return m_prefix; }
    std::string Answer(const std::string& command) override;

    int Outputs() const { return static_cast<int>(m_inputs.size()); }
    // The input of a 1-based output, 1 to 8, or 0 when it is off; the test may set it.
    int& Input(int output) { return m_inputs.at(static_cast<std::size_t>(output - 1)); }

private:
    std::string Key(const KevaCommandFields& f);
    std::string Bank(const KevaCommandFields& f);

    std::string m_prefix;
    std::vector<int> m_inputs;
};

}  // namespace qmtest
