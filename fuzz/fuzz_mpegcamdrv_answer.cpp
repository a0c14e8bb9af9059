// A NetGator 60-4's image answer: read as it grows, a part at a time (its picture must lie inside
// what came), then handed whole to an input, which queues its picture or marks itself off line.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "drivers/mpegcamdrv/netgator.h"
#include "drivers/mpegcamdrv/netgatoranswer.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(CNetGator::kColour, "Darim NetGator", "Video Source", 0, 0);
    static CNetGator input(&def);
    const int n = static_cast<int>(size);
    for (int part = n > 64 ? n / 4 : 1; part <= n; part += part) {
        const netgator::ImageAnswer answer = netgator::ReadImageAnswer(data, part);
        if (answer.jpeg >= 0 && answer.jpeg + 5 > part) __builtin_trap();
        if (answer.complete && !answer.headerEnd) __builtin_trap();
    }
    input.TakeAnswer(std::vector<std::uint8_t>(data, data + size), 0);
    while (input.NextReadyFrame()) input.PopReadyFrame();
    return 0;
}
