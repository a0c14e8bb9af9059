// Text a server gives, through the media drivers' text helpers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "varkel/runtime/texthelpers.h"

// Traps when a result breaks its length rule: FormatHTTPString may not shorten the text, and the
// two reducers may not lengthen it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (FormatHTTPString(text).size() < size) __builtin_trap();
    DecToInt(text, static_cast<int>(size));
    if (NCRToASCII(text).size() > size || RemoveNonAlpha(text).size() > size) __builtin_trap();
    Base64Coder coder;
    coder.Encode(data, static_cast<int>(size));
    // Four characters for each three bytes begun: 4 bytes give (4 + 2) / 3 * 4 = 8.
    if (coder.EncodedMessage().size() != (size + 2) / 3 * 4) __builtin_trap();
    return 0;
}
