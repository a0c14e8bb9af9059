#pragma once
#include <string>

// Digits typed on a tuner keypad: each is checked against the band's rules as it comes (a digit
// no value of the band could follow is refused), and the complete value becomes the text the
// device takes.
class CTunerEntry {
public:
    enum class Band { AM, FM, Channel };

    void Start(Band band, bool hd);
    void Clear() { m_digits.clear(); }
    // False when the digit is refused.
    bool AddDigit(int digit);
    bool Complete() const { return !m_digits.empty() && static_cast<int>(m_digits.size()) >= Needed(); }
    // Enter: missing digits become zeros (channels: as typed); empty when nothing was typed.
    std::string Finish();
    // What the panel shows meanwhile: "98._ MHz FM", "1_0_ kHz AM"; channels the digits.
    std::string Text() const;

private:
    int Needed() const;
    // The typed digits with the rest as zeros, as one number.
    int ValueWithZeros(const std::string& digits) const;
    std::string Notation(const std::string& digits) const;

    Band m_band = Band::FM;
    bool m_bHD = false;
    std::string m_digits;
};
