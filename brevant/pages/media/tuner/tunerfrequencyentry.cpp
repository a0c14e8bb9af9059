/*
 * Holds the band arithmetic of the tuner and a small state machine for typing a frequency. The
 * static functions pick a row by band and, for FM, a column by ColumnOf, so limits, steps, entry
 * and texts agree on the unit. OnKeypadKey collects digits in m_digits and tests each partial
 * number, padded with zeros, against the band's limits. FrequencyText shows the running entry in
 * place of the tuned frequency for as long as m_bActive is set.
 */
#include "brevant/pages/media/tuner/tunerfrequencyentry.h"

#include <string>

#include "brevant/pages/media/tuner/tunerkind.h"
#include "common/localstring.h"

namespace {

using namespace tuner;

// The FM column of the band rules that fits the word: kinds 3104 and 3109 come before HD.
enum class FMColumn { kFine, kEuropean, kHD, kPlain };

// The order matters: a word of the fine or European kind that also has the HD bit keeps its own
// units and does not get HD ones.
FMColumn ColumnOf(int word) {
    if (Kind(word) == kKindFine) return FMColumn::kFine;
    if (Kind(word) == kKindEuropean) return FMColumn::kEuropean;
    return (word & kHD) ? FMColumn::kHD : FMColumn::kPlain;
}

bool IsSubChannelEntry(int band, int word) { return band == kBandFM && ColumnOf(word) == FMColumn::kHD; }

// FM entries of these take one digit more: the hundredths, or the sub-channel.
bool HasLongFMEntry(int word) { return Kind(word) == kKindFine || ColumnOf(word) == FMColumn::kHD; }

}  // namespace

const char16_t* CTunerFrequencyEntry::BandSuffix(int band) {
    if (band == kBandFM) return u" MHz FM";
    if (band == kBandAM) return u" kHz AM";
    return u"";
}

// AM is in units of 0.1 kHz, so 5300 is 530 kHz. FM depends on the column: 8750 (0.01 MHz), 875
// (0.1 MHz) and 87700 (kHz) are all near the bottom of the band. Every band other than AM gets the
// FM values.
int CTunerFrequencyEntry::MinFrequency(int band, int word) {
    if (band == kBandAM) return Kind(word) == kKindEuropean ? 5220 : 5300;
    switch (ColumnOf(word)) {
        case FMColumn::kFine: return 8750;
        case FMColumn::kEuropean: return 875;
        case FMColumn::kHD: return 87700;
        case FMColumn::kPlain: break;
    }
    return 877;
}

// subChannelTop leaves room for a sub-channel digit on the highest HD channel, 107930 for 107.9-3;
// stepping needs the plain 107900.
int CTunerFrequencyEntry::MaxFrequency(int band, int word, bool subChannelTop) {
    if (band == kBandAM) return Kind(word) == kKindEuropean ? 16200 : 17100;
    switch (ColumnOf(word)) {
        case FMColumn::kFine: return 10795;
        case FMColumn::kEuropean: return 1079;
        case FMColumn::kHD: return subChannelTop ? 107930 : 107900;
        case FMColumn::kPlain: break;
    }
    return 1079;
}

// The lower limit while typing, where count is the number of digits accepted before the current
// key. At the second digit the rest still reads as zeros, so the limit is looser: plain FM "87"
// reads as 870 and must pass to let 87.7 be typed.
int CTunerFrequencyEntry::EntryMinFrequency(int band, int word, int count) {
    const bool first = count <= 1;
    if (band == kBandAM) {
        if (Kind(word) == kKindEuropean) return first ? 5200 : 5220;
        return 5300;
    }
    switch (ColumnOf(word)) {
        case FMColumn::kFine: return first ? 8700 : 8750;
        case FMColumn::kEuropean: return first ? 870 : 875;
        case FMColumn::kHD: return first ? 8700 : 8770;  // entry units of 10 kHz
        case FMColumn::kPlain: break;
    }
    return first ? 870 : 877;
}

