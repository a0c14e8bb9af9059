// The Marantz DVD player's receive path, as its own port: the input in the chunks it chooses,
// then the queue it answers with.
#include <cstddef>
#include <cstdint>

#include "drivers/marantzdrv/marantzdvd.h"
#include "fuzz/fuzzinput.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(18013, "Marantz DV4001,DV6001,DV7001", "", 0, 0);
    CMarantzDVD player(&def);
    player.SetTraceOn(0);
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        player.ProcessIncomingData(piece, static_cast<int>(n));
    });
    player.OnComponentIdle();
    while (player.HasCommand()) player.ProcessCommand();
    return 0;
}
