/*
 * Converts between 8-bit Windows-1252 text and UTF-16, and maps letter case by fixed ranges,
 * whatever the process locale. The buffer converters go through the single-character ones. The
 * 8-bit case functions widen, map and narrow again, and EqualNoCase compares by the wide ToUpper.
 */
#include "platform/codepage.h"

namespace platform {
namespace {

// 0x80..0x9F of Windows-1252; the five unassigned bytes map to the C1 controls of the same value.
constexpr char16_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool InRange(char16_t c, char16_t lo, char16_t hi) { return c >= lo && c <= hi; }

}  // namespace

char16_t AnsiCharToWide(char c) {
    // Unsigned first, since a plain char may be negative: 0xE9 must give 0x00E9, and 0x80 must
    // index entry 0 (0x20AC).
    auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 && b < 0xA0) return kHigh1252[b - 0x80];
    return b;
}

char WideCharToAnsi(char16_t c) {
    // Outside 0x80..0x9F the byte equals the character. Within it the table decides, so 0x20AC
    // gives 0x80, while U+0080 is not in the table and gives '?'.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh1252[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

// Writes one unit for each byte and no terminator, so dst needs room for n.
int AnsiToWide(const char* src, int n, char16_t* dst) {
    for (int i = 0; i < n; ++i) dst[i] = AnsiCharToWide(src[i]);
    return n;
}

int WideToAnsi(const char16_t* src, int n, char* dst) {
    for (int i = 0; i < n; ++i) dst[i] = WideCharToAnsi(src[i]);
    return n;
}

char16_t ToUpper(char16_t c) {
    if (InRange(c, u'a', u'z')) return c - 32;
    // The micro sign's capital is the Greek Mu, far from the Latin-1 offset of 32.
    if (c == 0xB5) return 0x039C;
    if ((InRange(c, 0xE0, 0xFE) && c != 0xF7)) return c - 32;
    if (c == 0xFF) return 0x178;
    if (InRange(c, 0x100, 0x17F) && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Latin Extended-A pairs: even upper, odd lower, except the run 0x139..0x148 and 0x179..0x17E.
        bool oddUpper = InRange(c, 0x139, 0x148) || InRange(c, 0x179, 0x17E);
        // U+013A is even inside an odd-upper run, so it is lower and becomes U+0139; U+0101 is odd
        // outside the runs and becomes U+0100.
        bool isLower = oddUpper ? (c % 2 == 0) : (c % 2 == 1);
        return isLower ? c - 1 : c;
    }
    // Final sigma (0x3C2) is left alone: 32 below it, 0x3A2 holds no letter.
    if (InRange(c, 0x3B1, 0x3C9) && c != 0x3C2) return c - 32;
    if (InRange(c, 0x430, 0x44F)) return c - 32;
    if (InRange(c, 0x450, 0x45F)) return c - 80;
    return c;
}

char16_t ToLower(char16_t c) {
    if (InRange(c, u'A', u'Z')) return c + 32;
    if (InRange(c, 0xC0, 0xDE) && c != 0xD7) return c + 32;
    // Must come before the Extended-A range, where the even 0x178 would be taken for a capital and
    // become 0x179.
    if (c == 0x178) return 0xFF;
    if (InRange(c, 0x100, 0x17F) && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        bool oddUpper = InRange(c, 0x139, 0x148) || InRange(c, 0x179, 0x17E);
        bool isUpper = oddUpper ? (c % 2 == 1) : (c % 2 == 0);
        return isUpper ? c + 1 : c;
    }
    if (InRange(c, 0x391, 0x3A9) && c != 0x3A2) return c + 32;
    if (InRange(c, 0x410, 0x42F)) return c + 32;
    if (InRange(c, 0x400, 0x40F)) return c + 80;
    return c;
}

char ToUpper(char c) {
    char16_t w = ToUpper(AnsiCharToWide(c));
    char back = WideCharToAnsi(w);
    // A '?' that did not come from a '?' means the mapped letter has no 8-bit form, so the byte
    // stays: 0xB5 maps to 0x039C and remains 0xB5, while 0xFF maps to 0x178 and becomes 0x9F.
    return back == '?' && w != u'?' ? c : back;
}

char ToLower(char c) {
    char16_t w = ToLower(AnsiCharToWide(c));
    char back = WideCharToAnsi(w);
    return back == '?' && w != u'?' ? c : back;
}

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToUpper(a[i]) != ToUpper(b[i])) return false;
    return true;
}

}  // namespace platform