int CTunerFrequencyEntry::FrequencyStep(int band, int word) {
    if (band == kBandAM) return Kind(word) == kKindFine || Kind(word) == kKindEuropean ? 90 : 100;
    switch (ColumnOf(word)) {
        case FMColumn::kFine: return 5;
        case FMColumn::kEuropean: return 1;
        case FMColumn::kHD: return 200;
        case FMColumn::kPlain: break;
    }
    return 2;
}

int CTunerFrequencyEntry::RoundFrequency(int band, int word, int frequency) {
    if (band != kBandAM && ColumnOf(word) == FMColumn::kHD) return frequency / 100 * 100;
    return frequency;
}

// With satellite bands the cycle is satellite, FM, AM and back to satellite; without them FM and
// AM alternate, and a tuner that is off goes to FM.
int CTunerFrequencyEntry::NextBand(int band, int word) {
    if (HasSatelliteBands(word)) {
        if (IsSatelliteBand(band)) return kBandFM;
        if (band == kBandFM) return kBandAM;
        return Kind(word) == 3108 ? kBandSatellite2 : kBandSatellite1;
    }
    return band == kBandFM ? kBandAM : kBandFM;
}

// 98130 has s = 3 + 1 = 4 and gives (981 * 10 + 4) * 10 = 98140; 98140 would reach 5 and wraps to
// 98110. A plain 98100 moves to 98110.
int CTunerFrequencyEntry::NextSubChannel(int frequency) {
    int s = (frequency / 10) % 10 + 1;
    if (s > 4) s = 1;
    return (frequency / 100 * 10 + s) * 10;
}

int CTunerFrequencyEntry::PrevSubChannel(int frequency) {
    const int s = (frequency / 10) % 10 - 1;
    // 98110 and 98100 come back unchanged, since the digit would fall below 1.
    return s >= 1 ? (frequency / 100 * 10 + s) * 10 : frequency;
}

// -- keypad entry ---------------------------------------------------------------------------

int CTunerFrequencyEntry::EntryLength(int band, int word) const {
    if (IsSatelliteBand(band)) return 3;
    // A leading 1 means a number of 100 MHz or 1000 kHz and up, which takes one more digit: 98.1
    // needs three, 101.1 four.
    int n = m_digits[0] == 1 ? 4 : 3;
    if (band == kBandFM && HasLongFMEntry(word)) ++n;
    return n;
}

int CTunerFrequencyEntry::EntryValue(int n) const {
    int value = 0;
    for (int i = 0; i < n; ++i) value = value * 10 + m_digits[i];
    return value;
}

// Plain FM example: 1, 0, 1, 1 is tested as 1000, 1010 and 1011, and the last key returns 1011,
// which is 101.1 MHz. The first key only has to be a possible leading digit; each later one must
// keep the number within the limits.
int CTunerFrequencyEntry::OnKeypadKey(int command, int band, int word) {
    int digit = command - kDigitCommand;
    if (digit < 0 || digit > kEnter || digit == 10) return kIgnored;
    if (!m_bActive) {
        bool starts = false;
        if (band == kBandOff) return kIgnored;
        if (band == kBandAM)
            starts = digit == 1 || (digit >= 5 && digit <= 9);
        else if (band == kBandFM)
            starts = digit == 1 || digit == 8 || digit == 9;
        else
            starts = digit <= 9;
        if (!starts) return kIgnored;
        // Cleared because EntryValue reads all n digits, including those not yet typed, and
        // leftovers would spoil the limit test.
        for (std::uint8_t& d : m_digits) d = 0;
        m_bActive = 1;
        m_nCount = 1;
        m_digits[0] = static_cast<std::uint8_t>(digit);
        return kRedraw;
    }
    const int n = EntryLength(band, word);
    const bool subChannel = IsSubChannelEntry(band, word);
    if (band == kBandFM && Kind(word) == kKindFine && m_nCount == 4) {
        if (digit != 0 && digit != 5) return kRedraw;
    } else if (subChannel && m_nCount == n - 1) {
        // Enter in place of the sub-channel digit means the main channel: 9, 8, 1, Enter gives
        // 9810 and returns 98100. Otherwise 0 to 3 are taken.
        if (digit == kEnter) digit = 0;
        if (digit >= 4) return kRedraw;
    } else if (digit == kEnter) {
        return kRedraw;
    }
    // A refused digit stays here unshown: the count does not pass it and the next key overwrites it.
    m_digits[m_nCount] = static_cast<std::uint8_t>(digit);
    int value = EntryValue(n);
    if (band == kBandAM) {
        value *= 10;
        // The grid can be tested only on the last digit, as partial numbers miss it: 522 kHz is
        // 5220 = 58 * 90, while the partial 5200 is no multiple of 90.
        if (Kind(word) == kKindEuropean && m_nCount == n - 1 && value % 90 != 0) return kRedraw;
        if (value > MaxFrequency(band, word) || value < EntryMinFrequency(band, word, m_nCount)) return kRedraw;
    } else if (band == kBandFM) {
        int top = MaxFrequency(band, word, true);
        // The entry counts in 10 kHz and the limit in kHz, so 107930 becomes 10793.
        if (subChannel) top /= 10;
        if (value > top || value < EntryMinFrequency(band, word, m_nCount)) return kIgnored;
    }
    if (++m_nCount < n) return kRedraw;
    m_bActive = 0;
    return subChannel ? value * 10 : value;
}

