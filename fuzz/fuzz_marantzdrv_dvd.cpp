// The Marantz DVD player's receive path, as its own port: chunks of any size, then the queue it
// answers with.
#include <cstddef>
#include <cstdint>

#include "drivers/marantzdrv/marantzdvd.h"
#include "varkel/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(18013, "Marantz DV4001,DV6001,DV7001", "", 0, 0);
    CMarantzDVD player(&def);
    player.SetTraceOn(0);
    // The first byte picks the chunk size, so that frames split anywhere.
    const int chunk = size ? data[0] % 64 + 1 : 1;
    for (std::size_t at = size ? 1 : 0; at < size; at += static_cast<std::size_t>(chunk)) {
        const int n = static_cast<int>(size - at < static_cast<std::size_t>(chunk) ? size - at : chunk);
        player.ProcessIncomingData(data + at, n);
    }
    player.ProcessIncomingData(data, static_cast<int>(size));
    player.OnComponentIdle();
    while (player.HasCommand()) player.ProcessCommand();
    return 0;
}
