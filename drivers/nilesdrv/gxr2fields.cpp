/*
 * Reads the fields of a line through one cursor that every read moves forward, so calls must
 * follow the order of the fields. A text field starts by reading its own length as a number.
 */
#include "drivers/nilesdrv/gxr2fields.h"

#include <algorithm>
#include <cctype>
#include <limits>

bool GXR2Fields::Number(int& value) {
    value = 0;
    if (m_pos > m_line.size()) return false;
    std::size_t end = m_line.find(',', m_pos);
    if (end == std::string_view::npos) end = m_line.size();
    const std::string_view field = m_line.substr(m_pos, end - m_pos);
    // After the last field this lies one past the line's end, which makes the next read fail.
    m_pos = end + 1;
    if (field.empty()) return false;
    std::size_t i = 0;
    const bool negative = field.size() > 1 && field[0] == '-';
    if (negative) i = 1;
    long long n = 0;
    bool digits = false;
    for (; i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])); ++i) {
        digits = true;
        // Held at the largest int, so a long run of digits cannot overflow.
        n = std::min<long long>(n * 10 + (field[i] - '0'), std::numeric_limits<int>::max());
    }
    if (!digits) return false;
    value = static_cast<int>(negative ? -n : n);
    return true;
}

bool GXR2Fields::Text(std::string& text, std::size_t maxChars) {
    text.clear();
    int length = 0;
    if (!Number(length) || length < 0) return false;
    if (m_pos > m_line.size()) return length == 0;
    const std::size_t n = std::min(static_cast<std::size_t>(length), m_line.size() - m_pos);
    text = std::string(m_line.substr(m_pos, std::min(n, maxChars)));
    // Moves past the full length even when the caller's limit cut the text: "5,Salon,7" with a
    // limit of 3 gives "Sal", and the next number is 7.
    m_pos += n;
    if (m_pos < m_line.size() && m_line[m_pos] == ',') ++m_pos;
    return true;
}
