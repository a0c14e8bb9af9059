#pragma once
#include <array>
#include <cstdint>

// A decoder's input: the compressed bytes of the stream not yet decoded, in a fixed block. While
// keep is set reading leaves the bytes in place (a probe looks ahead and rewinds); otherwise
// reading removes them.
class CFileBuffer {
public:
    static constexpr int kCapacity = 100000;

    // The bytes taken. More than the free room empties the buffer first (with an assertion).
    int Append(const std::uint8_t* data, int len);
    // The bytes read, at most the unread ones.
    int Read(std::uint8_t* dst, int len);
    void Consume(int n);
    void Reset();
    void Rewind() { m_nReadPos = 0; }
    void SetKeep(int keep) { m_bKeep = keep ? 1 : 0; }

    int Size() const { return m_nSize; }
    int Unread() const { return m_nSize - m_nReadPos; }
    int Free() const { return kCapacity - m_nSize; }
    const std::uint8_t* Data() const { return m_bytes.data(); }

private:
    std::array<std::uint8_t, kCapacity> m_bytes{};
    int m_nSize = 0;
    int m_nReadPos = 0;
    int m_bKeep = 1;
};
