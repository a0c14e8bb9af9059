#pragma once
#include "drivers/integradrv/sim/iscpunit.h"

namespace qmtest {

// Unit 2: a DVD player on its own serial line. It takes its keys ("PWR01", "PLYUP", "STP", "PAS",
// "DSC01"...) and reports its state ("SST"), disc type ("DST") and current disc ("CDS") after a
// change and when asked ("PMS01" all three, "?STST" the state). While off it answers only power.
class IscpDiscPlayer : public IscpUnit {
public:
    // Player states as "SST" reports them.
    static constexpr const char* kStandby = "00";
    static constexpr const char* kPlay = "01";
    static constexpr const char* kPause = "02";
    static constexpr const char* kStop = "03";
    static constexpr const char* kIdle = "FF";

    IscpDiscPlayer() : IscpUnit('2') {}
    Reports Answer(const std::string& word, const std::string& param) override;

    bool power = false;
    std::string state = kStandby;
    std::string discType = "01";
    int disc = 1;
    int discs = 6;
    // Every command that came in, as word and parameter together.
    std::vector<std::string> keys;
};

}  // namespace qmtest
