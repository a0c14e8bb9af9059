// The JVC and Maxx projectors' receive path, fed in chunks as a line delivers them with commands queued
// and polled in between: the timed framer and the reply parser under every query kind.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "drivers/jvcdrv/maxx.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {
// Without a line no query is pending: the parser is also asked directly.
struct CProbe : CMaxx {
    using CMaxx::CMaxx;
    using CMaxx::ParseReply;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(CMaxx::kJVCType, "JVC DLA-RS1", "", 0, 0);
    CProbe display(&def);
    display.SetDisplayActive(size ? data[0] & 1 : 0);
    if (size > 1) {
        // The text the framer hands on: the frame without its CR, NUL-terminated.
        const std::string text(reinterpret_cast<const char*>(data + 1), size - 2);
        display.ParseReply(data[0] % 3, text.c_str(), static_cast<int>(text.size()) + 1);
    }
    // The first byte cuts the rest into chunks of that many bytes (at least one).
    const std::size_t chunk = size ? data[0] + 1 : 1;
    for (std::size_t at = 1; at < size; at += chunk) {
        const int n = static_cast<int>(std::min(chunk, size - at));
        display.ProcessIncomingData(data + at, n);
        if (display.HasCommand()) display.ProcessCommand();
        display.OnComponentIdle();
    }
    return 0;
}
