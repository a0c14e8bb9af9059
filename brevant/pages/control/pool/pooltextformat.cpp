/*
 * Fills a format with one text, two texts or a number, passing Format plain UTF-16 pointers
 * instead of string objects; the placeholders must match the arguments in count, order and kind.
 */
#include "brevant/pages/control/pool/pooltextformat.h"

CQMString FormatPoolText(CQMString format, CQMString text) {
    CQMString result;
    result.Format(static_cast<const char16_t*>(format), static_cast<const char16_t*>(text));
    return result;
}

CQMString FormatPoolText(CQMString format, CQMString first, CQMString second) {
    CQMString result;
    result.Format(static_cast<const char16_t*>(format), static_cast<const char16_t*>(first),
                  static_cast<const char16_t*>(second));
    return result;
}

CQMString FormatPoolNumber(CQMString format, int number) {
    CQMString result;
    result.Format(static_cast<const char16_t*>(format), number);
    return result;
}
