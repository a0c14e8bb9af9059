/*
 * Carries device bytes in and out of CQMString by explicit length, so an embedded NUL does not cut
 * a text short.
 */
#include "drivers/kevadrv/kevatext.h"

#include <cstdarg>

std::string KevaBytes(const CQMString& text) {
    CQMString copy(text);
    // The conversion works on a copy to leave the caller's text as it was; a failure gives an
    // empty string.
    if (!copy.ConvertTochar()) return {};
    return std::string(static_cast<const char*>(copy.RawBuffer()), static_cast<std::size_t>(copy.GetLength()));
}

CQMString KevaText(const std::uint8_t* bytes, int length) {
    CQMString text(CQMSTRING_CHAR);
    if (bytes && length > 0) text.Assign8(reinterpret_cast<const char*>(bytes), length);
    return text;
}

CQMString KevaText(const std::string& bytes) {
    return KevaText(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
}

// An empty part counts as contained.
bool KevaContains(const CQMString& text, const CQMString& part) {
    return KevaBytes(text).find(KevaBytes(part)) != std::string::npos;
}

CQMString KevaFormat(const char* format, ...) {
    CQMString text(CQMSTRING_CHAR);
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    return text;
}
