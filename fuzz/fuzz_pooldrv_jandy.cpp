// The adapter's receive path: the input's pieces (see ForEachChunk) are what the line delivers.
// Every line the cutter hands on must begin with a line start and hold no "\r", and the buffer
// never holds more than its 512 bytes. The same bytes then go to the controller, whose parser must
// take whatever a line holds; it starts with its circuits and status messages on, so that the
// circuit and polling paths are reached.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "drivers/pooldrv/jandycontroller.h"
#include "drivers/pooldrv/jandylines.h"
#include "fuzz/fuzzinput.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CJandyLines lines;
    CSystemComponentDef def(12002, CQMString("Jandy AquaLink RS"), CQMString(""), 0, 0);
    CJandyController jandy(&def);
    jandy.SetTraceOn(1);
    jandy.Install();
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        lines.Append(piece, static_cast<int>(n));
        if (lines.Held() > CJandyLines::kSize) std::abort();
        std::string line;
        while (lines.NextLine(line))
            if (line.empty() || (line[0] != '!' && line[0] != '?' && line[0] != 'J') || line.find('\r') != std::string::npos) std::abort();
        jandy.ProcessIncomingData(piece, static_cast<int>(n));
        jandy.ProcessStatusQuery();
    });
    while (jandy.Queues().Take()) {
    }
    return 0;
}
