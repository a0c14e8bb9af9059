// A Fusion, Nitro or Tera server's bytes as the component takes them: its control port's stream,
// in chunks of any size (the first byte gives the chunk size), into the 1000-byte receive buffer
// that drops what it holds once full without a frame's end, each frame acted on as a report.
#include <cstddef>
#include <cstdint>

#include "drivers/requestdrv/audiorequest.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(CAudioRequest::kType, CQMString("ReQuest Fusion,Nitro,Tera"), CQMString(""), 0, 0);
    static CAudioRequest fusion(&def);
    if (size == 0) return 0;
    const std::size_t chunk = data[0] % 128 + 1;
    for (std::size_t at = 1; at < size; at += chunk) {
        const int n = static_cast<int>(size - at < chunk ? size - at : chunk);
        fusion.Receive(data + at, n);
        if (fusion.ReceivedCount() > CAudioRequest::kReceiveBytes) __builtin_trap();
    }
    return 0;
}
