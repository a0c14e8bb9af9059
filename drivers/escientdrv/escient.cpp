/*
 * Builds outgoing protocol lines and takes received ones apart. A command gathers owned fields,
 * Text renders them as one string and Encode copies that into the caller's buffer; a parser keeps
 * a copy of one line and walks its length prefixes to reach a field. Both rely on the same fixed
 * header and on four length digits before each field's bytes. Failures come back as 0, -1 or an
 * empty optional, so callers have to test the result.
 */
#include "drivers/escientdrv/escient.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "varkel/runtime/assertwrap.h"

namespace {

// "ESCX" takes 4 bytes, class 2, code 2 and field count 3, so the first field's length digits
// start at offset 11.
constexpr int kHeader = 11;
constexpr int kLengthDigits = 4;

// The digits of text[0 ... n - 1] as a number; -1 when one is not a digit.
int Digits(const char* text, int n) {
    // The caller must have checked that n bytes exist. With the two to four digits asked for in
    // this code the value stays below 10000 and cannot overflow.
    int value = 0;
    for (int i = 0; i < n; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

void CEscientCommand::AddField(const std::string& text) {
    m_fields.emplace_back(text.data(), static_cast<int>(text.size()));
}

void CEscientCommand::AddNumber2(int n) {
    char text[16];
    // Two digits are a minimum: 7 gives "07" and 123 gives "123". The length comes from snprintf,
    // so a wider number is still framed correctly.
    const int length = std::snprintf(text, sizeof text, "%02d", n);
    m_fields.emplace_back(text, length);
}

void CEscientCommand::AddNumber4(int n) {
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%04d", n);
    m_fields.emplace_back(text, length);
}

int CEscientCommand::Encode(char* buffer, int capacity, int* length) const {
    std::string text = Text();
    // The size includes the carriage return, and no terminating zero is copied, so the buffer's
    // user must go by the length.
    if (static_cast<int>(text.size()) > capacity) {
        AssertWrap("escient", 327);
        return 0;
    }
    std::memcpy(buffer, text.data(), text.size());
    if (length) *length = static_cast<int>(text.size());
    return 1;
}

std::string CEscientCommand::Text() const {
    char header[32];
    // Class 20, code 5 and the single field "07" give "ESCX2005001", then "0002", "07" and the
    // carriage return.
    std::snprintf(header, sizeof header, "ESCX%02d%02d%03d", m_nClass, m_nCode, FieldCount());
    std::string text = header;
    for (const CEscientData& field : m_fields) {
        char length[16];
        std::snprintf(length, sizeof length, "%04d", field.Length());
        text += length;
        text.append(field.Data(), static_cast<std::size_t>(field.Length()));
    }
    text += '\r';
    return text;
}

CEscientParser::CEscientParser(const char* line, int length) {
    // A refused line leaves m_line empty, so IsEscient answers 0 and the header numbers read -1.
    if (length > kMaxLine) {
        AssertWrap("escient", 132);
        return;
    }
    if (line && length > 0) m_line.assign(line, static_cast<std::size_t>(length));
}

// compare clips the range to the text there is, so a line under four bytes gives 0 and does not
// throw.
int CEscientParser::IsEscient() const { return m_line.compare(0, 4, "ESCX") == 0 ? 1 : 0; }

int CEscientParser::Number(int offset, int digits) const {
    if (static_cast<int>(m_line.size()) < offset + digits) return -1;
    return Digits(m_line.data() + offset, digits);
}

int CEscientParser::FieldAt(int i, char* destination, int* length, int capacity) const {
    // A damaged header makes the count -1, and then every index is refused.
    const int count = FieldCount();
    if (i < 0 || i >= count) return 0;
    const int size = static_cast<int>(m_line.size());
    int at = kHeader;
    // Fields can only be reached by stepping over the earlier ones. For field 1 after a two-byte
    // field 0, at goes from 11 to 15, then 17, and the wanted bytes start at 21. The loop ends at
    // field i or where the line runs out.
    for (int f = 0;; ++f) {
        if (at + kLengthDigits > size) return 0;
        const int n = Digits(m_line.data() + at, kLengthDigits);
        at += kLengthDigits;
        if (n < 0 || at + n > size) return 0;
        if (f == i) {
            int copied = n;
            if (copied > capacity) {
                AssertWrap("escient", 226);
                copied = capacity > 0 ? capacity : 0;
            }
            if (destination && copied > 0) std::memcpy(destination, m_line.data() + at, static_cast<std::size_t>(copied));
            // After a cut this is the shortened length, and the result is still 1.
            if (length) *length = copied;
            return 1;
        }
        at += n;
    }
}

std::optional<std::string> CEscientParser::FieldText(int i, int capacity) const {
    std::string text(static_cast<std::size_t>(capacity > 0 ? capacity : 0), '\0');
    int length = 0;
    if (!FieldAt(i, text.data(), &length, capacity)) return std::nullopt;
    text.resize(static_cast<std::size_t>(length));
    return text;
}

int CEscientParser::FieldNumber(int i) const {
    // Only so many characters are looked at, as the server's numbers are short.
    const std::optional<std::string> text = FieldText(i, 31);
    if (!text || text->empty()) return -1;
    // A plain decimal conversion, held to the int range (a server's number is never that big).
    const long long value = std::strtoll(text->c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int CEscientBuffer::PutByte(char byte) {
    if (m_nLength >= Capacity()) {
        AssertWrap("escient", 112);
        return 0;
    }
    m_bytes[static_cast<std::size_t>(m_nLength++)] = byte;
    return 1;
}

void CEscientBuffer::Clear() {
    // The string keeps its size, because Capacity is read from it.
    std::fill(m_bytes.begin(), m_bytes.end(), '\0');
    m_nLength = 0;
}
