#include "platform/textformat.h"

#include <algorithm>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace platform {
namespace {

template <typename CharT>
class Output {
public:
    Output(CharT* buf, std::size_t cap) : m_buf(buf), m_cap(cap) {}
    void Put(CharT c) {
        if (m_len + 1 < m_cap) m_buf[m_len] = c;
        ++m_len;
    }
    void Pad(int count, CharT c) {
        for (int i = 0; i < count; ++i) Put(c);
    }
    int Finish() {
        if (m_cap == 0) return kFormatNoRoom;
        if (m_len + 1 > m_cap) {
            m_buf[m_cap - 1] = 0;
            return kFormatNoRoom;
        }
        m_buf[m_len] = 0;
        return static_cast<int>(m_len);
    }

private:
    CharT* m_buf;
    std::size_t m_cap;
    std::size_t m_len = 0;
};

struct Spec {
    std::string flags;
    int width = -1;
    int precision = -1;
    bool starWidth = false;      // width taken from the arguments
    bool starPrecision = false;  // precision taken from the arguments
    enum Size { kDefault, kShort, kChar, kLong, kLongLong, kSizeT, kIntMax, kPtrDiff, kLongDouble, kInt64 } size = kDefault;
    std::string length;       // the length modifier as written
    bool wideFlag = false;    // 'l' or 'w' before s/c
    bool narrowFlag = false;  // 'h' before s/c
    char conv = 0;            // '?' for a character outside ASCII
};

template <typename CharT>
void ParseLength(const CharT*& p, Spec& spec) {
    if (*p == 'h') {
        ++p;
        spec.narrowFlag = true;
        spec.size = Spec::kShort;
        if (*p == 'h') {
            ++p;
            spec.size = Spec::kChar;
        }
    } else if (*p == 'l') {
        ++p;
        spec.wideFlag = true;
        spec.size = Spec::kLong;
        if (*p == 'l') {
            ++p;
            spec.size = Spec::kLongLong;
        }
    } else if (*p == 'w') {
        ++p;
        spec.wideFlag = true;
    } else if (*p == 'z') {
        ++p;
        spec.size = Spec::kSizeT;
    } else if (*p == 'j') {
        ++p;
        spec.size = Spec::kIntMax;
    } else if (*p == 't') {
        ++p;
        spec.size = Spec::kPtrDiff;
    } else if (*p == 'L') {
        ++p;
        spec.size = Spec::kLongDouble;
    } else if (*p == 'I' && p[1] == '6' && p[2] == '4') {
        p += 3;
        spec.size = Spec::kInt64;
    } else if (*p == 'I' && p[1] == '3' && p[2] == '2') {
        p += 3;
    }
}

// A width or precision written with more digits than any text needs stops growing there, so a
// format from outside can neither overflow the count nor ask for a giant field.
constexpr int kMaxFieldWidth = 65536;

template <typename CharT>
void AddDigit(int& value, CharT digit) {
    value = static_cast<int>(std::min<long long>(value * 10LL + (digit - '0'), kMaxFieldWidth));
}

// The syntax of one conversion after its '%'; false when the format ends inside it.
template <typename CharT>
bool ParseSpec(const CharT*& p, Spec& spec) {
    while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') spec.flags += static_cast<char>(*p++);
    if (*p == '*') {
        spec.starWidth = true;
        ++p;
    } else if (*p >= '0' && *p <= '9') {
        spec.width = 0;
        while (*p >= '0' && *p <= '9') AddDigit(spec.width, *p++);
    }
    if (*p == '.') {
        ++p;
        spec.precision = 0;
        if (*p == '*') {
            spec.starPrecision = true;
            ++p;
        } else {
            while (*p >= '0' && *p <= '9') AddDigit(spec.precision, *p++);
        }
    }
    const CharT* lengthStart = p;
    ParseLength(p, spec);
    for (const CharT* q = lengthStart; q < p; ++q) spec.length += static_cast<char>(*q);
    if (*p == 0) return false;
    spec.conv = *p < 0x80 ? static_cast<char>(*p) : '?';
    ++p;
    return true;
}

void TakeStarArguments(Spec& spec, std::va_list& args) {
    if (spec.starWidth) {
        spec.width = va_arg(args, int);
        if (spec.width < 0) {
            spec.flags += '-';
            spec.width = -spec.width;
        }
    }
    if (spec.starPrecision) spec.precision = va_arg(args, int);
}

std::string NarrowSpec(const Spec& spec, const char* length) {
    std::string s = "%" + spec.flags;
    if (spec.width >= 0) s += std::to_string(spec.width);
    if (spec.precision >= 0) {
        s += '.';
        s += std::to_string(spec.precision);
    }
    s += length;
    s += spec.conv;
    return s;
}

template <typename... Args>
std::string Snprintf(const std::string& spec, Args... values) {
    int n = std::snprintf(nullptr, 0, spec.c_str(), values...);
    if (n < 0) return {};
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), spec.c_str(), values...);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

