// The Panasonic PT projector's receive path: the timed framer and the reply parser under every
// pending query, fed in chunks as a line delivers them, with commands queued and polled in
// between.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "drivers/panadispdrv/panasonicpt.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {
// Without a line no query is pending: the parser is also asked directly, under each kind.
struct CProbe : CPanasonicPT {
    using CPanasonicPT::CPanasonicPT;
    using CPanasonicPT::ParseReply;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(CPanasonicPT::kType, "Panasonic PT-AE1000U", "", 0, 0);
    CProbe display(&def);
    if (size > 1) {
        // The text the framer hands on: the frame without its end character, NUL-terminated.
        const std::string text(reinterpret_cast<const char*>(data + 1), size - 2);
        display.ParseReply(data[0] % 4, text.c_str(), static_cast<int>(text.size()) + 1);
    }
    display.SetDisplayActive(1);
    display.SetDisplaySourceActive(2);
    // The first byte cuts the rest into chunks of that many bytes (at least one).
    const std::size_t chunk = size ? data[0] + 1 : 1;
    for (std::size_t at = 1; at < size; at += chunk) {
        display.ProcessIncomingData(data + at, static_cast<int>(std::min(chunk, size - at)));
        if (display.HasCommand()) display.ProcessCommand();
    }
    return 0;
}
