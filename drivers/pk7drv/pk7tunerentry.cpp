// A frequency or channel entered with the remote's digit keys on the tuner's now-playing view.
#include <string>

#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "drivers/pk7drv/pk7tunernowplayingwindow.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozone.h"

namespace {

// Carries a channel or a frequency; the scale of a frequency depends on band and tuner.
constexpr int kTuneCommand = 5013;
// A satellite channel has at most three digits: the third tunes at once.
constexpr int kChannelDigits = 3;

}  // namespace

void CPK7TunerNowPlayingWindow::DigitKey(int key) {
    if (m_nBand == kBandXM) return SatelliteDigit(key);
    FrequencyDigit(key);
}

void CPK7TunerNowPlayingWindow::StartEntry() {
    m_bEntry = true;
    // The zeros matter: FrequencyDigit counts digits not yet entered as 0.
    m_digits.fill(0);
    m_nDigits = 0;
    if (m_pFrequency) m_pFrequency->SetColor(kEntryColour);
}

void CPK7TunerNowPlayingWindow::EndEntry() {
    m_bEntry = false;
    if (m_pFrequency) m_pFrequency->SetColor(kWhite);
}

// The enter key tunes a shorter number: 4, 7, enter gives channel 47. Without an entry it sends no
// command and just refreshes the view.
void CPK7TunerNowPlayingWindow::SatelliteDigit(int key) {
    if (key != kEnter) {
        if (!m_bEntry) StartEntry();
        if (m_nDigits < static_cast<int>(m_digits.size())) m_digits[static_cast<std::size_t>(m_nDigits++)] = key;
        std::string shown;
        for (int i = 0; i < m_nDigits; ++i) shown += static_cast<char>('0' + m_digits[static_cast<std::size_t>(i)]);
        SetFrequencyText(CQMString(shown.c_str()), false);
        if (m_pFrequency) m_pFrequency->Redraw();
        if (m_nDigits < kChannelDigits) return;
    }
    if (m_bEntry) {
        int channel = 0;
        for (int i = 0; i < m_nDigits; ++i) channel = channel * 10 + m_digits[static_cast<std::size_t>(i)];
        CPK7Device* device = Device();
        if (CAudioZone* zone = device ? device->CurrentZone() : nullptr) zone->ZoneCommand(kTuneCommand, channel, 0);
    }
    EndEntry();
    if (m_pFrequency) m_pFrequency->Redraw();
    Update(true);
}

// Needs the first digit in place, since a leading 1 means one digit more. On FM, 98.5 takes three
// digits and 101.5 four; a tuner with a second decimal takes one more of each.
int CPK7TunerNowPlayingWindow::EntryLength() const {
    const bool extraDigit = m_nBand == kBandFM && (m_pTuner->IsEuro50khzTuner() || m_pTuner->IsHDTunerStationFormat());
    return (m_digits[0] == 1 ? 4 : 3) + (extraDigit ? 1 : 0);
}

int CPK7TunerNowPlayingWindow::EntryMaximum(int selector) const {
    if (m_nBand == kBandAM) return m_pTuner->IsEuro100khzTuner() ? 16200 : 17100;
    if (m_pTuner->IsEuro50khzTuner()) return 10795;
    if (!m_pTuner->IsEuro100khzTuner() && m_pTuner->IsHDTunerStationFormat()) return selector == 1 ? 107930 : 107900;
    return 1079;
}

// By the digits entered before the one being checked.
int CPK7TunerNowPlayingWindow::EntryMinimum() const {
    // The second digit is checked with the rest still 0, so its limit is looser. On a plain FM
    // tuner 8, 7 makes 870 and must pass for 877 to be reachable; with the third digit the limit
    // is 877, and 875 is refused.
    const bool first = m_nDigits == 1;
    if (m_nBand == kBandAM) return !m_pTuner->IsEuro100khzTuner() ? 5300 : first ? 5200 : 5220;
    if (m_pTuner->IsEuro50khzTuner()) return first ? 8700 : 8750;
    if (m_pTuner->IsEuro100khzTuner()) return first ? 870 : 875;
    if (m_pTuner->IsHDTunerStationFormat()) return first ? 8700 : 8770;
    return first ? 870 : 877;
}

