// The Sharp displays' receive paths: the LC's lines outside its wait, fed in chunks as a line
// delivers them, with commands queued in between (without a line nothing is sent or awaited).
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "drivers/sharpdispdrv/sharplcd.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(CSharpLCD::kType, "Sharp LC Series", "", 0, 0);
    CSharpLCD display(&def);
    display.SetDisplayActive(1);
    // The first byte cuts the rest into chunks of that many bytes (at least one).
    const std::size_t chunk = size ? data[0] + 1 : 1;
    for (std::size_t at = 1; at < size; at += chunk) {
        display.ProcessIncomingData(data + at, static_cast<int>(std::min(chunk, size - at)));
        if (display.HasCommand()) display.ProcessCommand();
    }
    return 0;
}
