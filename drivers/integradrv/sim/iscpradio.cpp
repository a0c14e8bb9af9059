/*
 * Holds the state of a simulated radio and changes it by tuning, stepping, presets and HD program
 * choice. Tune, Step and Recall go through the private TuneTo, which switches the band and clears
 * the preset number, while SetChannel can set a satellite channel without changing the band.
 * AnswerShared turns the state into reports for the words that tuners have in common.
 */
#include "drivers/integradrv/sim/iscpradio.h"

#include "drivers/integradrv/sim/iscpunit.h"

namespace qmtest {

namespace {
constexpr int kFmLow = 8750, kFmHigh = 10790, kFmStep = 20;
constexpr int kAmLow = 530, kAmHigh = 1710, kAmStep = 10;
constexpr int kAmAbove = 520, kFmAbove = 8700;

// A step past one end lands on the other end itself, with no remainder carried: FM 10790 plus 20
// gives 8750.
int Wrap(int value, int low, int high) {
    if (value > high) return low;
    if (value < low) return high;
    return value;
}
}  // namespace

int IscpRadio::Tuned() const {
    switch (band) {
    case Band::kFm: return fm;
    case Band::kAm: return am;
    case Band::kXm: return xmChannel;
    case Band::kSirius: return siriusChannel;
    }
    return 0;
}

std::string IscpRadio::TuningParam() const { return IscpDecimal(Tuned(), 5); }

void IscpRadio::TuneTo(Band newBand, int value) {
    band = newBand;
    switch (band) {
    // A new FM frequency starts again at HD program 1.
    case Band::kFm: fm = value; hdProgram = 1; break;
    case Band::kAm: am = value; break;
    case Band::kXm: xmChannel = value; break;
    case Band::kSirius: siriusChannel = value; break;
    }
    preset = 0;
}

bool IscpRadio::Tune(const std::string& param) {
    if (param == "UP" || param == "DOWN") {
        Step(param == "UP" ? 1 : -1);
        return true;
    }
    auto value = param.size() == 5 ? ParseIscpDecimal(param) : std::nullopt;
    if (!value) return false;
    // The FM test must come first, since FM values also exceed the AM limit. "10390" tunes FM and
    // "01010" AM whatever the band was; "00120" reaches the last line and is a channel on a
    // satellite band, refused on FM or AM.
    if (*value > kFmAbove) {
        TuneTo(Band::kFm, *value);
        return true;
    }
    if (*value > kAmAbove) {
        TuneTo(Band::kAm, *value);
        return true;
    }
    return IsSatellite() && SetChannel(band, *value);
}

void IscpRadio::Step(int direction) {
    switch (band) {
    case Band::kFm: TuneTo(band, Wrap(fm + direction * kFmStep, kFmLow, kFmHigh)); break;
    case Band::kAm: TuneTo(band, Wrap(am + direction * kAmStep, kAmLow, kAmHigh)); break;
    default: TuneTo(band, Wrap(Tuned() + direction, 1, kMaxChannel)); break;
    }
}

bool IscpRadio::SetChannel(Band satellite, int channel) {
    if (channel < 1 || channel > kMaxChannel) return false;
    (satellite == Band::kXm ? xmChannel : siriusChannel) = channel;
    // The preset number describes what is tuned, so setting the channel of the other satellite
    // band leaves it alone.
    if (band == satellite) preset = 0;
    return true;
}

bool IscpRadio::Recall(int number) {
    if (number < 1 || number > kPresets || !presets[number - 1]) return false;
    TuneTo(presets[number - 1]->band, presets[number - 1]->value);
    // Must follow TuneTo, which sets the preset to 0.
    preset = number;
    return true;
}

bool IscpRadio::Store(int number) {
    if (number < 1 || number > kPresets) return false;
    presets[number - 1] = Station{band, Tuned()};
    preset = number;
    return true;
}

std::string IscpRadio::HdStatusParam() const {
    // Three programs give (1 << 3) - 1 = 7, bits 0 to 2; with program 2 tuned the parameter is
    // "030207".
    int onAir = (1 << hdPrograms) - 1;
    return IscpDecimal(hdPrograms, 2) + IscpDecimal(hdPrograms ? hdProgram : 0, 2) + IscpHex2(onAir);
}

bool IscpRadio::SelectHdProgram(int program) {
    if (band != Band::kFm || program < 1 || program > hdPrograms) return false;
    hdProgram = program;
    return true;
}

IscpRadio::Texts& IscpRadio::TextsOf(Band kind) {
    if (kind == Band::kXm) return xm;
    if (kind == Band::kSirius) return sirius;
    return hd;
}

static std::string* TextOf(IscpRadio::Texts& texts, const std::string& kind) {
    if (kind == "CN") return &texts.station;
    if (kind == "AT") return &texts.artist;
    if (kind == "TI") return &texts.title;
    if (kind == "CT") return &texts.category;
    return nullptr;
}

// True means the word is taken, even when no report is added, such as for "HTSQSTN" off FM; the
// caller then looks no further.
bool IscpRadio::AnswerShared(const std::string& word, const std::string& param,
                             IscpUnit::Reports* reports) {
    if (word == "HTS") {
        if (param == "QSTN" && band == Band::kFm) reports->push_back(word + HdStatusParam());
        return true;
    }
    if (word == "HPR") {
        auto program = ParseIscpDecimal(param);
        if ((param == "QSTN" && band == Band::kFm) || (program && SelectHdProgram(*program)))
            reports->push_back(word + IscpDecimal(hdProgram, 2));
        return true;
    }
    if (word.size() != 3 || std::string("HXS").find(word[0]) == std::string::npos) return false;
    Band owner = word[0] == 'H' ? Band::kFm : word[0] == 'X' ? Band::kXm : Band::kSirius;
    std::string* text = TextOf(TextsOf(owner), word.substr(1));
    // "XCH" and "SCH" fail here because "CH" is no text kind, which leaves them to the unit's own
    // channel handling.
    if (!text || (owner != Band::kSirius && text == &TextsOf(owner).category)) return false;
    if (param == "QSTN") reports->push_back(word + *text);
    return true;
}

}  // namespace qmtest