void CPK7TunerNowPlayingWindow::FrequencyDigit(int key) {
    const bool fm = m_nBand == kBandFM;
    if (!m_bEntry) {
        // Only digits that can begin a frequency of the band start an entry; other keys are
        // ignored.
        const bool fits = m_nBand == kBandAM ? key == 1 || (key >= 5 && key <= 9) : fm && (key == 1 || key == 8 || key == 9);
        if (!fits) return;
        StartEntry();
        m_digits[0] = key;
        m_nDigits = 1;
        return ShowEntry();
    }
    const int length = EntryLength();
    const bool euro50 = m_pTuner->IsEuro50khzTuner(), stationFormat = m_pTuner->IsHDTunerStationFormat();
    const bool last = m_nDigits == length - 1;
    if (key == kEnter && !euro50 && !stationFormat) return;
    if (fm && euro50) {
        if (key == kEnter || (m_nDigits == 4 && key != 0 && key != 5)) return;
    } else if (fm && stationFormat) {
        // Enter stands for a 0 here, so 9, 8, 5, enter gives 9850.
        if (key == kEnter) key = 0;
        if (last && key > 3) return;
    } else if (key == kEnter) {
        return;
    }
    // Works on a copy, so a refused digit leaves the entry as it was and another can be tried.
    std::array<int, 5> digits = m_digits;
    digits[static_cast<std::size_t>(m_nDigits)] = key;
    int value = 0;
    for (int i = 0; i < length; ++i) value = value * 10 + digits[static_cast<std::size_t>(i)];
    int selector = 1;
    if (!fm) {
        // AM digits are kHz and the value is in tenths: 531 becomes 5310.
        value *= 10;
        // This tuner's AM steps are 9 kHz, so 531 passes and 532 does not. Only the last digit is
        // tested, as a partial number need not be a multiple.
        if (m_pTuner->IsEuro100khzTuner() && last && value % 90 != 0) return;
        selector = 0;
    }
    // With zeros for the open digits, the value is the lowest the entry can still reach. On a
    // plain FM tuner 1, 1 makes 1100, above 1079, and is refused at once.
    if (value > EntryMaximum(selector) || value < EntryMinimum()) return;
    m_digits = digits;
    ++m_nDigits;
    // Set before ShowEntry, so that the finished number is shown in white.
    if (m_nDigits == length && m_pFrequency) m_pFrequency->SetColor(kWhite);
    ShowEntry();
    if (m_nDigits < length) return;
    m_bEntry = false;
    m_ramp.Release();
    // Brings the two decimals to three for the command: 9850 is sent as 98500.
    if (fm && stationFormat) value *= 10;
    CPK7Device* device = Device();
    if (CAudioZone* zone = device ? device->CurrentZone() : nullptr) zone->ZoneCommand(kTuneCommand, value, 0);
    Update(true);
}

void CPK7TunerNowPlayingWindow::ShowEntry() {
    const int length = EntryLength();
    const bool fm = m_nBand == kBandFM;
    // The index of the digit the point follows: four digits with one decimal give 2, as in 101.5.
    // Open places show as underscores, so a lone 9 reads "9_._".
    const int point = length - ((m_pTuner->IsEuro50khzTuner() || m_pTuner->IsHDTunerStationFormat()) ? 3 : 2);
    std::string shown;
    for (int i = 0; i < length; ++i) {
        shown += i < m_nDigits ? static_cast<char>('0' + m_digits[static_cast<std::size_t>(i)]) : '_';
        if (fm && i == point) shown += '.';
    }
    SetFrequencyText(CQMString(shown.c_str()), true);
}
