#pragma once
#include <cstdint>

class CQMMSG;

// The climate history the controller answers for a thermostat: which history it is and how many
// samples it holds.
class CHvacHistoryData {
public:
    static constexpr int kNoIdentifier = 0x7FFF;
    static constexpr int kMaxSamples = 256;

    CHvacHistoryData() = default;
    virtual ~CHvacHistoryData() = default;

    // Empties the data, then reads the identifier and the sample count; a count above 256 is
    // reported and nothing more is read. A record too short for both changes nothing; 1 when
    // the head was read and the count is in range.
    int Read(CQMMSG* record);
    int GetIdentifier() const { return m_nIdentifier; }
    int GetCount() const { return m_nCount; }

private:
    int m_nIdentifier = kNoIdentifier;
    int m_nCount = 0;
};
