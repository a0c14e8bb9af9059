// The InFocus projector's framer and reply tracer, fed in chunks as a line delivers them, with
// commands sent and the poll asked in between.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "drivers/infocusdrv/infocus7210.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(CInFocus7210::kType, "InFocus 7210", "", 0, 0);
    CInFocus7210 projector(&def);
    projector.SetTraceOn(1);
    projector.SetDisplaySourceActive(size ? data[0] % 9 : 0);
    // The first byte cuts the rest into chunks of that many bytes (at least one).
    const std::size_t chunk = size ? data[0] + 1 : 1;
    for (std::size_t at = 1; at < size; at += chunk) {
        const int n = static_cast<int>(std::min(chunk, size - at));
        projector.ProcessIncomingData(data + at, n);
        if (projector.HasCommand()) projector.ProcessCommand();
        projector.OnComponentIdle();
    }
    return 0;
}
