#include <algorithm>

#include "drivers/russounddrv/sms3event.h"
#include "drivers/russounddrv/sms3interface.h"

namespace {

// The count document: no items, only the total of the type.
std::unique_ptr<CXMLPage> CountPage(const char* type) {
    return SMS3Event({{"Command", "sendquery"}, {"Type", type}, {"quantity", "0"}, {"requesttotal", "1"}});
}

// The reply's total, or -1 when there was none.
int Total(CSMS3Interface& port, int socket, const char* type) {
    std::unique_ptr<CXMLPage> reply = port.Ask(socket, *CountPage(type), type);
    std::string text;
    if (!reply || !reply->GetText("TotalEntries", text)) return -1;
    return std::max(0, XMLNumber(text));
}

}  // namespace

// A total that did not come keeps the one known; the connection loop notices a broken socket.
int CSMS3PingDBCounts::DoProc(CSMS3Interface& port, int socket) {
    port.Trace("CSMS3PingDBCounts::DoProc ...");
    const int tracks = Total(port, socket, "searchall");
    if (tracks >= 0) {
        port.Trace(". NTotalTracks %d", tracks);
        port.SetTrackTotal(tracks);
    }
    const int playlists = Total(port, socket, "themes");
    if (playlists >= 0) {
        port.Trace(". NTotalPlaylists %d", playlists);
        port.SetPlaylistTotal(playlists);
    }
    return 1;
}
