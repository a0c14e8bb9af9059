#include "drivers/x10drv/x10rawframe.h"

#include "drivers/x10drv/x10codes.h"

namespace {
constexpr int kExtendedCode = 15;
constexpr int kExtendedDimHigh = 3;
constexpr int kExtendedDimLow = 1;
}  // namespace

CX10RawFrame CX10RawFrame::ExtendedDim(char house, int unit, std::uint8_t data) {
    CX10RawFrame frame;
    for (int bit : {1, 1, 1, 0}) frame.Bit(bit);
    frame.Pairs(x10::HouseCode(house), 4);
    frame.Pairs(kExtendedCode, 5);
    frame.Pairs(x10::RawUnitCode(unit) >> 1, 4);
    frame.Pairs(data, 8);
    frame.Pairs(kExtendedDimHigh, 4);
    frame.Pairs(kExtendedDimLow, 4);
    for (int i = 0; i < 6; ++i) frame.Bit(0);
    return frame;
}

void CX10RawFrame::Bit(int on) {
    if (m_nBits >= kMaxBytes * 8) {
        m_bOverflow = 1;
        return;
    }
    if (on) m_bytes[m_nBits / 8] |= static_cast<std::uint8_t>(0x80 >> (m_nBits % 8));
    ++m_nBits;
}

void CX10RawFrame::Pairs(int value, int n) {
    for (int i = n - 1; i >= 0; --i) {
        const int bit = (value >> i) & 1;
        Bit(bit);
        Bit(!bit);
    }
}

std::string CX10RawFrame::LowFirstBits() const {
    std::string text;
    for (int i = 0; i < NBytes(); ++i)
        for (int bit = 0; bit < 8; ++bit) text += (m_bytes[i] >> bit) & 1 ? '1' : '0';
    return text;
}
