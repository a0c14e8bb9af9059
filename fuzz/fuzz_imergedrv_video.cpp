// A third-generation zone's messages as its movie player reads them, from any bytes: the film
// data set's changes, a zone's play-queue reports with their current line, the track database's
// reset and the watched play state, for the server, its own zone and another, with the video
// mode on and off.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "drivers/imergedrv/imergecommand.h"
#include "drivers/imergedrv/imergemsdvd.h"
#include "drivers/imergedrv/imergemsvideo.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int zone : {VideoReport::kServerZone, 0, 2}) {
        const VideoReport report = ReadVideoReport(zone, text.c_str());
        if (report.guid.size() > 99 || (report.kind == VideoReport::Kind::kPlayState && report.text.size() > 9)) std::abort();
    }
    static CSystemComponentDef def(CImergeMSDVD::kType, "Sunfire LYF-100 Movie Player", "", 0, 0);
    const auto player = std::make_unique<CImergeMSDVD>(&def);
    player->SetTraceOn(0);
    player->SetDeviceNetID(2);
    const ImergeHeader header = ReadHeader(text.c_str());
    for (int on : {0, 1}) {
        player->SetVideoMode(on);
        for (int at : {header.zone, VideoReport::kServerZone, 2, 3})
            player->HandleUpdate(at, kReplyUpdate, header.letter, text.c_str(), static_cast<int>(text.size()));
    }
    return 0;
}
