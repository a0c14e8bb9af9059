// The VW100's network receive path: frames cut from what a connection delivers, in chunks, and
// the responses handled.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "drivers/sonydrv/sonyvw100net.h"
#include "drivers/sonydrv/sonyvw100netframe.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(CSonyVW100net::kType, "Sony VPL-VW100 (network)", "", 0, 0);
    CSonyVW100net projector(&def);
    CSonyVW100NetReader reader;
    projector.SetMode(2);
    const std::size_t chunk = size ? data[0] % 64 + 1 : 1;
    for (std::size_t at = 1; at < size; at += chunk) {
        for (const auto& frame : reader.Take(data + at, static_cast<int>(std::min(chunk, size - at))))
            projector.ProcessMessage(frame.data(), static_cast<int>(frame.size()));
        if (reader.Buffered() > CSonyVW100net::kBufferLimit) reader.Clear();
    }
    return 0;
}
