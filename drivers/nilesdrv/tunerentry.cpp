#include "drivers/nilesdrv/tunerentry.h"

void CTunerEntry::Start(Band band, bool hd) {
    m_band = band;
    m_bHD = hd && band != Band::Channel;
    m_digits.clear();
}

int CTunerEntry::Needed() const {
    if (m_band == Band::Channel) return 3;
    const int base = !m_digits.empty() && m_digits[0] == '1' ? 4 : 3;
    return base + (m_bHD ? 1 : 0);
}

int CTunerEntry::ValueWithZeros(const std::string& digits) const {
    int value = 0;
    for (int i = 0; i < Needed(); ++i) value = value * 10 + (i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] - '0' : 0);
    return value;
}

bool CTunerEntry::AddDigit(int digit) {
    if (digit < 0 || digit > 9 || Complete()) return false;
    const std::string next = m_digits + static_cast<char>('0' + digit);
    if (m_band == Band::Channel) {
        m_digits = next;
        return true;
    }
    if (m_digits.empty()) {
        const bool ok = m_band == Band::AM ? digit != 0 && (digit < 2 || digit > 4) : digit == 1 || digit == 8 || digit == 9;
        if (ok) m_digits = next;
        return ok;
    }
    const std::string saved = m_digits;
    m_digits = next;  // the digit count follows the first digit
    const int value = ValueWithZeros(next);
    const bool hdLast = m_bHD && static_cast<int>(next.size()) == Needed();
    bool ok;
    if (m_band == Band::AM) {
        const int khz = m_bHD ? value / 10 : value;
        ok = khz >= 530 && khz <= 1710 && (!hdLast || digit <= 3);
    } else if (m_bHD) {
        ok = value >= (next.size() == 2 ? 8700 : 8770) && value <= 10793 && (!hdLast || digit <= 3);
    } else {
        ok = value >= (next.size() == 2 ? 870 : 877) && value <= 1079;
    }
    if (!ok) m_digits = saved;
    return ok;
}

std::string CTunerEntry::Notation(const std::string& digits) const {
    const int value = ValueWithZeros(digits);
    if (m_band == Band::Channel) return digits;
    if (m_band == Band::AM) return m_bHD ? std::to_string(value / 10) + "-" + std::to_string(value % 10) : std::to_string(value);
    if (m_bHD) return std::to_string(value / 100) + "." + std::to_string(value / 10 % 10) + "-" + std::to_string(value % 10);
    return std::to_string(value / 10) + "." + std::to_string(value % 10);
}

std::string CTunerEntry::Finish() {
    if (m_digits.empty()) return {};
    const std::string text = Notation(m_digits);
    m_digits.clear();
    return text;
}

std::string CTunerEntry::Text() const {
    if (m_band == Band::Channel) return m_digits;
    std::string shown = m_digits;
    shown.resize(static_cast<std::size_t>(Needed()), '_');
    const std::size_t sub = m_bHD ? 1 : 0;
    if (m_bHD) shown.insert(shown.size() - 1, "-");
    if (m_band == Band::FM) shown.insert(shown.size() - 1 - sub - (m_bHD ? 1 : 0), ".");
    return shown + (m_band == Band::FM ? " MHz FM" : " kHz AM");
}
