// The lighting tab's area list (3011) as the controller answers it.
#include <cstddef>
#include <cstdint>

#include "brevant/pages/lighting/lightingarea.h"
#include "common/qmmsg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > static_cast<std::size_t>(CQMMSG::MaxDataSize())) return 0;
    CQMMSG reply(0, 3011);
    reply.PutData(data, static_cast<int>(size));
    reply.SetDataSize(static_cast<int>(size));
    CLightingAreaList list;
    list.Read(&reply);
    for (const auto& area : list.areas) {
        // Only groups have sub-areas, and a sub-area never has its own.
        if (!area->IsGroup() && !area->subAreas.empty()) __builtin_trap();
        for (const auto& sub : area->subAreas)
            if (!sub->subAreas.empty()) __builtin_trap();
        area->Clone();
    }
    return 0;
}
