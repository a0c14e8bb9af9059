/*
 * Plays the disc player as a small state machine: a key changes power, disc or state, and the
 * reports are built from the fields after the change. Power keys are handled before the power
 * test, so they work in standby. Keys that match nothing return no report and change no state, but
 * are still recorded.
 */
#include "drivers/integradrv/sim/iscpdiscplayer.h"

namespace qmtest {

IscpUnit::Reports IscpDiscPlayer::Answer(const std::string& word, const std::string& param) {
    const std::string key = word + param;
    keys.push_back(key);
    if (key == "PWR01" || key == "PWR00") {
        power = key == "PWR01";
        state = power ? kIdle : kStandby;
        return {"SST" + state};
    }
    if (!power) return {};
    if (key == "PMS01") return {"SST" + state, "DST" + discType, "CDS" + IscpHex2(disc)};
    if (key == "?STST") return {"SST" + state};
    if (word == "DSC") {
        // "DSC03" selects disc 3 and starts play; a number above discs changes nothing.
        auto number = param.size() == 2 ? ParseIscpDecimal(param) : std::nullopt;
        if (!number || *number < 1 || *number > discs) return {};
        disc = *number;
        state = kPlay;
        return {"CDS" + IscpHex2(disc), "SST" + state};
    }
    const char* next = key == "PLYUP" ? kPlay
                       : key == "STP" ? kStop
                       : key == "PAS" ? (state == std::string(kPause) ? kPlay : kPause)
                                      : nullptr;
    if (!next) return {};
    state = std::string(next);  // moved in: assigning the pointer draws a false -Wrestrict from GCC 12
    return {"SST" + state};
}

}  // namespace qmtest
