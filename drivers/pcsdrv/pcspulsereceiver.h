#pragma once
#include <cstdint>
#include <optional>
#include <vector>

// One mains phase's receiver of the three-phase repeater: UPB pulse symbols ('0'-'3', two bits
// each, high bits first) built into packet bytes until an end symbol ('E' or 'F').
class CPCSPulseReceiver {
public:
    static constexpr int kSize = 64;

    void PushSymbol(char symbol);
    void Clear();
    bool Complete() const { return m_bComplete; }
    // The bytes so far, a partly filled byte included.
    int Length() const { return m_nCount + (m_nBit ? 1 : 0); }
    const std::uint8_t* Bytes() const { return m_bytes; }
    // A complete packet of more than 4 bytes whose last byte is the checksum of the others.
    bool Valid() const;

private:
    std::uint8_t m_bytes[kSize] = {};
    int m_nCount = 0;
    int m_nBit = 0;
    bool m_bComplete = false;
};
