#pragma once
#include <cstdint>
#include <vector>

class CQMMSG;

// A row of 4-bit entries as a record carries them: an entry count, a byte count and the bytes,
// two entries a byte, the low half first.
class CNibbleArray {
public:
    // The old entries go first. False (and no entries) when the counts are missing or the byte
    // count passes the bytes the record still holds.
    bool Read(CQMMSG* record);
    // 0 outside the bytes held.
    int Get(int index) const;
    int GetCount() const { return m_nCount; }
    int GetByteCount() const { return static_cast<int>(m_bytes.size()); }

private:
    int m_nCount = 0;
    std::vector<std::uint8_t> m_bytes;
};