bool FormatInteger(const Spec& spec, std::va_list& args, std::string& out) {
    bool isSigned = spec.conv == 'd' || spec.conv == 'i';
    switch (spec.size) {
        case Spec::kLongLong:
        case Spec::kInt64:
        case Spec::kIntMax:
            out = isSigned ? Snprintf(NarrowSpec(spec, "ll"), va_arg(args, long long))
                           : Snprintf(NarrowSpec(spec, "ll"), va_arg(args, unsigned long long));
            return true;
        case Spec::kLong:
            out = isSigned ? Snprintf(NarrowSpec(spec, "l"), va_arg(args, long))
                           : Snprintf(NarrowSpec(spec, "l"), va_arg(args, unsigned long));
            return true;
        case Spec::kSizeT:
        case Spec::kPtrDiff:
            out = isSigned ? Snprintf(NarrowSpec(spec, "zd"), va_arg(args, std::ptrdiff_t))
                           : Snprintf(NarrowSpec(spec, "z"), va_arg(args, std::size_t));
            return true;
        case Spec::kShort:
            out = isSigned ? Snprintf(NarrowSpec(spec, "h"), va_arg(args, int))
                           : Snprintf(NarrowSpec(spec, "h"), va_arg(args, unsigned));
            return true;
        case Spec::kChar:
            out = isSigned ? Snprintf(NarrowSpec(spec, "hh"), va_arg(args, int))
                           : Snprintf(NarrowSpec(spec, "hh"), va_arg(args, unsigned));
            return true;
        case Spec::kDefault:
            out = isSigned ? Snprintf(NarrowSpec(spec, ""), va_arg(args, int))
                           : Snprintf(NarrowSpec(spec, ""), va_arg(args, unsigned));
            return true;
        case Spec::kLongDouble:
            return false;
    }
    return false;
}

template <typename CharT>
void PutPadded(Output<CharT>& out, const Spec& spec, const std::u16string& text) {
    int pad = spec.width > static_cast<int>(text.size()) ? spec.width - static_cast<int>(text.size()) : 0;
    bool left = spec.flags.find('-') != std::string::npos;
    if (!left) out.Pad(pad, ' ');
    for (char16_t c : text) {
        if constexpr (sizeof(CharT) == 1)
            out.Put(WideCharToAnsi(c));
        else
            out.Put(c);
    }
    if (left) out.Pad(pad, ' ');
}

template <typename CharT>
void PutAscii(Output<CharT>& out, const std::string& s) {
    for (char c : s) out.Put(static_cast<CharT>(static_cast<unsigned char>(c)));
}

