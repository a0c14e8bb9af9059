// The Denon disc player's receive path: framing, the reply that frees the queue and the status
// frames, fed in the pieces the input chooses, with sends in between.
#include <cstddef>
#include <cstdint>

#include "drivers/denondrv/denondvd.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/fuzzroot.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzRoot();
    static CSystemComponentDef def(18002, "Denon DVD-3910,5910", "", 0, 0);
    CDenon5900 player(&def);
    player.ExecuteCommand(1852, 0);
    player.ExecuteCommand(1856, 0);
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        player.ProcessIncomingData(piece, static_cast<int>(n));
        if (player.HasCommand()) player.ProcessCommand();
    });
    return 0;
}
