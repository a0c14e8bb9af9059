#pragma once
#include "drivers/integradrv/sim/iscpradio.h"
#include "drivers/integradrv/sim/iscpunit.h"

namespace qmtest {

// Unit 6: the stand-alone AM/FM tuner with HD Radio and an XM or Sirius receiver, on its own
// serial line. Band by "SLI" (24 FM, 25 AM, 31 XM, 32 Sirius), tuning by "TUN", presets by "PRS"
// with decimal numbers 01-40. While off it answers only power.
class IscpTuner37 : public IscpUnit {
public:
    IscpTuner37() : IscpUnit('6') {}
    Reports Answer(const std::string& word, const std::string& param) override;

    bool power = false;
    IscpRadio radio;

private:
    void AnswerBand(const std::string& param, Reports* reports);
};

}  // namespace qmtest
