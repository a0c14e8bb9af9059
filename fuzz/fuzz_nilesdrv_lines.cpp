// The GXR2's answer and status lines as the line brings them, in chunks of any size.
#include <cstddef>
#include <cstdint>

#include "drivers/nilesdrv/nilesgxr2.h"
#include "varkel/house/eventserver.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(10087, "GXR2", "", 0, 0);
    CNilesGXR2 gxr2(&def);
    gxr2.SetTraceOn(0);
    // Synchronising, so that zone count and name answers are read too.
    gxr2.Reset();
    // Every zone on a panel, so that menu lines reach the keypad menus too.
    for (int i = 0; i < gxr2.NZones(); ++i) gxr2.NilesZone(i)->m_bWatched = 1;
    // The first byte picks the chunk size, so that lines split anywhere.
    const int chunk = size ? data[0] % 32 + 1 : 1;
    for (std::size_t at = size ? 1 : 0; at < size; at += static_cast<std::size_t>(chunk)) {
        const int n = static_cast<int>(size - at < static_cast<std::size_t>(chunk) ? size - at : chunk);
        gxr2.ProcessIncomingData(data + at, n);
    }
    // The unit's zones offered the automation their commands; the next run starts without them.
    CEventServer::Clear();
    return 0;
}
