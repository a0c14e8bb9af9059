// A radio directory's XML answer walked token by token as the services read it: the text between
// tokens, the attribute values after a key, and the entities decoded.
#include <cstddef>
#include <cstdint>
#include <string>

#include "drivers/netaudiodrv/xmltext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* begin = text.c_str();
    const char* end = begin + std::char_traits<char>::length(begin);
    for (int withSpace : {0, 1}) {
        const char* at = begin;
        while (const char* token = FindNextXmlToken(at, withSpace)) {
            if (token < at || token >= end) __builtin_trap();
            CQMString between = TextBetween(at, token);
            DecodeAmpersands(between);
            DecodeXmlEntities(between);
            at = token + 1;
        }
    }
    CQMString value;
    for (const char* key : {"name=", "id=", "\"", ""}) QuotedValueAfter(begin, key, &value);
    return 0;
}
