#include "drivers/imergedrv/imergetext.h"

#include <cstdlib>
#include <cstring>

#include "varkel/runtime/texthelpers.h"

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

// The plain letter of a Latin-1 code, or 0 when it has none.
char PlainLetter(int code) {
    struct CRange {
        int first;
        int last;
        char letter;
    };
    static constexpr CRange kRanges[] = {
        {0xB4, 0xB4, '\''}, {0xC0, 0xC5, 'A'}, {0xC7, 0xC7, 'C'}, {0xC8, 0xCB, 'E'}, {0xCC, 0xCF, 'I'},
        {0xD1, 0xD1, 'N'},  {0xD2, 0xD6, 'O'}, {0xD8, 0xD8, 'O'}, {0xD9, 0xDC, 'U'}, {0xDD, 0xDD, 'Y'},
        {0xE0, 0xE5, 'a'},  {0xE7, 0xE7, 'c'}, {0xE8, 0xEB, 'e'}, {0xEC, 0xEF, 'i'}, {0xF1, 0xF1, 'n'},
        {0xF2, 0xF6, 'o'},  {0xF8, 0xF8, 'o'}, {0xF9, 0xFC, 'u'}, {0xFD, 0xFD, 'y'}, {0xFF, 0xFF, 'y'}};
    for (const CRange& range : kRanges)
        if (code >= range.first && code <= range.last) return range.letter;
    return 0;
}

}  // namespace

void FoldLatinEscapes(char* text) {
    if (!text) return;
    char* out = text;
    for (const char* in = text; *in;) {
        if (in[0] == '\\' && in[1] == 'x' && in[2] && in[3]) {
            if (const char letter = PlainLetter(HexDigitValue(in[2]) * 16 + HexDigitValue(in[3]))) {
                *out++ = letter;
                in += 4;
                continue;
            }
            for (int i = 0; i < 4; ++i) *out++ = *in++;
            continue;
        }
        *out++ = *in++;
    }
    *out = 0;
}

int ParseLengthSeconds(const std::string& text) {
    if (text.size() < 10) return 0;
    const std::string_view view(text);
    return DecToInt(view.substr(0, 4), 4) * 3600 + DecToInt(view.substr(5, 2), 2) * 60 + DecToInt(view.substr(8, 2), 2);
}

char* NextBarField(char* text, int& pos) {
    if (!text || !text[pos]) return nullptr;
    char* field = text + pos;
    char* bar = std::strchr(field, '|');
    if (!bar) {
        pos += static_cast<int>(std::strlen(field));
        return field;
    }
    *bar = 0;
    pos = static_cast<int>(bar - text) + 1;
    return field;
}

int ServerNumber(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return value > 1000000000 ? 1000000000 : value < -1000000000 ? -1000000000 : static_cast<int>(value);
}

std::string SafePlaylistName(const std::string& name) {
    std::string safe;
    for (const char c : name)
        if (c != '<' && c != '~' && static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) safe += c;
    return safe;
}

std::string Folded(const std::string& text) {
    std::string folded = text;
    FoldLatinEscapes(folded.data());
    folded.resize(std::strlen(folded.c_str()));
    return folded;
}

std::string WithGuid(const char* format, const std::string& guid) {
    const char* at = std::strstr(format, "%s");
    if (!at) return format;
    return std::string(format, at) + guid + (at + 2);
}
