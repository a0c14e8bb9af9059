// The series-1 server's received stream, from any bytes: framed by the link's receive buffer in
// chunks of any size, and each message read by the link's own handler in each phase of the
// library scan (albums, playlists, presets) and by a zone without a link.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "drivers/imergedrv/imerges2000.h"
#include "drivers/imergedrv/imergexiva1interface.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

// The link with its receive buffer in reach.
class CFuzzLink : public CImergeXiVA1InterfaceTCP {
public:
    using CImergeXiVA1InterfaceTCP::CImergeXiVA1InterfaceTCP;
    CImergeStreamFramer& Framer() { return m_framer; }
};

void Feed(CFuzzLink& link, const std::uint8_t* data, std::size_t size) {
    CImergeStreamFramer& framer = link.Framer();
    const std::size_t chunk = size ? data[0] % 64 + 1 : 1;
    for (std::size_t at = size ? 1 : 0; at < size; at += chunk) {
        const std::size_t n = size - at < chunk ? size - at : chunk;
        framer.Take(reinterpret_cast<const char*>(data + at), n < framer.Room(n) ? n : framer.Room(n));
        if (framer.Held() > framer.Bounds().maxLeftover) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CDeviceInterfaceDef def(CImergeXiVA1Interface::kInterfaceId, CQMString("KEVA TOMRA (Series 1)"), 3, 8);
    CFuzzLink link(&def);
    link.SetTraceOn(0);
    // Powered, so that the scan's phases start.
    const char run[] = "#server#@qm@0$UPDATE$<POWER><MODE>RUN~\r";
    link.DispatchMessage(run, sizeof run - 1);
    link.StartAlbumScan(nullptr);
    Feed(link, data, size);
    link.StartPlaylistScan(nullptr);
    Feed(link, data, size);
    link.StartPresetScan(nullptr);
    Feed(link, data, size);
    link.FlushCommands();

    static CSystemComponentDef zoneDef(CImergeS2000::kType, "KEVA TOMRA (Series 1)", "", 0, 0);
    CImergeS2000 zone(&zoneDef);
    zone.SetTraceOn(0);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ImergeHeader header = ReadHeader(text.c_str());
    for (int kind : {1, 3})
        zone.HandleMessage(header.zone, kind, header.letter, text.c_str() + header.pos, static_cast<int>(text.size()) - header.pos);
    return 0;
}
