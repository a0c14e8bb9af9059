// The CAV-M1000ES receiver's receive path: framing and the status handler, fed in chunks as a
// line delivers them, with sends in between.
#include <cstddef>
#include <cstdint>

#include "drivers/sonydrv/sonycav.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(CSonyCAV::kType, "Sony CAV-M1000ES", "", 0, 0);
    CSonyCAV receiver(&def);
    receiver.SetActiveSource(receiver.Zone(0), receiver.Source(1));
    // The first byte cuts the rest into chunks of that many bytes (at least one).
    const std::size_t chunk = size ? data[0] % 64 + 1 : 1;
    for (std::size_t at = 1; at < size; at += chunk) {
        receiver.ProcessIncomingData(data + at, static_cast<int>(std::min(chunk, size - at)));
        if (receiver.HasCommand()) receiver.ProcessCommand();
    }
    receiver.OnComponentIdle();
    return 0;
}
