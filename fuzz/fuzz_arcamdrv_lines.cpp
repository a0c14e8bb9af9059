// The AV8's lines as its port brings them: in chunks of any size, applied in the idle loop.
#include <cstddef>
#include <cstdint>

#include "drivers/arcamdrv/arcam.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(10008, "ARCAM AV8", "", 0, 0);
    CARCAM av8(&def);
    av8.SetTraceOn(0);
    av8.Install();
    // The first byte picks the chunk size, so that lines split anywhere.
    const int chunk = size ? data[0] % 64 + 1 : 1;
    for (std::size_t at = size ? 1 : 0; at < size; at += static_cast<std::size_t>(chunk)) {
        const int n = static_cast<int>(size - at < static_cast<std::size_t>(chunk) ? size - at : chunk);
        av8.ProcessIncomingData(data + at, n);
    }
    av8.ProcessIncomingData(data, static_cast<int>(size));
    av8.OnComponentIdle();
    return 0;
}
