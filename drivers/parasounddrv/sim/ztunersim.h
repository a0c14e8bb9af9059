#pragma once
#include <string>

#include "tests/support/devicewire.h"

namespace qmtest {

// The Z-tuner's side of its RS-232 line: command lines "W 1 1 p" power (1 on, 0 off), "W 1 8 b"
// band (1 FM, 2 AM), "W 1 6 d" seek (1 up, 2 down), "W 1 7 f" tune (FM in MHz, AM in kHz) and
// the status request "R 1 13". Each is answered with the status line
// "*PWp BDb STs  FRffffff" CR: power, band, stereo, and the frequency from position 16 (FM
// "%6.2f" MHz, AM kHz left-aligned in six places).
class ZTunerSimulator : public LineDevice {
public:
    // Device state; under the wire's lock.
    bool on = false;
    bool fm = true;
    int fmFrequency = 1011;  // 0.1 MHz
    int amFrequency = 1010;  // kHz

    std::string StatusLine() const;

protected:
    std::string Answer(const std::string& line) override;
};

}  // namespace qmtest
