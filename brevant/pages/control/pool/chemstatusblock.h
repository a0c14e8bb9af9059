#pragma once
#include <array>
#include <cstdint>

class CQMMSG;

// The chemistry controller's raw status as the pool records carry it: an int length, then the
// bytes. Its 16-bit values are big-endian.
class ChemStatusBlock {
public:
    static constexpr int kSize = 42;
    static constexpr std::uint8_t kInvalidReadings = 0x80;

    // Takes the block of a record whose length is kSize and whose bytes are all there; any other
    // record leaves the block as it was. Answers whether a byte changed.
    bool Read(CQMMSG* record);

    int PhReading() const { return Word(1); }
    int OrpReading() const { return Word(3); }
    int PhSetPoint() const { return Word(5); }
    int OrpSetPoint() const { return Word(7); }
    int AcidTank() const { return m_bytes[21]; }
    int ChlorineTank() const { return m_bytes[22]; }
    int SaturationIndex() const { return static_cast<std::int8_t>(m_bytes[23]); }
    int CalciumHardness() const { return Word(24); }
    int CyanuricAcid() const { return Word(26); }
    int TotalAlkalinity() const { return Word(28); }
    int SaltUnits() const { return m_bytes[30]; }  // 50 ppm each; 0 no value
    bool ReadingsInvalid() const { return (m_bytes[34] & kInvalidReadings) != 0; }

private:
    int Word(int offset) const { return m_bytes[offset] << 8 | m_bytes[offset + 1]; }

    std::array<std::uint8_t, kSize> m_bytes{};
};
