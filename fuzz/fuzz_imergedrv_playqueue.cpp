// The series-2 server's play-queue and playlist replies and a zone's reports, from any bytes: the
// queue page's entries, the listing the removal is built from, a playlist edit's version, and
// the mode, flag and queue reports of a zone without a link.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "drivers/imergedrv/imergeplaylist.h"
#include "drivers/imergedrv/imergeplayqueue.h"
#include "drivers/imergedrv/imerges3000.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CDBPlaylist list;
    const int whole = CQueryNowPlayingProc::ReadPage(text.c_str(), list);
    if (!whole && list.NItems()) std::abort();
    for (int i = 0; i < list.NItems(); ++i)
        if (list.Item(i)->identifier.size() > 19 || list.Item(i)->title.size() > 63) std::abort();
    int version = 0;
    int remaining = 0;
    std::string removal;
    const int listed = CImergePlayQueueRemoveAll::ReadListing(text.c_str(), version, remaining, removal);
    if (listed >= 0 && removal.find('~') != std::string::npos) std::abort();
    CImergeCommand reply;
    reply.SetReply(text.c_str(), static_cast<int>(text.size()));
    CImergePlaylistProc::VersionOf(1, reply, 7);

    static CSystemComponentDef def(CImergeS3000::kType, "KEVA TOMRA (Series 2)", "", 0, 0);
    CImergeS3000 zone(&def);
    zone.SetTraceOn(0);
    for (int i = 0; i < 3; ++i) list.AddItem("", "", "", 1000);
    for (int kind : {1, 3}) {
        const ImergeHeader header = ReadHeader(text.c_str());
        zone.HandleMessage(header.zone, kind, header.letter, text.c_str() + header.pos, static_cast<int>(text.size()) - header.pos);
    }
    return 0;
}
