/*
 * Simulates the receiver by matching a command word against the zone table, then the tuner words,
 * then the global ones. Zones have their own power, source, volume and mute but share one radio,
 * so tuning or choosing a tuner input in one zone affects what the others report. Handlers change
 * state first and report the stored result; "QSTN" skips the change. Their true or false says
 * whether the command was taken, and Answer returns just the reports.
 */
#include "drivers/integradrv/sim/iscpreceiver.h"

#include <algorithm>
#include <iterator>

namespace qmtest {

namespace {
// The order must match the columns of kZoneWords, which is indexed by these values.
enum Action { kPower, kSource, kVolume, kMute, kTuning, kActions };

// The command words of each zone, by action.
const char* const kZoneWords[4][kActions] = {
    {"PWR", "SLI", "MVL", "AMT", "TUN"},
    {"ZPW", "SLZ", "ZVL", "ZMT", "TUZ"},
    {"PW3", "SL3", "VL3", "MT3", "TU3"},
    {"PW4", "SL4", "VL4", "MT4", "TU4"},
};

// The listen modes that "LMDUP" and "LMDDOWN" step through.
const int kListenModes[] = {0x00, 0x01, 0x0C, 0x80, 0x81, 0x82, 0x83};

// An empty result differs from off: it lets callers go on to test for "QSTN" or refuse the
// parameter.
std::optional<bool> OnOff(const std::string& param) {
    if (param == "00") return false;
    if (param == "01") return true;
    return std::nullopt;
}

std::string OnOffParam(bool on) { return on ? "01" : "00"; }
}  // namespace

IscpUnit::Reports IscpReceiver::Answer(const std::string& word, const std::string& param) {
    Reports reports;
    for (int zone = 0; zone < 4; ++zone)
        for (int action = 0; action < kActions; ++action)
            if (word == kZoneWords[zone][action]) {
                AnswerZone(zone, action, param, &reports);
                return reports;
            }
    if (!AnswerTuner(word, param, &reports)) AnswerGlobal(word, param, &reports);
    return reports;
}

void IscpReceiver::SelectSource(Zone& zone, int source) {
    zone.source = source;
    // Other inputs leave the band as it was, so the radio keeps its station while a zone listens
    // elsewhere.
    if (source == 0x24) radio.band = IscpRadio::Band::kFm;
    if (source == 0x25) radio.band = IscpRadio::Band::kAm;
    if (source == 0x31) radio.band = IscpRadio::Band::kXm;
    if (source == 0x32) radio.band = IscpRadio::Band::kSirius;
}

bool IscpReceiver::AnswerZone(int index, int action, const std::string& param, Reports* reports) {
    Zone& zone = zones[index];
    const std::string word = kZoneWords[index][action];
    if (action == kPower) {
        if (auto on = OnOff(param)) zone.power = *on;
        else if (param != "QSTN") return false;
        reports->push_back(word + OnOffParam(zone.power));
        return true;
    }
    // Power was handled above, so a zone that is off can still be switched on. Here it answers a
    // source query with the off code and ignores everything else.
    if (!zone.power) {
        if (action == kSource && param == "QSTN") reports->push_back(word + IscpHex2(kSourceOff));
        return false;
    }
    switch (action) {
    case kSource:
        if (param != "QSTN") {
            auto source = ParseIscpHex(param);
            // The off code is a report value and cannot be selected.
            if (!source || param.size() != 2 || *source == kSourceOff) return false;
            SelectSource(zone, *source);
        }
        reports->push_back(word + IscpHex2(zone.source));
        return true;
    case kVolume:
        if (param != "QSTN") {
            auto volume = ParseIscpHex(param);
            if (!volume || *volume > kMaxVolume) return false;
            zone.volume = *volume;
        }
        reports->push_back(word + IscpHex2(zone.volume));
        return true;
    case kMute:
        if (param == "TG") zone.mute = !zone.mute;
        else if (auto on = OnOff(param)) zone.mute = *on;
        else if (param != "QSTN") return false;
        reports->push_back(word + OnOffParam(zone.mute));
        return true;
    case kTuning:
        // Tune runs for anything but a query and changes the radio even when the zone's source is
        // not a tuner input.
        if (param != "QSTN" && !radio.Tune(param)) return false;
        reports->push_back(word + radio.TuningParam());
        return true;
    }
    return false;
}

bool IscpReceiver::AnswerTuner(const std::string& word, const std::string& param, Reports* reports) {
    if (radio.AnswerShared(word, param, reports)) return true;
    if (word == "PRS" || word == "PRM") {
        if (param == "QSTN") {
            reports->push_back("PRS" + IscpHex2(radio.preset));
            return true;
        }
        // Preset numbers are hexadecimal: "PRS0A" recalls preset 10. A malformed parameter becomes
        // 0, which Store and Recall both refuse.
        int number = param.size() == 2 ? ParseIscpHex(param).value_or(0) : 0;
        if (word == "PRM") {
            radio.Store(number);
        } else if (radio.Recall(number)) {
            // A recall can change band and frequency, so the tuning is reported along with the
            // preset; storing reports nothing.
            reports->push_back(word + IscpHex2(radio.preset));
            reports->push_back("TUN" + radio.TuningParam());
        }
        return true;
    }
    if (word == "XCH" || word == "SCH") {
        const bool xm = word == "XCH";
        // An unreadable number becomes 0, which SetChannel refuses, so nothing is reported. A
        // valid channel is stored and reported even when another band is tuned.
        const bool tuned = param.size() == 3 &&
                           radio.SetChannel(xm ? IscpRadio::Band::kXm : IscpRadio::Band::kSirius,
                                            ParseIscpDecimal(param).value_or(0));
        if (tuned || param == "QSTN") reports->push_back(word + IscpDecimal(xm ? radio.xmChannel : radio.siriusChannel, 3));
        return true;
    }
    return false;
}

bool IscpReceiver::AnswerGlobal(const std::string& word, const std::string& param, Reports* reports) {
    const bool mainOn = zones[0].power;
    if (word == "LMD") {
        const int n = static_cast<int>(std::size(kListenModes));
        if (param == "UP" || param == "DOWN") {
            int at = static_cast<int>(std::find(kListenModes, kListenModes + n, listenMode) - kListenModes);
            // Adding n - 1 steps back without a negative index: from 0x00 at index 0, DOWN gives
            // (0 + 6) % 7 = 6, mode 0x83. A mode outside the list is found at 7, so UP leads to
            // index 1 and DOWN to index 6.
            listenMode = kListenModes[(at + (param == "UP" ? 1 : n - 1)) % n];
        } else if (param != "QSTN") {
            auto mode = param.size() == 2 ? ParseIscpHex(param) : std::nullopt;
            if (!mode) return false;
            listenMode = *mode;
        }
        // With the main zone off the new mode is still stored, but the report says "N/A".
        reports->push_back(word + (mainOn ? IscpHex2(listenMode) : "N/A"));
        return true;
    }
    if (word == "LTN") {
        // UP cycles through 0, 1, 2 and back to 0.
        if (param == "UP") lateNight = (lateNight + 1) % 3;
        else if (param != "QSTN") {
            auto level = ParseIscpHex(param);
            if (!level || *level > 2) return false;
            lateNight = *level;
        }
        reports->push_back(word + (mainOn ? IscpHex2(lateNight) : "N/A"));
        return true;
    }
    if (word == "TGA" || word == "TGB" || word == "TGC") {
        // The last letter is the index, "TGA" 0 to "TGC" 2; the reference makes the assignment
        // below change the stored trigger.
        bool& trigger = triggers[word[2] - 'A'];
        if (auto on = OnOff(param)) trigger = *on;
        else if (param != "QSTN") return false;
        reports->push_back(word + OnOffParam(trigger));
        return true;
    }
    if (word == "CDV") {
        // The parameter is kept in order of arrival and no report is sent.
        riKeys.push_back(param);
        return true;
    }
    return word == "OSD";
}

}  // namespace qmtest
