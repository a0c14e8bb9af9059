// A TuneIn directory answer's body read as the pages read it: the plug-in's own XML cutting, the
// OPML nodes built of it and each node's entries; a body either reads or raises its text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "drivers/netaudiodrv/tuneinopml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        OpmlNodesTuneIn nodes;
        BuildOpmlTuneIn(ParseXmlTuneIn(text.c_str()), nodes);
        for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i]->ListEntries(static_cast<int>(i) + 1);
    } catch (const CQMString&) {
    }
    return 0;
}
