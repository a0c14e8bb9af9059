#pragma once
#include <cstdint>

#include "common/qmstring.h"

// The band rules of the AM/FM tuner (frequency units, limits and steps by band, tuner kind and
// capability bits of the source word), the keypad entry of a frequency and the frequency texts.
// A frequency is an int in its band's unit; 0 means none.
class CTunerFrequencyEntry {
public:
    static constexpr int kMaxDigits = 5;
    static constexpr int kEnter = 11;
    static constexpr int kDigitCommand = 11000;
    // OnKeypadKey results besides a frequency
    static constexpr int kRedraw = -1;
    static constexpr int kIgnored = 0;

    void Reset() {
        m_bActive = 0;
        m_nCount = 0;
    }
    bool IsActive() const { return m_bActive != 0; }

    static const char16_t* BandSuffix(int band);
    static int MinFrequency(int band, int word);
    static int MaxFrequency(int band, int word, bool subChannelTop = false);
    static int EntryMinFrequency(int band, int word, int count);
    static int FrequencyStep(int band, int word);
    static int RoundFrequency(int band, int word, int frequency);
    static int NextBand(int band, int word);
    // HD sub-channels (the tens digit of a kHz frequency): up wraps from 4 to 1, down stops at 1.
    static int NextSubChannel(int frequency);
    static int PrevSubChannel(int frequency);

    // One key of the keypad (11000 + digit, Enter 11011): kRedraw when the entry changed or a key
    // was refused mid-entry, kIgnored, or the frequency to tune to when the entry is complete.
    int OnKeypadKey(int command, int band, int word);
    CQMString EntryText(int band, int word, bool withSuffix) const;
    // The entry while one runs, else the frequency as the band shows it.
    CQMString FrequencyText(int frequency, int band, int word, const CQMString& stationText) const;

private:
    int EntryLength(int band, int word) const;
    int EntryValue(int n) const;

    int m_bActive = 0;
    std::uint8_t m_digits[kMaxDigits + 1] = {};
    int m_nCount = 0;
};
