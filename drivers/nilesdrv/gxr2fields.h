#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The comma-separated fields of a GXR2 line, read left to right. A number field of one
// character is that digit, a longer one a decimal integer; an empty field reads 0 and fails. A
// text field is a length field and that many characters, cut at the line's end and at the
// caller's limit.
class GXR2Fields {
public:
    GXR2Fields(std::string_view line, std::size_t from) : m_line(line), m_pos(from) {}

    bool Number(int& value);
    int Number() {
        int value = 0;
        Number(value);
        return value;
    }
    bool Text(std::string& text, std::size_t maxChars);
    bool AtEnd() const { return m_pos >= m_line.size(); }

private:
    std::string_view m_line;
    std::size_t m_pos;
};