// Text and character arguments: whether the argument is UTF-16 depends on the format's own width.
template <typename CharT>
std::u16string TextArgument(const Spec& spec, std::va_list& args) {
    bool upper = spec.conv == 'S' || spec.conv == 'C';
    bool wideArg;
    if (spec.wideFlag)
        wideArg = true;
    else if (spec.narrowFlag)
        wideArg = false;
    else
        wideArg = (sizeof(CharT) == 2) != upper;
    std::u16string text;
    if (spec.conv == 'c' || spec.conv == 'C') {
        int c = va_arg(args, int);
        text += wideArg ? static_cast<char16_t>(c) : AnsiCharToWide(static_cast<char>(c));
        return text;
    }
    int limit = spec.precision;
    if (wideArg) {
        const char16_t* s = va_arg(args, const char16_t*);
        if (!s) s = u"(null)";
        for (int i = 0; s[i] && (limit < 0 || i < limit); ++i) text += s[i];
    } else {
        const char* s = va_arg(args, const char*);
        if (!s) s = "(null)";
        for (int i = 0; s[i] && (limit < 0 || i < limit); ++i) text += AnsiCharToWide(s[i]);
    }
    return text;
}

template <typename CharT>
int FormatAny(CharT* buf, std::size_t cap, const CharT* fmt, std::va_list& args) {
    Output<CharT> out(buf, cap);
    if (!fmt) return kFormatInvalid;
    for (const CharT* p = fmt; *p;) {
        if (*p != '%') {
            out.Put(*p++);
            continue;
        }
        ++p;
        if (*p == '%') {
            out.Put(*p++);
            continue;
        }
        Spec spec;
        if (!ParseSpec(p, spec)) return kFormatInvalid;
        TakeStarArguments(spec, args);
        std::string piece;
        switch (spec.conv) {
            case 'd': case 'i': case 'u': case 'o': case 'x': case 'X':
                if (!FormatInteger(spec, args, piece)) return kFormatInvalid;
                PutAscii(out, piece);
                break;
            case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
                piece = spec.size == Spec::kLongDouble ? Snprintf(NarrowSpec(spec, "L"), va_arg(args, long double))
                                                        : Snprintf(NarrowSpec(spec, ""), va_arg(args, double));
                PutAscii(out, piece);
                break;
            case 'p':
                piece = Snprintf("%0*llX", static_cast<int>(2 * sizeof(void*)),
                                 static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(va_arg(args, void*))));
                PutAscii(out, piece);
                break;
            case 's': case 'S': case 'c': case 'C':
                PutPadded(out, spec, TextArgument<CharT>(spec, args));
                break;
            default:
                return kFormatInvalid;  // %n and anything unknown
        }
    }
    return out.Finish();
}

// The conversions FormatAny carries out; any other letter makes it refuse the format.
constexpr std::string_view kConversions = "diuoxXfFeEgGaApsScC";

template <typename CharT>
std::vector<std::string> ConversionsOf(const CharT* fmt) {
    std::vector<std::string> out;
    if (!fmt) return out;
    for (const CharT* p = fmt; *p;) {
        if (*p++ != '%') continue;
        if (*p == '%') {
            ++p;
            continue;
        }
        Spec spec;
        if (!ParseSpec(p, spec)) {
            out.emplace_back("!");
            break;
        }
        std::string entry = kConversions.find(spec.conv) == std::string_view::npos ? "!" : "";
        if (spec.starWidth) entry += '*';
        if (spec.starPrecision) entry += ".*";
        entry += spec.length;
        entry += spec.conv;
        out.push_back(entry);
    }
    return out;
}

}  // namespace

int FormatText(char* buf, std::size_t cap, const char* fmt, std::va_list args) {
    std::va_list copy;
    va_copy(copy, args);
    int n = FormatAny(buf, cap, fmt, copy);
    va_end(copy);
    return n;
}

int FormatText(char16_t* buf, std::size_t cap, const char16_t* fmt, std::va_list args) {
    std::va_list copy;
    va_copy(copy, args);
    int n = FormatAny(buf, cap, fmt, copy);
    va_end(copy);
    return n;
}

std::vector<std::string> FormatConversions(const char* fmt) { return ConversionsOf(fmt); }
std::vector<std::string> FormatConversions(const char16_t* fmt) { return ConversionsOf(fmt); }

}  // namespace platform
