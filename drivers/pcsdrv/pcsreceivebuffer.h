#pragma once
#include <cstdint>
#include <string>

// The controller's 512 bytes of unread PIM text, cut into lines at each carriage return.
class CPCSReceiveBuffer {
public:
    static constexpr int kSize = 512;

    // Bytes beyond the free space are dropped and reported; the earlier ones stay. A buffer that
    // filled up without a line end is emptied when more bytes come.
    void Append(const std::uint8_t* bytes, int n);
    // Takes out the first complete line, its carriage return included.
    bool TakeLine(std::string& line);
    void Clear() { m_nCount = 0; }
    int Count() const { return m_nCount; }
    int Free() const { return kSize - m_nCount; }

private:
    std::uint8_t m_bytes[kSize] = {};
    int m_nCount = 0;
};
