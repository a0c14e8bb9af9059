// What a remote shows and steps through of a tuner: its frequency as text and its band's range.
#include <cstdio>

#include "varkel/audio/audiotuner.h"
#include "varkel/audio/tunerserver.h"

namespace {

struct Range {
    int step, minimum, maximum;
};

// AM in kHz x 10: 10 kHz steps in the Americas, 9 kHz elsewhere.
constexpr Range kAM{100, 5300, 17100};
constexpr Range kEuroAM{90, 5220, 16200};
// FM by the form the tuner holds it in.
constexpr Range kFM{2, 877, 1079};
constexpr Range kEuroFM{1, 875, 1080};
constexpr Range kFMTensOfKHz{5, 8750, 10800};
constexpr Range kFMKHz{200, 87700, 107900};
constexpr Range kSatellite{1, 1, 255};

CQMString Printed(const char* format, int a, int b = 0, int c = 0) {
    char text[32];
    std::snprintf(text, sizeof text, format, a, b, c);
    return CQMString(text);
}

}  // namespace

CQMString CAudioTuner::ChannelText() {
    if (IsBandAM()) return ChannelText(m_nAMFreq);
    if (IsBandFM()) return ChannelText(m_nFMFreq);
    return ChannelText(m_nChannel);
}

CQMString CAudioTuner::ChannelText(int value) {
    if (IsBandSAT()) return Printed("Ch %d", value);
    if (IsBandAM()) return Printed("%d kHz", value / 10);
    if (!IsBandFM()) return CQMString();
    switch (FmStatusForm()) {
        case tunerunits::FmForm::MHzX10: return Printed("%d.%d MHz", value / 10, value % 10);
        case tunerunits::FmForm::TensOfKHz: return Printed("%d.%02d MHz", value / 100, value % 100);
        case tunerunits::FmForm::KHz: {
            const int subChannel = value / 10 % 10;
            return subChannel ? Printed("%d.%d-%d MHz", value / 1000, value / 100 % 10, subChannel)
                              : Printed("%d.%d MHz", value / 1000, value / 100 % 10);
        }
    }
    return CQMString();
}

void CAudioTuner::GetTuneParams(int* step, int* frequency, int* minimum, int* maximum) {
    Range range = kSatellite;
    int value = m_nChannel;
    if (IsBandAM()) {
        range = IsEuro50khzTuner() || IsEuro100khzTuner() ? kEuroAM : kAM;
        value = m_nAMFreq;
    } else if (IsBandFM()) {
        switch (FmStatusForm()) {
            case tunerunits::FmForm::MHzX10: range = IsEuro100khzTuner() ? kEuroFM : kFM; break;
            case tunerunits::FmForm::TensOfKHz: range = kFMTensOfKHz; break;
            case tunerunits::FmForm::KHz: range = kFMKHz; break;
        }
        value = m_nFMFreq;
    }
    if (step) *step = range.step;
    if (frequency) *frequency = value < range.minimum || value > range.maximum ? range.minimum : value;
    if (minimum) *minimum = range.minimum;
    if (maximum) *maximum = range.maximum;
}

CQMString CAudioTuner::SATRadIcon() { return CTunerServer::SatelliteIconName(SatelliteStatus(), m_nChannel); }
