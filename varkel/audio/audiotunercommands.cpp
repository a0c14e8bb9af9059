// What the panels and remotes ask of a tuner, in the units of its source word.
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/sourceword.h"
#include "varkel/audio/tunerserver.h"

namespace {

constexpr int kCmdSeekDown = 5005;
constexpr int kCmdSeekUp = 5009;
constexpr int kCmdTune = 5013;
constexpr int kCmdBand = 5014;
// Bands of the band command, as the panels name them.
constexpr int kPanelOff = 3101;
constexpr int kPanelAM = 3102;
constexpr int kPanelFM = 3103;
constexpr int kPanelXM = 3104;
constexpr int kPanelSirius = 3105;
// Argument 1 of a seek that steps the HD sub-channel instead.
constexpr int kSubChannelStep = 1;

}  // namespace

int CAudioTuner::TunerCommand(int command, int argument1, int argument2, CAudioZone* zone) {
    switch (command) {
        case kCmdSeekDown:
            return argument1 == kSubChannelStep ? MultiCastChannelDown(argument2) : SeekDown(zone);
        case kCmdSeekUp:
            return argument1 == kSubChannelStep ? MultiCastChannelUp(argument2) : SeekUp(zone);
        case kCmdTune: {
            const int value = IsBandFM() ? tunerunits::ToTuner(argument1, SubSourceType(), FmStatusForm()) : argument1;
            return TuneTo(value, argument2, zone);
        }
        case kCmdBand:
            if (argument1 == kPanelOff) return TunerOff();
            if (!m_bOn) TunerOn();
            switch (argument1) {
                case kPanelAM: return TunerAM(zone);
                case kPanelFM: return TunerFM(zone);
                case kPanelXM: return TunerXM();
                case kPanelSirius: return TunerSirius();
                default: return 0;
            }
        default:
            return 0;
    }
}

int CAudioTuner::TuneToXMStation(int channel, CAudioZone* zone) {
    if (!IsBandSAT()) {
        if (!m_bOn) TunerOn();
        if (SatelliteStatus() == kStatusSirius ? !TunerSirius() : !TunerXM()) {
            // A tuner of one band has no band command: it is on it already.
            if (!(IsXMTuner() || IsSiriusTuner())) return 0;
        }
    }
    return TuneTo(channel, 0, zone);
}

int CAudioTuner::TuneToStation(int fm, int frequencyX10, int subChannel, CAudioZone* zone) {
    if (!m_bOn) TunerOn();
    if (fm ? !IsBandFM() && !TunerFM(zone) : !IsBandAM() && !TunerAM(zone)) return 0;
    const int value = fm ? tunerunits::FromKHz(frequencyX10 * 100 + subChannel * 10, FmStatusForm()) : frequencyX10;
    return TuneTo(value, 0, zone);
}

tunerunits::FmForm CAudioTuner::FmStatusForm() {
    if (m_nFMFreq > 0) return tunerunits::FormOf(m_nFMFreq);
    if (IsEuro50khzTuner()) return tunerunits::FmForm::TensOfKHz;
    return IsHDTuner() && IsHDTunerStationFormat() ? tunerunits::FmForm::KHz : tunerunits::FmForm::MHzX10;
}

int CAudioTuner::IsTunerFavorite() { return CTunerServer::FindFavorite(this) >= 0 ? 1 : 0; }
