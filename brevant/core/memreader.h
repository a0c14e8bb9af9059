#pragma once
#include <cstdint>

// A sequential reader over a block of memory it does not own.
class CMemReader {
public:
    CMemReader(const std::uint8_t* data, int size) : m_pData(data), m_nSize(size) {}

    // Copies n bytes and advances; 0 when fewer than n bytes remain.
    int Read(void* destination, int n);
    int Position() const { return m_nPosition; }
    void SetPosition(int position) { m_nPosition = position; }
    int Size() const { return m_nSize; }

private:
    const std::uint8_t* m_pData;
    int m_nSize;
    int m_nPosition = 0;
};
