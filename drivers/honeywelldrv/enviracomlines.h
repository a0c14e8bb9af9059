#pragma once
#include <cstdint>
#include <string>

// The receive buffer of the Enviracom interface: bytes not yet formed into a line. A line starts
// at 'H', 'M', 'L' or '[' (anything before is dropped) and ends at the first CR or LF.
class CEnviracomLines {
public:
    static constexpr int kSize = 512;

    // Bytes that would pass the buffer's size report, empty it and keep the first kSize new ones.
    void Append(const std::uint8_t* bytes, int n);
    // The next complete line without its terminator, taken out of the buffer; false without one.
    bool TakeLine(std::string* line);
    int Count() const { return m_nCount; }
    void Clear() { m_nCount = 0; }

private:
    void Remove(int n);

    std::uint8_t m_buffer[kSize] = {};
    std::uint16_t m_nCount = 0;
};
