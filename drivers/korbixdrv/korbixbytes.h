#pragma once
#include <cstdint>

// A payload under construction. Callers keep within the capacity; bytes beyond it are dropped.
class CKorbixBytes {
public:
    static constexpr int kCapacity = 4096;

    void Clear() { m_nLength = 0; }
    void Push(std::uint8_t byte);
    // Little endian, as the bus carries numbers.
    void Push16(unsigned value);
    void Push24(std::uint32_t value);
    // The link's escape rule applied to one byte.
    void PushEscaped(std::uint8_t byte);
    void Set(int position, std::uint8_t byte);
    std::uint8_t Get(int position) const;
    void Append(const std::uint8_t* bytes, int n);

    int Length() const { return m_nLength; }
    const std::uint8_t* Data() const { return m_bytes; }

private:
    int m_nLength = 0;
    std::uint8_t m_bytes[kCapacity] = {};
};
