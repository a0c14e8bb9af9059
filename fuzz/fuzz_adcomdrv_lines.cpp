// The Adcom receiver's receive path: the line cutter, the prompt and the line parser, fed in
// chunks as a line delivers them, with sends in between.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "drivers/adcomdrv/adcomgfr.h"
#include "drivers/adcomdrv/adcomgfrtuner.h"
#include "varkel/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(CAdcomGFR::kType, "Adcom", "", 0, 0);
    CAdcomGFR receiver(&def);
    receiver.SetTraceOn(0);
    receiver.SetActiveSource(receiver.Zone(1), receiver.Source(2));
    // The first byte cuts the rest into chunks of that many bytes (at least one).
    const std::size_t chunk = size ? data[0] % 64 + 1 : 1;
    for (std::size_t at = 1; at < size; at += chunk) {
        receiver.ProcessIncomingData(data + at, static_cast<int>(std::min(chunk, size - at)));
        if (receiver.HasCommand()) receiver.ProcessCommand();
    }
    receiver.OnComponentIdle();
    return 0;
}
