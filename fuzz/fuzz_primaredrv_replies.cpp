// The Primare's reply frames as the line brings them: in chunks of any size, applied in the idle loop.
#include <cstddef>
#include <cstdint>

#include "drivers/primaredrv/primare.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(10082, "Primare", "", 0, 0);
    CPrimare primare(&def);
    primare.SetTraceOn(0);
    // The first byte picks the chunk size, so that frames split anywhere.
    const int chunk = size ? data[0] % 64 + 1 : 1;
    for (std::size_t at = size ? 1 : 0; at < size; at += static_cast<std::size_t>(chunk)) {
        const int n = static_cast<int>(size - at < static_cast<std::size_t>(chunk) ? size - at : chunk);
        primare.ProcessIncomingData(data + at, n);
    }
    primare.ProcessIncomingData(data, static_cast<int>(size));
    primare.OnComponentIdle();
    return 0;
}
