#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The adapter's receive buffer: lines begin with "!" (a reply or status), "?" (an error) or "J"
// and end with "\r"; whatever comes before a line's start (the "\n" after the "\r", echoes,
// noise) is dropped. It keeps at most the newest 512 bytes.
class CJandyLines {
public:
    static constexpr std::size_t kSize = 512;

    // Appends what the line brought; false when older bytes had to make room (reported).
    bool Append(const std::uint8_t* bytes, int n);
    // The next whole line, from its start character up to its "\r" (not included).
    bool NextLine(std::string& line);
    std::size_t Held() const { return m_buffer.size(); }

private:
    std::string m_buffer;
};
