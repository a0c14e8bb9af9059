/*
 * Converts a copy, so the argument keeps its form; a failed conversion gives empty text.
 */
#include "common/widetext.h"

std::u16string WideText(const CQMString& text) {
    CQMString wide(text);
    if (!wide.ConvertTowchar_t()) return {};
    return std::u16string(static_cast<const char16_t*>(wide.RawBuffer()), static_cast<std::size_t>(wide.GetLength()));
}
