// The Sony projectors' RS-232 receive paths (the VW70/VW85 and the VW100), fed in chunks as a line
// delivers them, with the idle pass and sends in between.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "drivers/sonydrv/sonyvlp.h"
#include "drivers/sonydrv/sonyvw100serial.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef vlpDef(CSonyVLP::kTypeVW85, "Sony VLP_VW85", "", 0, 0);
    static CSystemComponentDef vw100Def(CSonyVW100serial::kType, "Sony VPL-VW100 (RS-232)", "", 0, 0);
    CSonyVLP vlp(&vlpDef);
    CSonyVW100serial vw100(&vw100Def);
    vlp.SetDisplayActive(1);
    vlp.SetDisplaySourceActive(2);
    vw100.SetMode(30);
    // The first byte cuts the rest into chunks of that many bytes (at least one).
    const std::size_t chunk = size ? data[0] % 64 + 1 : 1;
    for (std::size_t at = 1; at < size; at += chunk) {
        const int n = static_cast<int>(std::min(chunk, size - at));
        vlp.ProcessIncomingData(data + at, n);
        vlp.OnComponentIdle();
        vw100.ProcessIncomingData(data + at, n);
        if (vw100.HasCommand()) vw100.ProcessCommand();
    }
    return 0;
}
