// The Vaux units' status lines as the line brings them, in chunks of any size.
#include <cstddef>
#include <cstdint>

#include "drivers/vauxdrv/vaux.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(10032, "Vaux", "", 0, 0);
    CVaux vaux(&def);
    vaux.CVauxBase::SetTraceOn(0);
    vaux.CDeviceInterface::SetTraceOn(0);
    // The first byte picks the chunk size, so that lines split anywhere.
    const int chunk = size ? data[0] % 32 + 1 : 1;
    for (std::size_t at = size ? 1 : 0; at < size; at += static_cast<std::size_t>(chunk)) {
        const int n = static_cast<int>(size - at < static_cast<std::size_t>(chunk) ? size - at : chunk);
        vaux.ProcessIncomingData(data + at, n);
    }
    vaux.ProcessIncomingData(data, static_cast<int>(size));
    return 0;
}
