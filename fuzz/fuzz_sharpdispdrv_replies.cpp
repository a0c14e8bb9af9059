// The Sharp displays' receive paths, fed in chunks as a line delivers them with commands queued
// and polled in between: the LC's lines outside its wait, and the XV-Z's timed framer and its
// reply parser under every query kind.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "drivers/sharpdispdrv/sharplcd.h"
#include "drivers/sharpdispdrv/sharpxvz.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {
// Without a line no query is pending: the parser is also asked directly.
struct CProbe : CSharpXVZ {
    using CSharpXVZ::CSharpXVZ;
    using CSharpXVZ::ParseReply;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef lcDef(CSharpLCD::kType, "Sharp LC Series", "", 0, 0);
    static CSystemComponentDef xvzDef(CSharpXVZ::kType, "Sharp XV-Z20000", "", 0, 0);
    CSharpLCD lc(&lcDef);
    CProbe xvz(&xvzDef);
    lc.SetDisplayActive(1);
    xvz.SetDisplayActive(size ? data[0] & 1 : 0);
    if (size > 1) {
        // The text the framer hands on: the frame without its CR, NUL-terminated.
        const std::string text(reinterpret_cast<const char*>(data + 1), size - 2);
        xvz.ParseReply(data[0] % 3, text.c_str(), static_cast<int>(text.size()) + 1);
    }
    // The first byte cuts the rest into chunks of that many bytes (at least one).
    const std::size_t chunk = size ? data[0] + 1 : 1;
    for (std::size_t at = 1; at < size; at += chunk) {
        const int n = static_cast<int>(std::min(chunk, size - at));
        lc.ProcessIncomingData(data + at, n);
        xvz.ProcessIncomingData(data + at, n);
        if (xvz.HasCommand()) xvz.ProcessCommand();
        xvz.OnComponentIdle();
    }
    return 0;
}
