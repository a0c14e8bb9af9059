#pragma once
#include <cstdint>

#include "drivers/korbixdrv/korbixbytes.h"

// One message of the converter link. bytes[0] is the length byte (on the wire the count byte);
// the payload runs from bytes[1]. A received message keeps its checksum as its last byte.
class CKorbixMsg {
public:
    static constexpr int kCapacity = 4096;

    explicit CKorbixMsg(std::uint8_t type = 0) { Init(type); }
    CKorbixMsg* Clone() const;

    void Init(std::uint8_t type);
    void Reset(std::uint8_t type, std::uint8_t lengthByte);
    void Push(std::uint8_t byte);
    void Append(const std::uint8_t* data, int n);
    void SetLengthByte(std::uint8_t b) { m_bytes[0] = b; }
    // Bytes outside the message are reported and read as 0 (or null), so that a handler of a
    // short message goes on.
    std::uint8_t Get(int i) const;
    const std::uint8_t* At(int i) const;

    std::uint8_t Type() const { return m_nType; }
    int Count() const { return m_nCount; }
    const std::uint8_t* Bytes() const { return m_bytes; }
    // Further payload sent after the bytes (not owned).
    CKorbixBytes* Extra() const { return m_pExtra; }
    void SetExtra(CKorbixBytes* extra) { m_pExtra = extra; }

private:
    std::uint8_t m_nType = 0;
    int m_nCount = 1;
    std::uint8_t m_bytes[kCapacity] = {};
    CKorbixBytes* m_pExtra = nullptr;
};
