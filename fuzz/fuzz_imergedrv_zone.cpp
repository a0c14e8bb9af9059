// A third-generation zone's messages as its audio player reads them, from any bytes: the watched
// play state, the play-queue and library data-set updates with their play cursor, for its own zone,
// another and the server, with the zone's audio mode on and off, and the worker's cursor read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "drivers/imergedrv/imergecommand.h"
#include "drivers/imergedrv/imergemsaudio.h"
#include "drivers/imergedrv/imergemsplayqueue.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    static CSystemComponentDef def(CImergeMSAudio::kType, "Sunfire LYF-100 Audio Player", "", 0, 0);
    // One player per input: its worker thread ends with it.
    const auto zone = std::make_unique<CImergeMSAudio>(&def);
    zone->SetTraceOn(0);
    zone->SetDeviceNetID(2);
    CDBPlaylist& queue = *zone->PlayQueue();
    for (int i = 1; i <= 3; ++i) {
        CDBPlaylistItem item;
        item.key = (1 << CImergeMSAudio::kKeyShift) + i;
        item.selectionGuid = "S1";
        queue.AddItem(item);
    }
    const ImergeHeader header = ReadHeader(text.c_str());
    for (int on : {0, 1}) {
        zone->SetAudioMode(on);
        for (int at : {header.zone, 0, 2, 3}) zone->HandleImergeMessage(at, kReplyUpdate, header.letter, text.c_str(), static_cast<int>(text.size()));
        zone->HandleImergeMessage(2, kReplyUpdate, 0, text.c_str() + header.pos, static_cast<int>(text.size()) - header.pos);
    }
    const int percent = queue.PlayPCT();
    if (percent < 0 || percent > 100) std::abort();
    int selection = 0;
    int line = 0;
    CReadCurrentPlayQueue::CursorKey(text.c_str(), selection, line);
    return 0;
}
