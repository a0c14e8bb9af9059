#include "varkel/runtime/utf8toascii.h"

#include "platform/codepage.h"
#include "platform/utf8.h"

std::string UTF8toASCII(std::string_view utf8) {
    const std::u16string wide = platform::FromUtf8(utf8);
    std::string out(wide.size(), '\0');
    const int n = platform::WideToAnsi(wide.data(), static_cast<int>(wide.size()), out.data());
    out.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
    return out;
}
