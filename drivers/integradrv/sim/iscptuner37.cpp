/*
 * Answers the tuner's commands from its power flag and its radio: power first, then the words the
 * radio handles itself, then band, tuning and presets.
 */
#include "drivers/integradrv/sim/iscptuner37.h"

namespace qmtest {

namespace {
struct BandCode {
    const char* code;
    IscpRadio::Band band;
};
const BandCode kBands[] = {{"24", IscpRadio::Band::kFm},
                           {"25", IscpRadio::Band::kAm},
                           {"31", IscpRadio::Band::kXm},
                           {"32", IscpRadio::Band::kSirius}};
}  // namespace

// An unknown code, or a question, leaves the band alone, and the current band is reported either
// way.
void IscpTuner37::AnswerBand(const std::string& param, Reports* reports) {
    for (const BandCode& entry : kBands)
        if (param == entry.code) radio.band = entry.band;
    for (const BandCode& entry : kBands)
        if (radio.band == entry.band) reports->push_back(std::string("SLI") + entry.code);
}

IscpUnit::Reports IscpTuner37::Answer(const std::string& word, const std::string& param) {
    Reports reports;
    if (word == "PWR") {
        if (param == "01" || param == "00") power = param == "01";
        else if (param != "QSTN") return reports;
        reports.push_back(word + (power ? "01" : "00"));
        return reports;
    }
    // Power is tested first, so a tuner that is off never lets a command reach the radio.
    if (!power || radio.AnswerShared(word, param, &reports)) return reports;
    if (word == "SLI") {
        AnswerBand(param, &reports);
    } else if (word == "TUN") {
        if (param == "QSTN" || radio.Tune(param)) reports.push_back(word + radio.TuningParam());
    } else if (word == "PRS") {
        // The length check keeps out "5" and "005", which would parse as well. QSTN ends up as -1.
        const int number = param.size() == 2 ? ParseIscpDecimal(param).value_or(-1) : -1;  // presets are 1-40
        if (param == "QSTN" || (number >= 0 && radio.Recall(number)))
            reports.push_back(word + IscpDecimal(radio.preset, 2));
        // A recall reports the station too: "05" gives PRS05 and then TUN01010 for AM 1010.
        if (number >= 0 && radio.preset == number) reports.push_back("TUN" + radio.TuningParam());
    }
    return reports;
}

}  // namespace qmtest
