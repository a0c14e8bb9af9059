/*
 * Cuts and wraps text by measuring it with the global font server. Lengths are counted in 16-bit
 * units of a wide copy, and a cut or wrapped copy is turned back into a CQMString. Wrapping asks
 * FitChars for the length of the next line until the text is used up, the limit is reached or
 * nothing fits. WrapWhole then walks the result beside the source to see whether it shows the
 * whole text.
 */
#include "brevant/graphics/textfit.h"

#include <algorithm>
#include <string>

#include "brevant/graphics/bitmapfont.h"
#include "brevant/graphics/fontserver.h"
#include "common/qmassert.h"
#include "common/widetext.h"

namespace {

constexpr char16_t kDots[] = u"...";

// Without a font server every text measures 0, so for a positive maxWidth nothing is cut.
int Width(int size, const char16_t* text, int length) {
    return g_pFontServer ? g_pFontServer->GetTextExtent(size, text, length).width : 0;
}

int Width(int size, const std::u16string& text, std::size_t length) {
    return Width(size, text.data(), static_cast<int>(length));
}

CQMString Wide(const std::u16string& text) {
    CQMString made;
    made.Assign16(text.data(), static_cast<int>(text.size()));
    return made;
}

}  // namespace

int AlignToTextFlags(int code) {
    const int h = code & 7;
    int flags = h == 2 ? 1 : h == 4 ? 2 : 0;
    // The three bits are compared as one value: 0x0A gives 1 | 8 = 9, but 0x18 gives 0.
    if ((code & 0x38) == 8) flags |= 8;
    return flags;
}

CQMString FitTextToWidth(int size, const CQMString& text, int maxWidth) {
    const int dots = Width(size, kDots, 3);
    const std::u16string wide = WideText(text);
    if (wide.empty()) return CQMString(u"");
    std::size_t n = wide.size();
    int width = Width(size, wide, n);
    if (width <= maxWidth) return text;
    while (n > 0 && width > maxWidth - dots) width = Width(size, wide, --n);
    // When the dots alone are too wide, n has gone down to 0 and the result is just the dots.
    return Wide(wide.substr(0, n) + kDots);
}

void FitTextToWidth(int size, char16_t* buffer, int& length, int maxWidth) {
    const int dots = Width(size, kDots, 3);
    // Texts of up to three characters are left alone, as the dots would be no shorter.
    if (length < 4 || Width(size, buffer, length) < maxWidth) return;
    int rest = length;
    while (rest > 0 && Width(size, buffer, rest) > maxWidth - dots) --rest;
    // Four units are copied so that the terminator comes along; length leaves it out.
    std::char_traits<char16_t>::copy(buffer + rest, kDots, 4);
    length = rest + 3;
}

int FitChars(int size, const CQMString& text, int maxWidth, int option) {
    const std::u16string wide = WideText(text);
    if (wide.empty()) {
        QMAssert("qmdc", 2576, 1);
        return 0;
    }
    const int length = static_cast<int>(wide.size());
    if (Width(size, wide.data(), length) < maxWidth || !g_pFontServer) return length;
    return g_pFontServer->GetFitLength(size, wide.data(), length, maxWidth, option, 0);
}

CQMString WrapTextEx(int size, const CQMString& text, int maxWidth, int option, int* lines) {
    std::u16string result;
    int count = 1;
    const int limit = lines ? *lines : 0;
    std::u16string rest = WideText(text);
    while (!rest.empty()) {
        const int n = FitChars(size, Wide(rest), maxWidth, option);
        // Not even one character fits: returning here prevents an endless loop, and *lines is left
        // unwritten.
        if (n == 0) return Wide(result);
        if (!result.empty()) result += u'\n';
        result += rest.substr(0, static_cast<std::size_t>(n));
        rest.erase(0, static_cast<std::size_t>(n));
        // The next line is counted before it is made, so with a limit of 2 the count reaches 3
        // after the second line and is set back.
        if (!rest.empty()) ++count;
        if (limit && count > limit) {
            count = limit;
            break;
        }
        rest.erase(0, rest.find_first_not_of(u' '));
    }
    if (lines) *lines = count;
    return Wide(result);
}

CQMString WrapText(int size, CQMString text, int maxWidth, int option, int* lines) {
    return WrapTextEx(size, text, maxWidth, option, lines);
}

CQMString WrapWhole(int size, const CQMString& text, int maxWidth, int option, int* lines) {
    const CQMString wrapped = WrapTextEx(size, text, maxWidth, option, lines);
    const std::u16string whole = WideText(text), shown = WideText(wrapped);
    // Each line of the wrapped text, followed along the text: a line cut inside a word ends
    // before a letter, and one left off leaves the walk short of the text's end.
    std::size_t at = 0;
    for (std::size_t start = 0; start <= shown.size();) {
        const std::size_t end = std::min(shown.find(u'\n', start), shown.size());
        at += end - start;
        // With "abcdefgh" wrapped as abc, def, gh, the walk stops at 3, where d follows, and the
        // result is empty.
        if (at < whole.size() && !IsBreak(whole[at])) return CQMString(u"");
        at = std::min(whole.find_first_not_of(u' ', at), whole.size());
        start = end + 1;
    }
    // With "abc def gh" held to two lines the walk ends at 8 of 10, so the result is empty.
    return at == whole.size() ? wrapped : CQMString(u"");
}