CQMString CTunerFrequencyEntry::EntryText(int band, int word, bool withSuffix) const {
    std::u16string chars;
    if (IsSatelliteBand(band)) {
        for (int i = 0; i < m_nCount; ++i) chars += static_cast<char16_t>(u'0' + m_digits[i]);
    } else {
        const int n = EntryLength(band, word);
        // The point goes after the whole MHz: 98.1 in a long entry has n = 4, so it follows index
        // 1 and two typed digits show as "98.__".
        const int dotAfter = HasLongFMEntry(word) ? n - 3 : n - 2;
        for (int i = 0; i < n; ++i) {
            chars += i < m_nCount ? static_cast<char16_t>(u'0' + m_digits[i]) : u'_';
            if (band == kBandFM && i == dotAfter) chars += u'.';
        }
    }
    CQMString text(chars.c_str());
    if (withSuffix) text += BandSuffix(band);
    return text;
}

CQMString CTunerFrequencyEntry::FrequencyText(int frequency, int band, int word,
                                              const CQMString& stationText) const {
    if (m_bActive) return EntryText(band, word, true);
    CQMString text(u"");
    // Tested before the band, so a tuner without a frequency shows a dash even when it is off.
    if (frequency == 0) return CQMString(u"-");
    if (IsSatelliteBand(band)) {
        text.Format(u"%d", frequency);
        return text;
    }
    if (frequency < 0) return CQMString(u"-");
    if (band == kBandOff) return LoadLocalString("Tuner Off", "Media Tuner", 0);
    const char16_t* suffix = BandSuffix(band);
    // In single precision, as the panel always showed them.
    if (band == kBandAM) {
        text.Format(u"%.0f %s", static_cast<double>(static_cast<float>(frequency) * 0.1f), suffix);
    } else if (band == kBandFM && Kind(word) == kKindFine) {
        text.Format(u"%.2f %s", static_cast<double>(static_cast<float>(frequency) * 0.01f), suffix);
    } else if (band == kBandFM && (Kind(word) == kKindEuropean || !(word & kHD))) {
        text.Format(u"%.1f %s", static_cast<double>(static_cast<float>(frequency) * 0.1f), suffix);
    } else if (band == kBandFM) {
        // The integer division drops the sub-channel first: 98120 gives 981 and 98.1, with s = 2
        // shown as "98.1-2".
        const double value = static_cast<float>(frequency / 100) * 0.1f;
        const int s = (frequency / 10) % 10;
        CQMString station(stationText);
        // A station name takes the place of the unit. The suffix starts with a blank of its own,
        // hence the extra blank in the format for a name without a sub-channel.
        const char16_t* tail = station.IsEmpty() ? suffix : static_cast<const char16_t*>(station);
        if (s == 0)
            text.Format(station.IsEmpty() ? u"%.1f %s" : u"%.1f  %s", value, tail);
        else
            text.Format(u"%.1f-%d %s", value, s, tail);
    }
    return text;
}
