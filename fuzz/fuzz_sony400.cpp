// The DVD changer's receive path: framing, acknowledgements and every report handler, fed in
// chunks as a line delivers them, with sends in between.
#include <cstddef>
#include <cstdint>

#include "drivers/sonydrv/sony400.h"
#include "fuzz/fuzzroot.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Disc information the reports save lands in the fuzzer's own root.
    FuzzRoot();
    static CSystemComponentDef def(CSony400::kType, "Sony DVP-CX777ES", "", 0, 0);
    CSony400 changer(&def);
    changer.ExecuteCommand(1852, 0);
    // The first byte cuts the rest into chunks of 1 to 511 bytes: some larger than the receive buffer.
    const std::size_t chunk = size ? data[0] * 2u + 1 : 1;
    for (std::size_t at = 1; at < size; at += chunk) {
        changer.ProcessIncomingData(data + at, static_cast<int>(std::min(chunk, size - at)));
        if (changer.HasCommand()) changer.ProcessCommand();
    }
    changer.OnComponentIdle();
    return 0;
}
