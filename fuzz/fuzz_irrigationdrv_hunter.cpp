// The Hunter interface's receive path: the input's pieces (see ForEachChunk) are what the line
// delivers. Every frame the cutter hands on carries a reply code, and the buffer never holds more
// than its 32 bytes. The same bytes then go to the controller, which must take whatever comes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "drivers/irrigationdrv/hunterframe.h"
#include "drivers/irrigationdrv/huntersrc.h"
#include "fuzz/fuzzinput.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CHunterFrameCutter cutter;
    CSystemComponentDef def(7003, CQMString("Hunter SRC, Pro-C, ICC"), CQMString(""), 0, 0);
    CHunterSRC hunter(&def);
    hunter.SetTraceOn(1);
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        cutter.Append(piece, static_cast<int>(n));
        if (cutter.Held() > CHunterFrameCutter::kCapacity) std::abort();
        while (const auto frame = cutter.Next())
            if (frame->code < HunterFrame::kStatusPoll || frame->code > HunterFrame::kLastReply) std::abort();
        if (cutter.Held() >= HunterFrame::kSize) std::abort();
        hunter.ProcessIncomingData(piece, static_cast<int>(n));
    });
    return 0;
}
