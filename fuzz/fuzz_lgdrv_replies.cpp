// The LG display's receive path: replies cut at their first "x" from pieces, runs of two and overflowing text, fed in
// chunks as a line delivers them, with commands queued and polled in between.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "drivers/lgdrv/lgdisplay.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(CLGDisplay::kType, "LG Plasma/LCD Series", "", 0, 0);
    CLGDisplay display(&def);
    display.SetDisplayActive(1);
    display.SetVolume(40);
    // The first byte cuts the rest into chunks of that many bytes (at least one).
    const std::size_t chunk = size ? data[0] + 1 : 1;
    for (std::size_t at = 1; at < size; at += chunk) {
        display.ProcessIncomingData(data + at, static_cast<int>(std::min(chunk, size - at)));
        if (display.HasCommand()) display.ProcessCommand();
    }
    return 0;
}
