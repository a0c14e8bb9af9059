// An icon or station name from a layout or a device list: what it reduces to never leaves its
// folder (no ".." part, no root, drive or ':', no control character).
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/iconname.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string name(reinterpret_cast<const char16_t*>(data), size / 2);
    const auto reduced = ReduceIconName(name);
    if (!reduced) return 0;
    if (reduced->empty() || reduced->front() == u'\\' || reduced->find(u'/') != std::u16string::npos) __builtin_trap();
    for (const char16_t c : *reduced)
        if (c < 0x20 || c == u':') __builtin_trap();
    for (std::size_t at = 0; (at = reduced->find(u"..", at)) != std::u16string::npos; ++at)
        if ((at == 0 || (*reduced)[at - 1] == u'\\') && (at + 2 == reduced->size() || (*reduced)[at + 2] == u'\\'))
            __builtin_trap();
    return 0;
}
