#pragma once
#include <cstdint>
#include <string>

// An X10 transmission as the power line carries it, bit by bit: the start code, then each code
// bit followed by its complement. The interfaces that take raw frames send the extended-code dim
// this way.
class CX10RawFrame {
public:
    static constexpr int kMaxBytes = 32;

    // The extended dim of a dimmer: house, extended-code key, unit, data and the command 0x31.
    static CX10RawFrame ExtendedDim(char house, int unit, std::uint8_t data);

    const std::uint8_t* Bytes() const { return m_bytes; }
    // The bytes that hold bits (the last one possibly in part).
    int NBytes() const { return (m_nBits + 7) / 8; }
    int NCompleteBytes() const { return m_nBits / 8; }
    // 1 where a bit was written beyond the buffer.
    int Overflowed() const { return m_bOverflow; }
    // The bits as '1' and '0', each byte from its least significant bit.
    std::string LowFirstBits() const;

    void Bit(int on);
    // The n-bit value, most significant bit first, each bit followed by its complement.
    void Pairs(int value, int n);

private:
    std::uint8_t m_bytes[kMaxBytes] = {};
    int m_nBits = 0;
    int m_bOverflow = 0;
};
